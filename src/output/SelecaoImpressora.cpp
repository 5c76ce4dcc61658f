#include "output/SelecaoImpressora.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace zov::output {

namespace {

QString gImpressora;
int gOrientacao = 1;

} // namespace

QString ImpressoraDoPrograma() {
    return gImpressora.isEmpty() ? QPrinterInfo::defaultPrinterName() : gImpressora;
}

void DefineImpressoraDoPrograma(const QString& nome) {
    gImpressora = nome;
}

int OrientacaoDoPrograma() {
    return gOrientacao;
}

QString ImpressoraPadraoDe(const QString& dispositivo) {
    if (dispositivo.trimmed().isEmpty())
        return {};
    const QString nome = dispositivo.section(u',', 0, 0);
    const QString fim = dispositivo.right(6);
    const qsizetype lpt = fim.indexOf(QStringLiteral("LPT"), 0, Qt::CaseInsensitive);
    if (lpt >= 0)
        return nome + QStringLiteral(" em ") + fim.mid(lpt, 5);
    return nome;
}

QString ImpressoraPadrao() {
    return ImpressoraPadraoDe(ImpressoraDoPrograma());
}

bool ConfiguraImpressora(QWidget* pai) {
    QPrinter impressora;
    if (!ImpressoraDoPrograma().isEmpty())
        impressora.setPrinterName(ImpressoraDoPrograma());
    impressora.setPageOrientation(gOrientacao == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setWindowTitle(QStringLiteral("Configurar impressora"));
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    gImpressora = impressora.printerName();
    gOrientacao = impressora.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    return true;
}

} // namespace zov::output
