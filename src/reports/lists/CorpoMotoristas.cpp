#include "reports/lists/CorpoMotoristas.h"

#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/FontesRelatorio.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace zov::reports {

using output::Formato;

namespace {

const QString kData = QStringLiteral("99/99/9999");

// The footer of the drivers list (mm).
const ModeloRodape kRodape = {259, 1.05, 193.91, 260, 193.91, 100, 1.05, 40};

// A date joined to its label as the short date; empty when there is no date.
QString DataComRotulo(const QString& rotulo, const QVariant& v) {
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    if (output::EhNulo(v) || !d.isValid())
        return {};
    return rotulo + d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

CorpoMotoristas::CorpoMotoristas() {
    vgOrdemBase = QStringLiteral("Nome");
    m_memo.DefineLargura(7500);
    m_memo.DefineFonte(output::FonteRelatorio(QStringLiteral("Courier New"), 8.25));
}

int CorpoMotoristas::AbreConsulta() {
    // The rows are the kind of contract's alone, by name (the window offers no filter).
    if (contratacao.isEmpty()) {
        vgQueryAtual = QStringLiteral("SELECT * FROM MOTORISTA ORDER BY Nome");
        vgRsRel = Banco().OpenRecordset(vgQueryAtual, engine::dbOpenDynaset);
    } else {
        vgQueryAtual = QStringLiteral("SELECT * FROM MOTORISTA WHERE MOTO_TIPO = ? ORDER BY Nome");
        vgRsRel = Banco().OpenRecordset(vgQueryAtual, engine::Parametros{contratacao}, engine::dbOpenDynaset);
    }
    vgLinhas.Le(*vgRsRel);
    vgQReg = 0;
    return vgLinhas.Quantidade();
}

void CorpoMotoristas::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPosLin = AjustaAlturaTexto(kTopo);
    BlocoTitulo(s, QStringLiteral("RELAÇÃO DE MOTORISTAS"), vgDataEmissao.date(), pagina, 1.05);
    Regua(s, 1.05, 22.88, 194.7, 22.88);
    Rodape(s, kRodape);
    if (!contratacao.isEmpty())
        s.ImprimeItem(QStringLiteral("CONTRATAÇÃO:   ") + contratacao, 193.91, 14.81,
                      Formato().Peso(700).Limite(100).Direita());
}

bool CorpoMotoristas::CabeLinha() const {
    return Cabe(kBloco, kLimite);
}

double CorpoMotoristas::Linha(output::SaidaRelatorio& s, int i) {
    // vgLinhaPagina > 0: this page goes on with the notes of the driver the last page left.
    const int primeira = vgLinhaPagina;
    const double y = vgPosLin;
    double d = 0;
    if (primeira == 0) {
        Bloco(s, i, y);
        d = AjustaAlturaTexto(kNotas);
    }
    m_memo.DefineTexto(vgLinhas.Valor(i, QStringLiteral("Observacao")).toString());
    const int ultima = m_memo.ContaLinhasMemo();
    double h = 0; // the height of the line before, the measure of the next
    for (int k = primeira; k <= ultima; ++k) {
        if (k > primeira && y + d + h > kLimite) {
            vgLinhaPagina = k;
            return 0;
        }
        const QString linha = m_memo.ExtraiLinhaMemo(k);
        // A blank line of the notes keeps its height.
        h = s.ImprimeItem(linha.isEmpty() ? QStringLiteral(" ") : linha, 62.43, y + d,
                          Formato().Fonte(QStringLiteral("Courier New")));
        d += AjustaAlturaTexto(h);
    }
    // The rule follows the notes, and the next driver starts 1 mm below it.
    const double regua = std::max(kRegua, d);
    Regua(s, 1.05, y + regua, 194.44, y + regua);
    vgPosLin = y + AjustaAlturaTexto(std::max(d + (kBloco - kRegua), kBloco));
    vgLinhaPagina = 0;
    ++vgQReg;
    return 0;
}

void CorpoMotoristas::Bloco(output::SaidaRelatorio& s, int i, double y) {
    const auto v = [&](const char* campo) { return vgLinhas.Valor(i, QString::fromLatin1(campo)); };
    const auto t = [&](const char* campo) { return v(campo).toString(); };
    const auto L = [](double mm) { return Formato().Limite(mm); };
    // A text typed into the registry is cut 1 mm before the next item of its line starts.
    const auto Ate = [](double x, double proximo) { return Formato().Limite(proximo - x - 1); };

    s.ImprimeItem(QStringLiteral("Motorista:"), 1.05, y, L(15));
    s.ImprimeItem(v("Codigo_m"), 15.87, y, L(7));
    s.ImprimeItem(v("Nome"), 23.28, y, Ate(23.28, 100));
    s.ImprimeItem(QStringLiteral("Apelido:  ") + t("Apelido"), 100, y, Ate(100, 167));
    s.ImprimeItem(QStringLiteral("Celular:  ") + t("Celular"), 167, y, L(30));

    s.ImprimeItem(QStringLiteral("Endereço:"), 1.05, y + 4.23, L(15));
    s.ImprimeItem(v("Endereco"), 15.87, y + 4.23, L(94));
    s.ImprimeItem(QStringLiteral("Bairro:"), 113.22, y + 4.23, L(11));
    s.ImprimeItem(v("Bairro"), 125.92, y + 4.23, L(59));

    s.ImprimeItem(QStringLiteral("Nascimento:"), 1.05, y + 8.46, L(17));
    s.ImprimeItem(v("Dt_nasci"), 19.04, y + 8.46, L(21), kData);
    s.ImprimeItem(QStringLiteral("Identidade:   ") + t("Rg"), 37, y + 8.46, Ate(37, 80.52));
    s.ImprimeItem(QStringLiteral("CPF:   ") + t("Cpf"), 80.52, y + 8.46, Ate(80.52, 112));
    // The licence number ends before the kind of contract, which is right-aligned.
    const QString tipoContrato = QStringLiteral("Contratação:   ") + t("Moto_tipo");
    const Formato formatoContratacao = Formato().Limite(50).Direita();
    const double inicioContratacao = 193.91 - std::min(50.0, s.LarguraTexto(tipoContrato, formatoContratacao));
    s.ImprimeItem(QStringLiteral("Nº Habilitação:   ") + t("Habilitacao"), 112, y + 8.46, Ate(112, inicioContratacao));
    // Ends where the heading's kind of contract ends, so the longest kind ("CONTRATADO") stays
    // inside the right rule.
    s.ImprimeItem(tipoContrato, 193.91, y + 8.46, formatoContratacao);

    s.ImprimeItem(QStringLiteral("Categoria:"), 1.05, y + 12.69, L(15));
    s.ImprimeItem(v("Categoria"), 19.04, y + 12.69, L(11));
    s.ImprimeItem(QStringLiteral("Registro da habilitação:"), 34.92, y + 12.69, L(32));
    s.ImprimeItem(v("Registro da habilitacao"), 67.72, y + 12.69, Ate(67.72, 100));
    s.ImprimeItem(DataComRotulo(QStringLiteral("Data Habilitação:   "), v("Dthabilita")), 100, y + 12.69, Ate(100, 149.78));
    s.ImprimeItem(DataComRotulo(QStringLiteral("Data Vencimento:   "), v("Dt_expedi")), 149.78, y + 12.69, L(50));

    s.ImprimeItem(QStringLiteral("Exa. Saúde:"), 1.05, y + 16.93, L(19));
    s.ImprimeItem(v("Dtexsaude"), 19.04, y + 16.93, L(21), kData);
    s.ImprimeItem(QStringLiteral("Observação:"), 41.26, y + 16.93, L(21));
}

} // namespace zov::reports
