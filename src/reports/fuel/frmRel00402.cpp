#include "reports/fuel/frmRel00402.h"

#include "reports/comum/ChecagemPeriodo.h"
#include "reports/consumption/CamposCriterio.h"
#include "reports/fuel/CorpoAbastecimentoContrato.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace zov::reports {

frmRel00402::frmRel00402(QWidget* parent)
    : TelaCriteriosProprios(402, 27360, QStringLiteral("Abastecimentos por Contrato"),
                            std::make_unique<CorpoAbastecimentoContrato>(), parent) {
    botConfImp->setToolTip(TextoDoRecurso(27380, "Configurar a impressora"));
    botOk->setToolTip(TextoDoRecurso(27381, "Emitir o relatório"));
    botCancela->setToolTip(TextoDoRecurso(27382, "Fechar a janela"));
    contrato = new CampoCodigo(quadro, 4, 15,
                               QStringLiteral("SELECT Contratado, Numero_contrato FROM Contrato ORDER BY Numero_contrato"));
    txtInicio = CampoData(quadro, QStringLiteral("txtCp(5)"));
    txtFim = CampoData(quadro, QStringLiteral("txtCp(6)"));
    Option1 = new QRadioButton(QStringLiteral("Detalhado"), quadro);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Resumido"), quadro);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    grade->addWidget(Rotulo(QStringLiteral("Label(4)"), 27383, "Selecione o Contrato"), 0, 0);
    grade->addWidget(contrato->caixa, 0, 1);
    grade->addWidget(contrato->botao, 0, 2);
    grade->addWidget(contrato->descricao, 0, 3);
    grade->addWidget(Rotulo(QStringLiteral("Label(5)"), 27384, "Período Inicial"), 1, 0);
    grade->addWidget(txtInicio, 1, 1);
    grade->addWidget(BotaoCalendario(txtInicio, 5), 1, 2);
    grade->addWidget(Rotulo(QStringLiteral("Label(6)"), 27385, "Período Final"), 2, 0);
    grade->addWidget(txtFim, 2, 1);
    grade->addWidget(BotaoCalendario(txtFim, 6), 2, 2);
    grade->addWidget(Option1, 3, 0);
    grade->addWidget(Option2, 3, 1);
    AcrescentaCriterios(quadro);
    SoGrafico();
    contrato->mudou = [this] {
        if (!vgPriVez)
            HabilitaOpcoes();
    };
    Carrega();
}

CorpoAbastecimentoContrato& frmRel00402::Abastecimentos() {
    return static_cast<CorpoAbastecimentoContrato&>(Corpo());
}

QString frmRel00402::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    if (contrato->Codigo().isEmpty()) {
        contrato->caixa->setFocus();
        return QStringLiteral("É necessário informar o Contrato!");
    }
    if (const FalhaPeriodo falha = ChecaPeriodo(DataDoCampo(txtInicio), txtInicio, DataDoCampo(txtFim), txtFim,
                                                {QStringLiteral("É necessário informar o Período Inicial correto!"),
                                                 QStringLiteral("É necessário informar o Período Final correto!")}))
        return falha.Recusa();
    return TelaRelatorioBase::Executar(0);
}

void frmRel00402::CopiaCriterios() {
    CorpoAbastecimentoContrato& c = Abastecimentos();
    c.vgContrato = contrato->Codigo();
    c.vgInicio = DataDoCampo(txtInicio);
    c.vgFim = DataDoCampo(txtFim);
    c.vgResumido = Option2->isChecked();
}

} // namespace zov::reports
