#include "reports/comum/KitCriterios.h"

#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "platform/ui/LinhaDaLetra.h"
#include "reports/comum/CampoMes.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/comum/FimDoMes.h"
#include "reports/comum/QuadroCriterios.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace zov::reports {

namespace {

struct DadosCadastro {
    int tamanho;
    const char* sql; // the description, then the code
};

DadosCadastro DoCadastro(Cadastro cadastro) {
    switch (cadastro) {
    case Cadastro::Veiculo:
        return {3, "SELECT Placa & ' - ' & Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v"};
    case Cadastro::Secretaria:
        return {2, "SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"};
    case Cadastro::Motorista:
        return {4, "SELECT Nome, Codigo_m FROM Motorista ORDER BY Nome"};
    case Cadastro::Contrato:
        return {15, "SELECT Contratado, Numero_contrato FROM Contrato ORDER BY Numero_contrato"};
    case Cadastro::CombustivelOuFlex:
        // A fill-up counts the items of fuels and of flex fuels, so either may be chosen.
        return {3, "SELECT Descricao, Codigo_c FROM Combustivel WHERE "
                   "LEFT([Tipo combustivel],1) = '1' OR LEFT([Tipo combustivel],1) = '3' "
                   "ORDER BY [Tipo combustivel], Descricao"};
    }
    return {0, ""};
}

} // namespace

QLabel* FazRotulo(QWidget* pai, const Rotulo& rotulo) {
    return RotuloCriterio(pai, rotulo.nome,
                          rotulo.recurso > 0 ? TextoDoRecurso(rotulo.recurso, rotulo.texto) : QString::fromUtf8(rotulo.texto));
}

int CriterioPeriodo::Monta(QGroupBox& quadro, QGridLayout& grade, int linha) {
    txtInicio = CampoData(&quadro, QStringLiteral("txtCp(%1)").arg(m_def.inicio));
    txtFim = CampoData(&quadro, QStringLiteral("txtCp(%1)").arg(m_def.fim));
    const int colunaFim = m_def.umaLinha ? 3 : 0;
    grade.addWidget(FazRotulo(&quadro, m_def.rotuloInicio), linha, 0);
    grade.addWidget(txtInicio, linha, 1);
    grade.addWidget(BotaoCalendario(txtInicio, m_def.inicio), linha, 2);
    if (!m_def.umaLinha)
        ++linha;
    grade.addWidget(FazRotulo(&quadro, m_def.rotuloFim), linha, colunaFim);
    grade.addWidget(txtFim, linha, colunaFim + 1);
    grade.addWidget(BotaoCalendario(txtFim, m_def.fim), linha, colunaFim + 2);
    if (m_def.ofereceFimDoMes)
        OfereceFimDoMes(txtFim, [this] { return Inicio(); });
    return linha + 1;
}

output::RecusaCriterio CriterioPeriodo::Confere() const {
    return ChecaPeriodo(Inicio(), txtInicio, Fim(), txtFim, m_def.mensagens);
}

void CriterioPeriodo::Copia() const {
    if (m_def.inicioEm)
        *m_def.inicioEm = Inicio();
    if (m_def.fimEm)
        *m_def.fimEm = Fim();
}

QDate CriterioPeriodo::Inicio() const {
    return DataDoCampo(txtInicio);
}

QDate CriterioPeriodo::Fim() const {
    return DataDoCampo(txtFim);
}

int CriterioCodigo::Monta(QGroupBox& quadro, QGridLayout& grade, int linha) {
    const DadosCadastro dados = DoCadastro(m_def.cadastro);
    campo = new CampoCodigo(&quadro, m_def.indice, dados.tamanho, QString::fromUtf8(dados.sql));
    campo->mudou = [this] {
        if (mudou)
            mudou();
    };
    grade.addWidget(FazRotulo(&quadro, m_def.rotulo), linha, 0);
    grade.addWidget(campo->caixa, linha, 1);
    grade.addWidget(campo->botao, linha, 2);
    if (m_def.descricao == Descricao::AoLado) {
        grade.addWidget(campo->descricao, linha, 3, 1, m_def.colunasDescricao);
        return linha + 1;
    }
    ++linha;
    if (m_def.notaDescricao)
        grade.addWidget(FazRotulo(&quadro, *m_def.notaDescricao), linha, 0);
    grade.addWidget(campo->descricao, linha, 1, 1, 2);
    return linha + 1;
}

output::RecusaCriterio CriterioCodigo::Confere() const {
    if (m_def.exigido.isEmpty() || !Codigo().isEmpty())
        return {};
    return {campo->caixa, m_def.exigido};
}

void CriterioCodigo::Copia() const {
    if (m_def.codigoEm)
        *m_def.codigoEm = Codigo();
    if (m_def.descricaoEm)
        *m_def.descricaoEm = campo->descricao->text();
}

QString CriterioCodigo::Codigo() const {
    return campo->Codigo();
}

