#include "reports/fuel/frmRel00401.h"

#include "reports/comum/ChecagemPeriodo.h"
#include "reports/consumption/CamposCriterio.h"
#include "reports/fuel/CorpoAbastecimentoSecretaria.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zov::reports {

namespace {

const QString kIlegal = QStringLiteral("Campo  ilegal!");

} // namespace

frmRel00401::frmRel00401(QWidget* parent)
    : TelaCriteriosProprios(401, 27050, QStringLiteral("Abastecimento por Secretaria"),
                            std::make_unique<CorpoAbastecimentoSecretaria>(), parent) {
    botConfImp->setToolTip(TextoDoRecurso(27070, "Configurar a impressora"));
    botOk->setToolTip(TextoDoRecurso(27071, "Emitir o relatório"));
    botCancela->setToolTip(TextoDoRecurso(27072, "Fechar a janela"));
    secretaria = new CampoCodigo(quadro, 4, 2,
                                 QStringLiteral("SELECT Descricao, [Codigo secretaria] FROM Secretaria ORDER BY Descricao"));
    txtInicio = CampoData(quadro, QStringLiteral("txtCp(5)"));
    txtFim = CampoData(quadro, QStringLiteral("txtCp(6)"));
    // The run counts the items of fuels and of flex fuels, so either may be chosen.
    combustivel = new CampoCodigo(quadro, 7, 3,
                                  QStringLiteral("SELECT Descricao, Codigo_c FROM Combustivel WHERE "
                                                 "LEFT([Tipo combustivel],1) = '1' OR LEFT([Tipo combustivel],1) = '3' "
                                                 "ORDER BY [Tipo combustivel], Descricao"));
    contrato = new CampoCodigo(quadro, 8, 15,
                               QStringLiteral("SELECT Contratado, Numero_contrato FROM Contrato ORDER BY Numero_contrato"));
    grade->addWidget(Rotulo(QStringLiteral("Label(4)"), 27073, "Selecione a Secretaria"), 0, 0);
    grade->addWidget(secretaria->caixa, 0, 1);
    grade->addWidget(secretaria->botao, 0, 2);
    grade->addWidget(secretaria->descricao, 0, 3);
    grade->addWidget(Rotulo(QStringLiteral("Label(5)"), 27074, "Período Inicial"), 1, 0);
    grade->addWidget(txtInicio, 1, 1);
    grade->addWidget(BotaoCalendario(txtInicio, 5), 1, 2);
    grade->addWidget(Rotulo(QStringLiteral("Label(6)"), 27075, "Período Final"), 2, 0);
    grade->addWidget(txtFim, 2, 1);
    grade->addWidget(BotaoCalendario(txtFim, 6), 2, 2);
    grade->addWidget(Rotulo(QStringLiteral("Label(7)"), 27076, "Selecione o Tipo de Combustivel"), 3, 0);
    grade->addWidget(combustivel->caixa, 3, 1);
    grade->addWidget(combustivel->botao, 3, 2);
    grade->addWidget(combustivel->descricao, 3, 3);
    grade->addWidget(Rotulo(QStringLiteral("Label(8)"), 27077, "Selecione o Contrato"), 4, 0);
    grade->addWidget(contrato->caixa, 4, 1);
    grade->addWidget(contrato->botao, 4, 2);
    grade->addWidget(contrato->descricao, 4, 3);
    grade->addWidget(Rotulo(QStringLiteral("Label(9)"), 27078, "ou vazio para todos"), 5, 1, 1, 3);
    AcrescentaCriterios(quadro);
    for (CampoCodigo* campo : {secretaria, combustivel, contrato})
        campo->mudou = [this] {
            if (!vgPriVez)
                HabilitaOpcoes();
        };
    Carrega();
}

CorpoAbastecimentoSecretaria& frmRel00401::Abastecimentos() {
    return static_cast<CorpoAbastecimentoSecretaria&>(Corpo());
}

QString frmRel00401::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    if (secretaria->Codigo().isEmpty()) {
        secretaria->caixa->setFocus();
        return kIlegal;
    }
    if (const FalhaPeriodo falha =
            ChecaPeriodo(DataDoCampo(txtInicio), txtInicio, DataDoCampo(txtFim), txtFim, {kIlegal, kIlegal}))
        return falha.Recusa();
    return TelaRelatorioBase::Executar(0);
}

void frmRel00401::CopiaCriterios() {
    CorpoAbastecimentoSecretaria& c = Abastecimentos();
    c.vgSecretaria = secretaria->Codigo();
    c.vgInicio = DataDoCampo(txtInicio);
    c.vgFim = DataDoCampo(txtFim);
    c.vgCombustivel = combustivel->Codigo();
    c.vgContrato = contrato->Codigo();
}

} // namespace zov::reports
