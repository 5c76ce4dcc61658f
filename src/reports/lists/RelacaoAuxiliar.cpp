#include "reports/lists/RelacaoAuxiliar.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/SaidaRelatorio.h"
#include "reports/lists/CabecalhoListas.h"

#include <array>

namespace zov::reports {

using output::CampoEntidade;

struct RelacaoAuxiliar::Constantes {
    long formId;
    int textoBase;
    const char* menu;
    const char* tabela;
    const char* titulo;  // heading
    const char* log;     // audit subject
    int papel;           // printer paper code
    // Column heads (none for 331) and whether they come before the maker line.
    const char* cabeca1;
    const char* formato1;
    const char* cabeca2;
    double x2;
    const char* formato2;
    bool cabecasAntes;
    // Row: the type column (from its 5th character) or the description alone.
    const char* campoTipo;
    double xTipo;
    const char* formatoTipo;
    double xDescricao;
    const char* formatoDescricao;
};

namespace {

const std::array<RelacaoAuxiliar::Constantes, 4> kConstantes = {{
    {331, 16350, "Relação das Naturezas de Viagens", "Natureza", "RELAÇÃO DAS NATUREZAS DE VIAGENS",
     " Relação das Naturezas de Viagens", 9, nullptr, nullptr, nullptr, 0, nullptr, false, nullptr, 0, nullptr,
     2.11, "L=186"},
    {332, 16650, "Relação de Tipos de Serviços", "Tipo_servico", "RELAÇÃO DE TIPOS DE SERVIÇOS",
     " Relação de Tipos de Serviços", 1, "Tipo de Serviço", "L=33", "Descrição do Serviço", 83.59, "L=39", false,
     "Tipo_servico", 1.05, "L=78", 83.59, "L=110"},
    {333, 16950, "Relação de Peças de Reposição", "Pecas", "RELAÇÃO DE PEÇAS DE REPOSIÇÃO",
     " Relação de Peças de Reposição", 9, "Tipo de Peça", "L=40", "Descrição da Peça", 73.01, "L=31", true,
     "Tipo pecas", 1.05, "L=65", 73.01, "L=120"},
    {334, 17250, "Relação de Combustível e Lubrificantes", "Combustivel", "RELAÇÃO DE COMBUSTÍVEL E LUBRIFICANTES",
     " Relação de Combustível e Lubrificantes", 9, "Tipo", "L=21", "Descrição", 63.49, "L=24", true,
     "Tipo combustivel", 1.05, "L=42", 63.49, "L=63"},
}};

const RelacaoAuxiliar::Constantes& Procura(long formId) {
    for (const auto& c : kConstantes)
        if (c.formId == formId)
            return c;
    return kConstantes[0];
}

QString U(const char* t) {
    return QString::fromUtf8(t);
}

} // namespace

RelacaoAuxiliar::RelacaoAuxiliar(long formId, QWidget* parent)
    : TelaRelatorioBase(formId, Procura(formId).textoBase, U(Procura(formId).menu), parent),
      m_c(Procura(formId)) {
    if (m_c.formId == 334)
        vgOrdemBase = QStringLiteral("[Tipo combustivel], codigo_c");
    Carrega();
}

QString RelacaoAuxiliar::TituloLog() const {
    return U(m_c.log);
}

output::Papel RelacaoAuxiliar::PapelRelatorio() const {
    return {202.8924, 269.2064, 1, m_c.papel};
}

QString RelacaoAuxiliar::TabelaPrincipal() const {
    return U(m_c.tabela);
}

QString RelacaoAuxiliar::ConsultaBase() const {
    return QStringLiteral("SELECT * FROM ") + U(m_c.tabela);
}

void RelacaoAuxiliar::AbreRegistros() {
    engine::Database* bd = core::gBD[size_t(vgDbAtual)].get();
    if (m_c.formId == 334) {
        // Always sorted by fuel type and code: every run reopens.
        if (!bd)
            throw engine::DbError(3420, QStringLiteral("O banco de dados não está aberto."));
        vgRsRel = bd->OpenRecordset(vgQueryAtual, engine::dbOpenDynaset);
        vgMudouCriterio = false;
        return;
    }
    if (m_c.formId == 333 && vgMudouCriterio) {
        if (!bd)
            throw engine::DbError(3420, QStringLiteral("O banco de dados não está aberto."));
        vgRsRel = bd->OpenRecordset(QStringLiteral("select * from pecas order by descricao"), engine::dbOpenDynaset);
        vgMudouCriterio = false;
        return;
    }
    TelaRelatorioBase::AbreRegistros();
}

void RelacaoAuxiliar::Colunas(output::SaidaRelatorio& s) {
    if (!m_c.cabeca1)
        return;
    s.ImprimeItem(U(m_c.cabeca1), 1.05, 24.33, U(m_c.formato1));
    s.ImprimeItem(U(m_c.cabeca2), m_c.x2, 24.33, U(m_c.formato2));
    Regua(s, 1.05, 29.1, 194.44, 29.1);
}

void RelacaoAuxiliar::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPosLin = AjustaAlturaTexto(29.62);
    if (m_c.cabecasAntes)
        Colunas(s);
    BlocoTitulo(s, U(m_c.titulo), vgDataEmissao.date(), pagina);
    Regua(s, 1.05, 22.88, 194.7, 22.88);
    Regua(s, 1.05, 251, 193.91, 251);
    s.ImprimeItem(CampoEntidade(QStringLiteral("Escritorio")), 194, 252, QStringLiteral("W=700|L=100|JD"));
    s.ImprimeItem(QStringLiteral("Carvelo - ") + CampoEntidade(QStringLiteral("Exercicio")).toString(), 1.05, 252,
                  QStringLiteral("W=700|L=40"));
    if (!m_c.cabecasAntes)
        Colunas(s);
}

bool RelacaoAuxiliar::CabeLinha() const {
    return vgPosLin + AjustaAlturaTexto(3.7) <= 250 + 1e-9;
}

double RelacaoAuxiliar::Linha(output::SaidaRelatorio& s, int i) {
    const QVariant descricao = vgLinhas.Valor(i, QStringLiteral("Descricao"));
    if (!m_c.campoTipo) {
        s.ImprimeItem(descricao, m_c.xDescricao, vgPosLin, U(m_c.formatoDescricao));
    } else {
        const QVariant tipo = vgLinhas.Valor(i, U(m_c.campoTipo));
        s.ImprimeItem(output::EhNulo(tipo) ? tipo : QVariant(tipo.toString().mid(4)), m_c.xTipo, vgPosLin,
                      U(m_c.formatoTipo));
        QVariant segunda = descricao;
        if (m_c.formId == 334)
            segunda = vgLinhas.Valor(i, QStringLiteral("Codigo_c")).toString() + QStringLiteral(" - ") +
                      descricao.toString();
        s.ImprimeItem(segunda, m_c.xDescricao, vgPosLin, U(m_c.formatoDescricao));
    }
    vgPosLin += AjustaAlturaTexto(3.7);
    const double lacuna = AjustaAlturaTexto(1);
    vgPosLin += lacuna;
    ++vgQReg;
    return lacuna;
}

std::unique_ptr<RelacaoAuxiliar> AbreRelacaoAuxiliar(long formId, QWidget* parent) {
    return std::make_unique<RelacaoAuxiliar>(formId, parent);
}

} // namespace zov::reports