int CriterioVeiculoPeriodo::Monta(QGroupBox& quadro, QGridLayout& grade, int linha) {
    txtInicio = CampoData(&quadro, QStringLiteral("txtCp(%1)").arg(m_def.inicio));
    txtFim = CampoData(&quadro, QStringLiteral("txtCp(%1)").arg(m_def.fim));
    const DadosCadastro dados = DoCadastro(Cadastro::Veiculo);
    veiculo = new CampoCodigo(&quadro, m_def.veiculo, dados.tamanho, QString::fromUtf8(dados.sql));
    veiculo->caixa->setToolTip(QStringLiteral("Código do veículo (o botão abre a lista de placas e descrições)"));
    veiculo->mudou = [this] {
        if (mudou)
            mudou();
    };
    struct Linha {
        int indice;
        QWidget* campo;
        QWidget* botao;
        const char* texto;
    };
    Linha linhas[] = {
        {m_def.veiculo, veiculo->caixa, veiculo->botao, "Selecione o Veículo"},
        {m_def.inicio, txtInicio, BotaoCalendario(txtInicio, m_def.inicio), "Período Inicial"},
        {m_def.fim, txtFim, BotaoCalendario(txtFim, m_def.fim), "Período Final"},
    };
    std::sort(std::begin(linhas), std::end(linhas), [](const Linha& a, const Linha& b) { return a.indice < b.indice; });
    for (const Linha& l : linhas) {
        grade.addWidget(FazRotulo(&quadro, {QStringLiteral("Label(%1)").arg(l.indice), 0, l.texto}), linha, 0);
        grade.addWidget(l.campo, linha, 1);
        grade.addWidget(l.botao, linha, 2);
        if (l.campo == veiculo->caixa)
            grade.addWidget(veiculo->descricao, ++linha, 1, 1, 2);
        ++linha;
    }
    for (size_t i = 1; i < std::size(linhas); ++i)
        QWidget::setTabOrder(linhas[i - 1].campo, linhas[i].campo);
    return linha;
}

output::RecusaCriterio CriterioVeiculoPeriodo::Confere() const {
    if (veiculo->Codigo().isEmpty())
        return {veiculo->caixa, m_def.exigido};
    return ChecaPeriodo(DataDoCampo(txtInicio), txtInicio, DataDoCampo(txtFim), txtFim, m_def.mensagens);
}

void CriterioVeiculoPeriodo::Copia() const {
    if (m_def.veiculoEm)
        *m_def.veiculoEm = veiculo->Codigo();
    if (m_def.inicioEm)
        *m_def.inicioEm = DataDoCampo(txtInicio);
    if (m_def.fimEm)
        *m_def.fimEm = DataDoCampo(txtFim);
}

int CriterioMes::Monta(QGroupBox& quadro, QGridLayout& grade, int linha) {
    txtMes = CampoMes(&quadro, QStringLiteral("txtCp(%1)").arg(m_def.indice));
    if (!m_def.dica.isEmpty())
        txtMes->setToolTip(m_def.dica);
    grade.addWidget(FazRotulo(&quadro, m_def.rotulo), linha, 0);
    grade.addWidget(txtMes, linha, 1);
    return linha + 1;
}

output::RecusaCriterio CriterioMes::Confere() const {
    if (Mes() != 0)
        return {};
    return {txtMes, m_def.mensagem};
}

void CriterioMes::Copia() const {
    if (m_def.mesEm)
        *m_def.mesEm = Mes();
}

int CriterioMes::Mes() const {
    return MesDoCampo(txtMes);
}

int CriterioOpcoes::Monta(QGroupBox& quadro, QGridLayout& grade, int linha) {
    int coluna = 0;
    for (const Opcao& o : m_def.opcoes) {
        auto* botao = new QRadioButton(o.texto, &quadro);
        botao->setObjectName(o.nome);
        grade.addWidget(botao, linha, coluna++);
        opcoes << botao;
    }
    if (m_def.marcada >= 0 && m_def.marcada < opcoes.size())
        opcoes[m_def.marcada]->setChecked(true);
    return linha + 1;
}

int CriterioOpcoes::Escolhida() const {
    for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked())
            return i;
    return -1;
}

int CriterioListaCombustiveis::Monta(QGroupBox& quadro, QGridLayout& grade, int linha) {
    lista = new QListWidget(&quadro);
    lista->setObjectName(QStringLiteral("List1"));
    lista->setItemDelegate(new platform::LinhaDaLetra(lista));
    grade.addWidget(FazRotulo(&quadro, m_rotulo), linha, 0, 1, 3);
    grade.addWidget(lista, linha + 1, 0, 1, 3);
    return linha + 2;
}

QString CriterioListaCombustiveis::Carrega() {
    lista->clear();
    engine::Database* bd = core::gBD.empty() ? nullptr : core::gBD[0].get();
    if (!bd)
        return {};
    try {
        auto rs = bd->OpenRecordset(QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel WHERE "
                                                   "[Tipo combustivel] = '1 - COMBUSTÍVEL' ORDER BY Descricao"),
                                    engine::Parametros{}, engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            auto* item = new QListWidgetItem(
                rs->Fields(0).Value().toString() + QStringLiteral(" - ") + rs->Fields(1).Value().toString(), lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const engine::DbError& e) {
        return QStringLiteral("%1 - %2").arg(e.numero()).arg(e.descricao());
    }
    return {};
}

void CriterioListaCombustiveis::Copia() const {
    if (m_marcadosEm)
        *m_marcadosEm = Marcados();
}

QStringList CriterioListaCombustiveis::Marcados() const {
    // Each entry begins with the fuel's three-digit code.
    QStringList codigos;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            codigos << lista->item(i)->text().left(3);
    return codigos;
}

int CriterioLivre::Monta(QGroupBox& quadro, QGridLayout& grade, int linha) {
    campo = m_faz(&quadro);
    if (m_rotulo) {
        grade.addWidget(FazRotulo(&quadro, *m_rotulo), linha, 0);
        grade.addWidget(campo, linha, 1, 1, 2);
    } else {
        grade.addWidget(campo, linha, m_coluna, 1, m_colunas);
    }
    return linha + 1;
}

} // namespace zov::reports
