#include "reports/fuel/frmRel00378.h"

#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/fuel/CorpoContratosVencer.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zov::reports {

frmRel00378::frmRel00378(QWidget* parent)
    : TelaRelatorioBase(378, 23570, QStringLiteral("Contratos à vencer"), std::make_unique<CorpoContratosVencer>(),
                        parent) {
    EscondeLogotipo();
    botConfImp->setToolTip(TextoDoRecurso(23590, "Configurar a impressora"));
    botFiltra->setToolTip(TextoDoRecurso(23591, "Filtrar os contratos"));
    botOk->setToolTip(TextoDoRecurso(23592, "Emitir o relatório"));
    botCancela->setToolTip(TextoDoRecurso(23593, "Fechar a janela"));
    auto* quadro = QuadroCriterios(Painel, QString());
    auto* g = GradeCriterios(quadro);
    auto* rotulo = new QLabel(TextoDoRecurso(23595, "Dias a Vencer"), quadro);
    rotulo->setObjectName(QStringLiteral("Label(5)"));
    txtDias = new QLineEdit(quadro);
    txtDias->setObjectName(QStringLiteral("txtCp(5)"));
    // Three characters, so that a number above 99 is refused with its message instead of being cut
    // to its first two digits.
    txtDias->setMaxLength(3);
    g->addWidget(rotulo, 0, 0);
    g->addWidget(txtDias, 0, 1);
    AcrescentaCriterios(quadro);
    // Graphic print only.
    opcFrame3Cp[1]->hide();
    opcFrame3Cp[1]->setEnabled(false);
    Carrega();
}

CorpoContratosVencer& frmRel00378::Contratos() {
    return static_cast<CorpoContratosVencer&>(Corpo());
}

int frmRel00378::Dias() const {
    const QString texto = txtDias->text().trimmed();
    if (texto.isEmpty())
        return 0;
    for (QChar c : texto)
        if (!c.isDigit() || c.unicode() > 127)
            return -1;
    const int dias = texto.toInt();
    return dias <= 99 ? dias : -1;
}

QString frmRel00378::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    if (Dias() < 0) {
        txtDias->setFocus();
        return QStringLiteral("Dias a Vencer: informe um número de 0 a 99, ou deixe vazio para os contratos que "
                              "vencem hoje ou já venceram.");
    }
    return TelaRelatorioBase::Executar(0);
}

void frmRel00378::CopiaCriterios() {
    Contratos().vgDias = std::max(Dias(), 0);
}

} // namespace zov::reports
