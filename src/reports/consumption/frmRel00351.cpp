#include "reports/consumption/frmRel00351.h"

#include "reports/comum/FimDoMes.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/consumption/CamposCriterio.h"
#include "reports/consumption/CorpoConsumoVeiculo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zov::reports {

frmRel00351::frmRel00351(QWidget* parent)
    : TelaRelatorioBase(351, 20560, QStringLiteral("Consumo Geral por Veículo"), std::make_unique<CorpoConsumoVeiculo>(),
                        parent) {
    auto* quadro = QuadroCriterios(Painel, TextoDoRecurso(20585, "Informe os Dados"));
    auto* g = GradeCriterios(quadro);
    const auto rotulo = [quadro](int i, int recurso, const char* texto) {
        auto* l = new QLabel(TextoDoRecurso(recurso, texto), quadro);
        l->setObjectName(QStringLiteral("Label(%1)").arg(i));
        return l;
    };
    txtInicio = CampoData(quadro, QStringLiteral("txtCp(5)"));
    txtFim = CampoData(quadro, QStringLiteral("txtCp(6)"));
    veiculo = new CampoCodigo(quadro, 7, 3,
                              QStringLiteral("SELECT Placa & ' - ' & Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v"));
    g->addWidget(rotulo(5, 20588, "Período Inicial"), 0, 0);
    g->addWidget(txtInicio, 0, 1);
    g->addWidget(BotaoCalendario(txtInicio, 5), 0, 2);
    g->addWidget(rotulo(6, 20589, "Período Final"), 1, 0);
    g->addWidget(txtFim, 1, 1);
    g->addWidget(BotaoCalendario(txtFim, 6), 1, 2);
    g->addWidget(rotulo(7, 20591, "Selecione um Veículo"), 2, 0);
    g->addWidget(veiculo->caixa, 2, 1);
    g->addWidget(veiculo->botao, 2, 2);
    g->addWidget(veiculo->descricao, 3, 1, 1, 2);
    Check1 = new QCheckBox(QStringLiteral("Com Tipo de Veículo"), Painel);
    Check1->setObjectName(QStringLiteral("Check1"));
    auto* grade = static_cast<QGridLayout*>(Painel->layout());
    const int linha = grade->rowCount();
    grade->addWidget(quadro, linha, 0, 1, 3);
    grade->addWidget(Check1, linha + 1, 0, 1, 3);
    // Entering the final date offers the last day of the initial date's month.
    OfereceFimDoMes(txtFim, [this] { return DataDoCampo(txtInicio); });
    Carrega();
}

CorpoConsumoVeiculo& frmRel00351::ConsumoVeiculo() {
    return static_cast<CorpoConsumoVeiculo&>(Corpo());
}

QString frmRel00351::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    if (!DataDoCampo(txtInicio).isValid()) {
        txtInicio->setFocus();
        return QStringLiteral("É necessário informar um Período Inicial!");
    }
    if (!DataDoCampo(txtFim).isValid() || DataDoCampo(txtFim) < DataDoCampo(txtInicio)) {
        txtFim->setFocus();
        return QStringLiteral("É necessário informar o Período Final correto!");
    }
    return TelaRelatorioBase::Executar(0);
}

void frmRel00351::CopiaCriterios() {
    CorpoConsumoVeiculo& c = ConsumoVeiculo();
    c.vgInicio = DataDoCampo(txtInicio);
    c.vgFim = DataDoCampo(txtFim);
    c.vgVeiculo = veiculo->Codigo();
    c.vgComTipo = Check1->isChecked();
}

} // namespace zov::reports
