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
QPageSize gPapel; // chosen in the set-up for gImpressora

} // namespace

QString ImpressoraDoPrograma() {
    return gImpressora.isEmpty() ? QPrinterInfo::defaultPrinterName() : gImpressora;
}

void DefineImpressoraDoPrograma(const QString& nome) {
    gImpressora = nome;
    gPapel = QPageSize();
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

QPageSize PapelDaImpressora(const QString& impressora) {
    if (impressora == gImpressora && gPapel.isValid())
        return gPapel;
    return QPrinterInfo::printerInfo(impressora).defaultPageSize();
}

std::optional<QSizeF> AreaImpressaoMm(const QString& impressora, int orientacao) {
    if (impressora.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(impressora))
        return std::nullopt;
    QPrinter p(QPrinter::HighResolution);
    p.setPrinterName(impressora);
    if (!p.isValid())
        return std::nullopt;
    // A printer keeps the paper it had when it is chosen; it must be told its own.
    const QPageSize papel = PapelDaImpressora(impressora);
    if (papel.isValid())
        p.setPageSize(papel);
    p.setPageOrientation(orientacao == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRectF area = p.pageRect(QPrinter::Millimeter);
    if (area.width() <= 0 || area.height() <= 0)
        return std::nullopt;
    return area.size();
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
    gPapel = impressora.pageLayout().pageSize();
    gOrientacao = impressora.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    return true;
}

} // namespace zov::output
