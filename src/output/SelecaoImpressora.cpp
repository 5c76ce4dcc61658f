#include "output/SelecaoImpressora.h"

#include "output/Costuras.h"
#include "output/SuperficiePagina.h"

#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

namespace zov::output {

namespace {

QString gImpressora;
QString gArquivoPdf; // chosen in the set-up instead of a printer
int gOrientacao = 1;
QPageSize gPapel; // chosen in the set-up for gImpressora

} // namespace

QString ImpressoraDoPrograma() {
    if (!gArquivoPdf.isEmpty())
        return {};
    if (!gImpressora.isEmpty()) return gImpressora;
    return costuras::ImpressoraDaEstacao ? costuras::ImpressoraDaEstacao() : QPrinterInfo::defaultPrinterName();
}

void DefineImpressoraDoPrograma(const QString& nome) {
    gImpressora = nome;
    gArquivoPdf.clear();
    gPapel = QPageSize();
}

QString ArquivoPdfDoPrograma() {
    return gArquivoPdf;
}

void AdotaImpressoraDoDialogo(const QPrinter& escolhida) {
    if (escolhida.outputFormat() == QPrinter::PdfFormat) {
        // "Print to file": the file named in the dialog, never the default printer.
        const QString nome = escolhida.outputFileName().trimmed();
        gArquivoPdf = nome.isEmpty() ? QDir::home().filePath(QStringLiteral("Relatorio.pdf")) : nome;
        gImpressora.clear();
    } else {
        gArquivoPdf.clear();
        gImpressora = escolhida.printerName();
    }
    gPapel = escolhida.pageLayout().pageSize();
    gOrientacao = escolhida.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

namespace {

void AplicaPapelDoPrograma(QPrinter& impressora) {
    const QPageSize papel = PapelDaImpressora(gArquivoPdf.isEmpty() ? impressora.printerName() : QString());
    if (papel.isValid())
        impressora.setPageSize(papel);
    impressora.setPageOrientation(gOrientacao == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace

void AplicaConfiguracaoDoPrograma(QPrinter& impressora) {
    // The printer's name first: naming a queue gives the printer that queue's default paper.
    if (!gArquivoPdf.isEmpty()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(gArquivoPdf);
    } else if (!ImpressoraDoPrograma().isEmpty()) {
        impressora.setPrinterName(ImpressoraDoPrograma());
    }
    AplicaPapelDoPrograma(impressora);
}

std::unique_ptr<SuperficieImpressora> NovaImpressoraDoPrograma() {
    if (gArquivoPdf.isEmpty() && ImpressoraDoPrograma().isEmpty())
        return nullptr;
    auto impressora = std::make_unique<SuperficieImpressora>(gArquivoPdf.isEmpty() ? ImpressoraDoPrograma() : QString(),
                                                             gArquivoPdf);
    // A print that sets no paper of its own (a graph, a window's picture) follows the set-up. The
    // surface has its PDF file already: it writes it beside the name until it is whole.
    AplicaPapelDoPrograma(impressora->Impressora());
    return impressora;
}

bool HaImpressoraNaEstacao() {
    return !ArquivoPdfDoPrograma().isEmpty() || !ImpressoraDoPrograma().isEmpty();
}

QString TextoSemImpressora() {
    return QStringLiteral("Não há impressora configurada nesta estação. Para ter o relatório em PDF, escolha "
                          "o destino \"Arquivo\" e o formato \"PDF\".");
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

QString TextoImpresso(SuperficieImpressora& impressora, const QString& documento) {
    const QPrinter& p = impressora.Impressora();
    if (!impressora.ArquivoPdf().isEmpty())
        return QStringLiteral("%1 gravado no arquivo \"%2\".").arg(documento, QDir::toNativeSeparators(impressora.ArquivoPdf()));
    return QStringLiteral("%1 enviado para a impressora \"%2\".").arg(documento, p.printerName());
}

QString ImpressoraPadrao() {
    if (!gArquivoPdf.isEmpty())
        return QStringLiteral("Arquivo PDF: ") + QDir::toNativeSeparators(gArquivoPdf);
    const QString nome = ImpressoraPadraoDe(ImpressoraDoPrograma());
    return nome.isEmpty() ? QStringLiteral("(nenhuma)") : nome;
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

void PreparaDialogoConfiguracao(QPrintDialog& dialogo) {
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setWindowTitle(QStringLiteral("Configurar impressora"));
    // The set-up prints nothing: its confirm button says it keeps the choice.
    for (auto* botoes : dialogo.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = botoes->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("&OK"));
}

namespace {

// The print dialog of a printing-system queue reads the queue's own paper into its paper list
// whatever paper its printer had, and gives that paper back on confirmation, even when the clerk
// never opened the list. This keeps the paper chosen before: the list, once opened, shows it, and a
// confirmation without the list keeps it, so a set-up that changes only the orientation or the
// printer's options keeps the A4 chosen on a Letter queue.
class PapelNoDialogo : public QObject {
public:
    // Watches the application's windows while the set-up is open: the printer's properties, which
    // hold the paper list, are a window of their own made only when the clerk asks for them.
    PapelNoDialogo(QPrintDialog& dialogo, const QPageSize& papel) : m_dialogo(dialogo), m_papel(papel) {
        qApp->installEventFilter(this);
    }
    ~PapelNoDialogo() override { qApp->removeEventFilter(this); }
    // Whether the paper list was shown: only then may the clerk have chosen another paper.
    bool ListaMostrada() const { return m_mostrada; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show && qobject_cast<QDialog*>(objeto) && objeto != &m_dialogo &&
            DoDialogo(objeto)) {
            for (QComboBox* lista : objeto->findChildren<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
                // After the properties have filled their list as they open.
                if (!m_mostrada)
                    QTimer::singleShot(0, lista, [this, lista] { Seleciona(*lista); });
                m_mostrada = true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    bool DoDialogo(const QObject* objeto) const {
        for (const QObject* o = objeto; o; o = o->parent())
            if (o == &m_dialogo)
                return true;
        return false;
    }
    void Seleciona(QComboBox& lista) const {
        if (!m_papel.isValid())
            return;
        for (int i = 0; i < lista.count(); ++i) {
            const QPageSize item = lista.itemData(i).value<QPageSize>();
            if (item.isValid() && item.isEquivalentTo(m_papel)) {
                lista.setCurrentIndex(i);
                return;
            }
        }
    }

    QPrintDialog& m_dialogo;
    QPageSize m_papel;
    bool m_mostrada = false;
};

} // namespace

bool ConfiguraImpressora(QWidget* pai) {
    // The dialog opens on what was chosen before: printer or file, paper and orientation.
    QPrinter impressora;
    AplicaConfiguracaoDoPrograma(impressora);
    const QPageSize papel = impressora.pageLayout().pageSize();
    const QString nome = impressora.printerName();
    QPrintDialog dialogo(&impressora, pai);
    PreparaDialogoConfiguracao(dialogo);
    PapelNoDialogo guarda(dialogo, papel);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    if (!guarda.ListaMostrada() && impressora.printerName() == nome && papel.isValid())
        impressora.setPageSize(papel);
    AdotaImpressoraDoDialogo(impressora);
    return true;
}

} // namespace zov::output
