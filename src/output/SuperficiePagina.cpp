#include "output/SuperficiePagina.h"

#include "platform/arquivo/ArquivoAoLado.h"
#include "platform/saida/FilaImpressao.h"

#include "output/FontesRelatorio.h"
#include "output/MetricasFonte.h"
#include "output/SelecaoImpressora.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cmath>
#include <mutex>

#include <malloc.h>

namespace zov::output {

double ArredondaPar(double valor) {
    return std::nearbyint(valor);
}

SuperficiePagina::~SuperficiePagina() = default;

QPainter& SuperficiePagina::Pintor() {
    if (!m_pintor) {
        m_pintor = std::make_unique<QPainter>();
        m_pintor->begin(&Dispositivo());
        m_pintor->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return *m_pintor;
}

void SuperficiePagina::EncerraPintor() {
    if (m_pintor && m_pintor->isActive())
        m_pintor->end();
    m_pintor.reset();
}

double SuperficiePagina::TwipsPorPixelX() {
    return 1440.0 / Dispositivo().logicalDpiX();
}

double SuperficiePagina::TwipsPorPixelY() {
    return 1440.0 / Dispositivo().logicalDpiY();
}

double SuperficiePagina::PixelX(double mm) {
    return ArredondaPar(mm * kTwipsPorMm / TwipsPorPixelX());
}

double SuperficiePagina::PixelY(double mm) {
    return ArredondaPar(mm * kTwipsPorMm / TwipsPorPixelY());
}

double SuperficiePagina::MmDePixelX(double px) {
    return px * TwipsPorPixelX() / kTwipsPorMm;
}

double SuperficiePagina::MmDePixelY(double px) {
    return px * TwipsPorPixelY() / kTwipsPorMm;
}

double SuperficiePagina::LarguraTextoMm(const QString& texto) {
    return MmDePixelX(LarguraPx(fonte, Dispositivo(), texto));
}

double SuperficiePagina::AlturaTextoMm(const QString& texto) {
    const QFontMetricsF& m = MetricasFonte(fonte, Dispositivo());
    const int linhas = std::max<qsizetype>(1, texto.count(u'\n') + 1);
    return MmDePixelY(m.height() * linhas);
}

SuperficieImagem::SuperficieImagem(const Papel& papel, int dpi) : m_dpi(dpi) {
    fonte = FonteGrafica();
    DefinePapel(papel);
}

SuperficieImagem::~SuperficieImagem() {
    EncerraPintor();
}

void SuperficieImagem::DefinePapel(const Papel& papel) {
    EncerraPintor();
    m_papel = papel;
    const double tpp = 1440.0 / m_dpi;
    const int w = static_cast<int>(ArredondaPar(papel.larguraMm * kTwipsPorMm / tpp));
    const int h = static_cast<int>(ArredondaPar(papel.alturaMm * kTwipsPorMm / tpp));
    m_imagem = QImage(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(m_dpi / 0.0254));
    m_imagem.setDotsPerMeterX(dpm);
    m_imagem.setDotsPerMeterY(dpm);
    m_imagem.fill(Qt::white);
}

const QImage& SuperficieImagem::Imagem() {
    EncerraPintor();
    return m_imagem;
}

void SuperficieImagem::Limpa() {
    EncerraPintor();
    m_imagem.fill(Qt::white);
}

namespace {

// Qt's PDF writer, which the printer path goes through too, takes two 10 MB buffers for every page
// it compresses and gives them back at once. With the C library's default thresholds each pair is
// mapped from the system and returned page after page, and mapping them cost more than drawing the
// page. Buffers of that size kept in the heap (and a heap not trimmed below 64 MB) are reused.
void GuardaBuffersDasPaginas() {
    static std::once_flag feito;
    std::call_once(feito, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
}

// A PDF file that ends as a whole one does: "startxref", the offset of its cross-reference
// table, "%%EOF", and that table at that offset. A file cut by a failed write lacks its end, or
// (when writing went on after the failure) has its table elsewhere.
bool PdfInteiro(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly) || arquivo.size() < 64)
        return false;
    const qint64 tamanho = arquivo.size();
    arquivo.seek(std::max<qint64>(0, tamanho - 1024));
    const QByteArray fim = arquivo.readAll();
    const qsizetype marca = fim.lastIndexOf("startxref");
    if (marca < 0 || !fim.trimmed().endsWith("%%EOF"))
        return false;
    bool numero = false;
    const qint64 tabela = fim.mid(marca + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&numero);
    if (!numero || tabela <= 0 || tabela >= tamanho || !arquivo.seek(tabela))
        return false;
    return arquivo.read(4) == "xref";
}

} // namespace

SuperficieImpressora::SuperficieImpressora(const QString& nomeImpressora, const QString& arquivoPdf)
    : m_impressora(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    GuardaBuffersDasPaginas();
    if (!arquivoPdf.isEmpty()) {
        m_impressora->setOutputFormat(QPrinter::PdfFormat);
        // The writer gets the temporary beside the name (with the name's ".pdf", which keeps the
        // printer on the PDF format); a folder that refuses it leaves the printer without a file.
        m_pdf = std::make_unique<platform::ArquivoAoLado>(arquivoPdf);
        if (m_pdf->Abre())
            m_impressora->setOutputFileName(m_pdf->Temporario());
        m_impressora->setResolution(600);
        m_impressora->setFullPage(true);
    } else if (!nomeImpressora.isEmpty()) {
        m_impressora->setPrinterName(nomeImpressora);
    }
    fonte = FonteGrafica();
}

SuperficieImpressora::~SuperficieImpressora() {
    EncerraPintor();
}

QPaintDevice& SuperficieImpressora::Dispositivo() {
    return *m_impressora;
}

void SuperficieImpressora::DefinePapel(const Papel& papel) {
    const auto orientacao = papel.orientacao == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (papel.codigo == Papel::DaImpressora) {
        // A printer keeps its paper; a PDF file gets a sheet of the page's own size.
        if (m_impressora->outputFormat() == QPrinter::PdfFormat) {
            m_impressora->setFullPage(true);
            m_impressora->setPageSize(QPageSize(QSizeF(papel.larguraMm, papel.alturaMm), QPageSize::Millimeter));
            return;
        }
        const QPageSize daImpressora = PapelDaImpressora(m_impressora->printerName());
        if (daImpressora.isValid())
            m_impressora->setPageSize(daImpressora);
        m_impressora->setPageOrientation(orientacao);
        return;
    }
    const QPageSize tamanho(papel.codigo == 1 ? QPageSize::Letter : QPageSize::A4);
    m_impressora->setPageSize(tamanho);
    m_impressora->setPageOrientation(orientacao);
    if (m_impressora->outputFormat() == QPrinter::PdfFormat)
        DefineAreaImprimivelPdf(orientacao);
}

// A printer draws from the corner of its printable area, and the reports' page models are that
// area (A4 196.98 x 286.81 mm, Letter 202.89 x 269.21 mm: 6.5 mm at the sides, 5.1 mm at top and
// bottom). A PDF sheet gets the same margins, so what the preview shows at x = 1 mm is 1 mm inside
// the printable area on paper too, not at the sheet's edge.
void SuperficieImpressora::DefineAreaImprimivelPdf(QPageLayout::Orientation orientacao) {
    constexpr double kLado = 6.5, kTopo = 5.1;
    const QMarginsF margens = orientacao == QPageLayout::Portrait ? QMarginsF(kLado, kTopo, kLado, kTopo)
                                                                   : QMarginsF(kTopo, kLado, kTopo, kLado);
    m_impressora->setFullPage(false);
    m_impressora->setPageMargins(margens, QPageLayout::Millimeter);
}

bool SuperficieImpressora::DefineCopias(int copias) {
    m_impressora->setCopyCount(copias);
    return copias <= 1 || m_impressora->supportsMultipleCopies();
}

void SuperficieImpressora::DefineTitulo(const QString& titulo) {
    m_impressora->setDocName(titulo);
}

void SuperficieImpressora::NovaPagina() {
    Pintor();
    m_impressora->newPage();
}

bool SuperficieImpressora::Termina() {
    Pintor(); // a document with no page still opens one, as the printer object does
    EncerraPintor();
    const bool ok = m_impressora->printerState() != QPrinter::Error;
    if (!m_pdf)
        return ok;
    // Qt's PDF writer drops a failed write without a word: the file is whole only when it ends
    // in its cross-reference table, where the table says it begins.
    if (!m_pdf->Falhou() && (!ok || !PdfInteiro(m_pdf->Temporario())))
        m_pdf->Incompleto();
    return !m_pdf->Falhou() && m_pdf->Conclui();
}

QString SuperficieImpressora::ArquivoPdf() const {
    return m_pdf ? m_pdf->Destino() : QString();
}

QString SuperficieImpressora::FalhaDoArquivo() const {
    return m_pdf ? m_pdf->Erro() : QString();
}

QString SuperficieImpressora::Recusa() const {
    if (m_pdf) return m_pdf->Erro(); // a PDF file whose folder refused it
    if (m_impressora->outputFormat() == QPrinter::PdfFormat) return {};
    return platform::RecusaDaImpressora(m_impressora->printerName());
}

void SuperficieImpressora::Aborta() {
    if (Pintor().isActive())
        m_impressora->abort();
    EncerraPintor();
    if (m_pdf)
        m_pdf->Descarta();
}

} // namespace zov::output
