/*
 * Sets up the window that prints one service order. The base's criterion box is turned into a
 * masked order number, and a check box decides whether values are printed. CopiaCriterios passes
 * both to the body, cleaning the number through NumeroDaOrdem first.
 */
#include "reports/vehicles/frmRel00419.h"

#include "reports/vehicles/CorpoOrdemServico.h"
#include "shell/campos/FormataCampos.h"
#include "shell/campos/TipoCampo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace zov::reports {

QString NumeroDaOrdem(const QString& texto) {
    QString n = texto.trimmed();
    // Strips from the end only, so the bar inside a complete number stays. "0001/____" becomes
    // "0001", "____/____" becomes empty and "0001/2026" is unchanged.
    while (n.endsWith(u'/') || n.endsWith(u'_') || n.endsWith(u' '))
        n.chop(1);
    return n.trimmed();
}

frmRel00419::frmRel00419(QWidget* parent)
    : TelaRelatorioBase(419, 29210, QStringLiteral("Ordem de Serviços"), std::make_unique<CorpoOrdemServico>(), parent) {
    // The criterion box is the order number: typed, not the filter shown (the window has none).
    CriterioNaCaixa(QStringLiteral("No. da Ordem"));
    // Wraps the box the base already has instead of adding another, so CopiaCriterios can read the
    // number from txtCriterio.
    txtNumero = new shell::FormataCampos(txtCriterio);
    txtNumero->CtPri(txtCriterio);
    txtNumero->DataType(shell::kTexto);
    txtNumero->Mask(QStringLiteral("9999/9999"));
    txtCriterio->setToolTip(QStringLiteral("Número da ordem de serviço (NNNN/AAAA)"));

    auto* quadro = new QGroupBox(this);
    quadro->setObjectName(QStringLiteral("Frame(4)"));
    auto* grade = new QGridLayout(quadro);
    Check1 = new QCheckBox(QStringLiteral("Com Valores >>"), quadro);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Marque aqui para imprimir o valor de cada item e o total da ordem"));
    grade->addWidget(Check1, 0, 0);
    AcrescentaCriterios(quadro);
    Carrega();
}

CorpoOrdemServico& frmRel00419::CorpoOrdem() {
    return static_cast<CorpoOrdemServico&>(Corpo());
}

// An untouched box reaches the body as an empty number, not as the mask's blanks.
void frmRel00419::CopiaCriterios() {
    CorpoOrdem().vgNumero = NumeroDaOrdem(txtCriterio->text());
    CorpoOrdem().vgComValores = Check1->isChecked();
}

} // namespace zov::reports
