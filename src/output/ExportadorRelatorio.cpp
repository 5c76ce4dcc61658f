/*
 * Writes the pages of a run as HTML, text, a Word document, pictures, or character rows on the
 * preview or printer. Para picks the exporter, which expects Inicio once, then Pagina and
 * GravaPagina around each page, then Fim. They share EstadoSaida: Inicio settles there the
 * destination and line height that later steps use, items or character rows gather there between
 * Pagina and GravaPagina, and the first failure is kept there as the message for the user.
 */
#include "output/ExportadorRelatorio.h"

#include "core/base/Relogio.h"

#include "core/base/PastasTemporarias.h"
#include "core/base/Cp1252.h"
#include "core/base/Textos.h"
#include "core/sessao/Sessao.h"
#include "output/FontesRelatorio.h"
#include "output/ImprimeTexto.h"
#include "output/LayoutLinhas.h"
#include "platform/arquivo/ArquivoAoLado.h"
#include "platform/saida/DocumentoDocx.h"
#include "platform/saida/FilaImpressao.h"
#include "platform/saida/GravaGif.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>

#include <cmath>

namespace zov::output {

QString ExtensaoExporta(int exporta) {
    switch (exporta) {
    case Exporta::Html: return QStringLiteral("html");
    case Exporta::Texto: return QStringLiteral("txt");
    case Exporta::Word: return QStringLiteral("docx");
    case Exporta::Jpeg: return QStringLiteral("jpg");
    case Exporta::Gif: return QStringLiteral("gif");
    case Exporta::Bmp: return QStringLiteral("bmp");
    case Exporta::Pdf: return QStringLiteral("pdf");
    default: return {};
    }
}

QStringList FormatosExporta() {
    return {QStringLiteral("Html"), QStringLiteral("Texto (ASCII)"), QStringLiteral("Microsoft Word (Docx)"),
            QStringLiteral("Jpg"),  QStringLiteral("Gif"),           QStringLiteral("Bitmap (Bmp)"),
            QStringLiteral("PDF")};
}

QString ArquivoDoFormato(const QString& arquivo, int exporta) {
    const QString ext = ExtensaoExporta(exporta);
    if (ext.isEmpty() || arquivo.trimmed().isEmpty())
        return arquivo;
    const QFileInfo info(arquivo);
    const QString nome = info.fileName();
    if (nome.isEmpty())
        return arquivo;
    const qsizetype ponto = nome.lastIndexOf(u'.');
    // A name with no dot, or whose only dot comes first, counts as having no extension: for a text
    // export ".rel" becomes ".rel.txt".
    if (ponto <= 0)
        return arquivo + u'.' + ext;
    // Only the three letters are cut and the dot stays: "Rel.DOC" becomes "Rel." and then
    // "Rel.docx".
    if (exporta == Exporta::Word && nome.mid(ponto + 1).compare(QStringLiteral("doc"), Qt::CaseInsensitive) == 0)
        return arquivo.chopped(3) + ext;
    return arquivo;
}

// Puts the page number before the extension, so that the pages of one run get names of their own:
// page 3 of "rel.jpg" goes to "rel3.jpg", and of "rel" to "rel3". The folder part is kept exactly
// as it stands in destino.
QString ArquivoDaPagina(const QString& destino, int pagina) {
    const QFileInfo info(destino);
    const QString nome = info.fileName();
    const qsizetype ponto = nome.lastIndexOf(u'.');
    const QString novo = ponto < 0 ? nome + QString::number(pagina)
                                   : nome.left(ponto) + QString::number(pagina) + nome.mid(ponto);
    const QString pasta = destino.left(destino.size() - nome.size());
    return pasta + novo;
}

void DefineGradeTexto(EstadoSaida& e, bool linhaFixa) {
    QImage tela(1, 1, QImage::Format_RGB32);
    // 3780 dots per metre are 96 per inch, so one pixel is 1440 / 96 = 15 twips. The one-pixel
    // image serves only as the device for the font metrics, which keeps the grid independent of
    // the real screen.
    tela.setDotsPerMeterX(3780);
    tela.setDotsPerMeterY(3780);
    const QFontMetricsF m(FonteTexto(), &tela);
    constexpr double kTwipsPorPixelTela = 15;
    e.larguraCaractereTw = m.horizontalAdvance(QStringLiteral("X")) * kTwipsPorPixelTela;
    e.alturaLinhaTw = linhaFixa ? 235 : m.height() * kTwipsPorPixelTela;
    // The fixed 235-twip line of a character printer gets the page's height plus one millimetre;
    // one row and one column more than fit whole, so the last partial line still takes items.
    const double linhas = linhaFixa ? (e.alturaTw + kTwipsPorMm) / e.alturaLinhaTw : e.alturaTw / e.alturaLinhaTw;
    const double colunas = e.larguraTw / e.larguraCaractereTw;
    // At 96 twips a character, a page 11906 twips wide gets int(124.02) + 1 = 125 columns.
    e.pagina.Define(int(linhas) + 1, int(colunas) + 1);
}

void EstadoSaida::DesenhaLinhasTexto() {
    if (!saida)
        return;
    QPainter& p = saida->Pintor();
    p.save();
    p.setFont(FonteTexto());
    p.setPen(Qt::black);
    const double ascent = QFontMetricsF(FonteTexto(), &saida->Dispositivo()).ascent();
    const QStringList& linhas = pagina.Linhas();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // Each row's top is computed from its index and rounded by itself, so rounding errors do
        // not add up down the page.
        const double y = ArredondaPar(double(i) * alturaLinhaTw / saida->TwipsPorPixelY());
        // drawText places the baseline at the point given, hence the ascent added to the row's
        // top.
        p.drawText(QPointF(0, y + ascent), linhas[i]);
    }
    p.restore();
}

namespace {

QString Padrao(const QString& destino, int exporta) {
    if (!destino.trimmed().isEmpty())
        return destino;
    // Without a destination the file goes to a folder of this run's own in the temporary folder,
    // never to the root of a drive or the program's folder, nor over another session's file.
    return core::ArquivoTemporario(QStringLiteral("ExpTemp.") + ExtensaoExporta(exporta));
}

// After a failure f is left null. EscreveLinha and FechaArquivo do nothing on a null file, so the
// run can go on to Fim with the message already kept in the state.
bool AbreArquivo(std::unique_ptr<platform::ArquivoAoLado>& f, const QString& caminho, EstadoSaida& e) {
    f = std::make_unique<platform::ArquivoAoLado>(caminho);
    if (!f->Abre()) {
        e.Falha(f->Erro());
        f.reset();
        return false;
    }
    return true;
}

// Once a write has failed, the remaining lines are skipped. The Windows-1252 bytes match the
// charset that the HTML header declares.
void EscreveLinha(platform::ArquivoAoLado* f, const QString& texto, EstadoSaida& e) {
    if (!f || f->Falhou())
        return;
    if (!f->Escreve(core::Cp1252::Codifica(texto) + "\r\n"))
        e.Falha(f->Erro());
}

// The file takes its name only when the run wrote it whole; after a failure or a cancel it is
// dropped and an earlier file of the name stays.
void FechaArquivo(std::unique_ptr<platform::ArquivoAoLado>& f, EstadoSaida& e) {
    if (!f)
        return;
    // Any failure noted in the run drops the file, not only one of its own writes.
    if (!e.erro.isEmpty() || e.cancelada)
        f->Descarta();
    else if (!f->Conclui())
        e.Falha(f->Erro());
    else
        e.Exportado(f->Destino());
    f.reset();
}

// Twips to whole pixels at 96 per inch: 11906 twips are 793.7, so 794 pixels.
int PaginaPx(double twips) {
    return int(ArredondaPar(twips / 15.0));
}

} // namespace

QString CodificaImagem(const QImage& imagem, const QString& arquivo, const char* formato, QByteArray* dados) {
    // Encoded in memory and written whole beside the name: Qt's picture writers tell no cause
    // when their file cannot be written.
    QBuffer buffer(dados);
    buffer.open(QIODevice::WriteOnly);
    // The view compares the characters of formato, where a plain == on the pointer would compare
    // addresses. Quality 90 applies to JPG only; -1 leaves the choice to Qt.
    if (!imagem.save(&buffer, formato, QByteArrayView(formato) == "JPG" ? 90 : -1))
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\": a figura não pôde ser codificada em %2.")
            .arg(QDir::toNativeSeparators(arquivo), QString::fromLatin1(formato));
    return {};
}

QString GravaImagem(const QImage& imagem, const QString& arquivo, const char* formato) {
    QByteArray dados;
    // Encoding comes first, so a picture that cannot be encoded leaves an earlier file of the name
    // untouched.
    if (QString erro = CodificaImagem(imagem, arquivo, formato, &dados); !erro.isEmpty())
        return erro;
    return platform::GravaArquivo(arquivo, dados);
}

namespace {

} // namespace

// The three picture kinds share one exporter. PDF has no case of its own and falls to the default
// together with the printer and the preview, where the result is null in graphic mode: the caller
// must accept a run without an exporter.
std::unique_ptr<ExportadorRelatorio> ExportadorRelatorio::Para(EstadoSaida& e,
                                                               const SaidaRelatorio::CriaFila& fila) {
    switch (e.exporta) {
    case Exporta::Html: return std::make_unique<ExportaHtml>(e);
    case Exporta::Texto: return std::make_unique<ExportaTexto>(e);
    case Exporta::Word: return std::make_unique<ExportaWord>(e);
    case Exporta::Jpeg:
    case Exporta::Gif:
    case Exporta::Bmp: return std::make_unique<ExportaImagens>(e);
    default:
        if (!e.modoTexto)
            return nullptr;
        if (e.saida && e.saida->EhImpressora())
            return std::make_unique<ImpressoraTexto>(e, fila);
        return std::make_unique<PreviewTexto>(e);
    }
}

// HTML ---------------------------------------------------------------------------------------

ExportaHtml::~ExportaHtml() = default;

void ExportaHtml::Linha(const QString& texto) {
    EscreveLinha(m_arquivo.get(), texto, m_estado);
}

void ExportaHtml::Inicio() {
    m_estado.destino = Padrao(m_estado.destino, Exporta::Html);
    m_estado.pastaDestino = QFileInfo(m_estado.destino).absolutePath() + u'/';
    m_estado.pxPorMm = kTwipsPorMm / 15.0;
    if (m_estado.modoTexto)
        DefineGradeTexto(m_estado, false);
    // Nothing more is needed on failure, since each later Linha finds no file and returns.
    if (!AbreArquivo(m_arquivo, m_estado.destino, m_estado))
        return;
    Linha(QStringLiteral("<html>"));
    Linha(QStringLiteral("<head>"));
    Linha(QStringLiteral("<title>") + CodificaHtml(m_estado.titulo) + QStringLiteral("</title>"));
    Linha(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"));
    Linha(QStringLiteral("</head>"));
    // In graphic mode the white page boxes written by Pagina stand on a coloured body; text mode
    // writes no boxes, so the body itself is white.
    Linha(m_estado.modoTexto ? QStringLiteral("<body bgcolor=\"#FFFFFF\">")
                             : QStringLiteral("<body bgcolor=\"#6699FF\">"));
}

void ExportaHtml::Pagina() {
    const int w = PaginaPx(m_estado.larguraTw);
    const int h = PaginaPx(m_estado.alturaTw);
    // Pages are stacked in one document with 3 pixels between them: with h = 1123, page 3 starts
    // at 2 * 1126 = 2252.
    m_estado.topoPaginaPx = (m_estado.nrPg - 1) * (h + 3);
    // In text mode nothing is written yet: the page's items are collected and GravaPagina turns
    // them into tables.
    if (m_estado.modoTexto) {
        m_estado.itens.clear();
        m_estado.pagina.Limpa();
        return;
    }
    Linha(QStringLiteral("<div id=\"Pag%1\" style=\"position:absolute; left:0px; top:%2px; width:%3px; "
                         "height:%4px; z-index:1; background-color:#FFFFFF; border: 0px solid #000000; "
                         "visibility:INHERIT\"></div>")
              .arg(m_estado.nrPg)
              .arg(m_estado.topoPaginaPx)
              .arg(w)
              .arg(h));
}

void ExportaHtml::GravaPagina(bool) {
    // In graphic mode the items were already written one by one through Elemento, so nothing is
    // left to do at the page's end.
    if (!m_estado.modoTexto)
        return;
    const double alturaLinhaPx = m_estado.alturaLinhaTw / 15.0;
    const QString tabelas = LayoutLinhas::TabelasHtml(m_estado.itens, m_estado.pxPorMm, alturaLinhaPx,
                                                      m_estado.pagina.MaxLinhas());
    for (const QString& l : tabelas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        Linha(l);
    m_estado.itens.clear();
}

// Writes one item, keeping the style tags open from item to item: neighbours with the same tags
// share them, and a change first closes the old ones. The tags can stay open across pages, until
// Fim closes the last ones.
void ExportaHtml::Elemento(const QString& tags, const QString& div) {
    if (tags != m_tagsAbertas) {
        // Close the open style tags in reverse order, then open the new ones.
        QString fecha;
        if (!m_tagsAbertas.isEmpty())
            fecha = m_fechaTags;
        m_tagsAbertas = tags;
        m_fechaTags.clear();
        static const QRegularExpression kTag(QStringLiteral("<(\\w+)[^>]*>"));
        auto it = kTag.globalMatch(tags);
        // Prepending puts the closing tags in reverse: "<b><i>" gives "</i></b>". The pattern
        // takes only the tag's name, so attributes do not reach the closing tag.
        while (it.hasNext())
            m_fechaTags.prepend(QStringLiteral("</%1>").arg(it.next().captured(1)));
        Linha(fecha + tags);
    }
    Linha(div);
}

void ExportaHtml::Fim() {
    if (!m_estado.modoTexto && !m_tagsAbertas.isEmpty())
        Linha(m_fechaTags);
    Linha(QStringLiteral("</body>"));
    Linha(QStringLiteral("</html>"));
    FechaArquivo(m_arquivo, m_estado);
}

// Text ---------------------------------------------------------------------------------------

ExportaTexto::~ExportaTexto() = default;

void ExportaTexto::Linha(const QString& texto) {
    EscreveLinha(m_arquivo.get(), texto, m_estado);
}

void ExportaTexto::Inicio() {
    m_estado.destino = Padrao(m_estado.destino, Exporta::Texto);
    m_estado.pastaDestino = QFileInfo(m_estado.destino).absolutePath() + u'/';
    // Must come before the second Define, which takes over the row and column counts set here.
    DefineGradeTexto(m_estado, false);
    // A file's row may grow past the page's width: a figure there is never cut.
    m_estado.pagina.Define(m_estado.pagina.MaxLinhas(), m_estado.pagina.LargLinha(), true);
    if (!AbreArquivo(m_arquivo, m_estado.destino, m_estado))
        return;
    if (m_estado.cabecalho) {
        Linha(QStringLiteral("**"));
        Linha(QStringLiteral("**  Nome do sistema         : ") + core::gNomeAplicacao);
        Linha(QStringLiteral("**  Exportação de relatório : ") + m_estado.titulo);
    }
}

void ExportaTexto::Pagina() {
    m_estado.pagina.Limpa();
    if (!m_estado.cabecalho)
        return;
    // One issue time for the whole file, taken at its first page: a run prints one "Hora".
    if (!m_emissao.isValid()) m_emissao = core::Agora();
    Linha(QStringLiteral("**"));
    Linha(QStringLiteral("**  Página: %1").arg(m_estado.nrMostrar));
    Linha(QStringLiteral("**"));
    Linha(QStringLiteral("**  Data:  %1   Hora: %2")
              .arg(m_emissao.toString(QStringLiteral("dd/MM/yyyy")), m_emissao.toString(QStringLiteral("hh:mm"))));
    Linha(QStringLiteral("**"));
    // Both captions in Inicio are 30 characters long, so the asterisks end level with the longer
    // of the system's name and the title: 40 characters give a line of 70.
    const qsizetype n = std::max(core::gNomeAplicacao.size(), m_estado.titulo.size()) + 30;
    Linha(QString(n, u'*'));
    Linha(QString());
}

void ExportaTexto::GravaPagina(bool) {
    for (const QString& l : m_estado.pagina.LinhasAparadas())
        Linha(l);
    // An empty line closes each page, even when the run has no page headings.
    Linha(QString());
    m_estado.pagina.Limpa();
}

void ExportaTexto::Fim() {
    FechaArquivo(m_arquivo, m_estado);
}

// Word ---------------------------------------------------------------------------------------

ExportaWord::ExportaWord(EstadoSaida& estado) : ExportadorRelatorio(estado) {}
ExportaWord::~ExportaWord() = default;

// Opens no file: the destination is first handed over in Fim, when the document holds all its
// pages.
void ExportaWord::Inicio() {
    m_estado.destino = Padrao(m_estado.destino, Exporta::Word);
    m_estado.pastaDestino = QFileInfo(m_estado.destino).absolutePath() + u'/';
    m_fonteWord = m_estado.saida ? m_estado.saida->fonte : FonteGrafica();
    // Rows of the Word page: one line of the run's base font.
    QImage tela(1, 1, QImage::Format_RGB32);
    tela.setDotsPerMeterX(3780);
    tela.setDotsPerMeterY(3780);
    m_estado.alturaLinhaTw = QFontMetricsF(m_fonteWord, &tela).height() * 15.0;
}

void ExportaWord::Pagina() {
    // The document is created at the first page. Each later page puts its break in front of
    // itself, so no empty page follows the last one.
    if (!m_doc) {
        m_doc = std::make_unique<platform::DocumentoDocx>();
        m_doc->DefinePagina(m_estado.papel.larguraMm, m_estado.papel.alturaMm,
                            m_estado.papel.orientacao == 2);
    } else {
        m_doc->QuebraPagina();
    }
    m_temPagina = true;
    m_estado.itens.clear();
}

void ExportaWord::GravaPagina(bool) {
    // The collected items become paragraphs here and are cleared afterwards, otherwise they would
    // appear again on the next page. The line height goes over in mm.
    if (m_doc)
        LayoutLinhas::ParagrafosWord(m_estado.itens, m_fonteWord, m_estado.alturaLinhaTw / kTwipsPorMm, *m_doc);
    m_estado.itens.clear();
}

void ExportaWord::Fim() {
    // A run that never began a page has no document and writes no file, and a cancelled one leaves
    // the destination as it was.
    if (!m_doc || m_estado.cancelada)
        return;
    QString erro;
    if (!m_doc->Grava(m_estado.destino, &erro))
        m_estado.Falha(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                           .arg(QDir::toNativeSeparators(m_estado.destino), erro));
    else
        m_estado.Exportado(m_estado.destino);
}

// Pictures -----------------------------------------------------------------------------------

ExportaImagens::ExportaImagens(EstadoSaida& estado)
    : ExportadorRelatorio(estado), m_paginas(std::make_unique<platform::ArquivosAoLado>()) {}
ExportaImagens::~ExportaImagens() = default;

void ExportaImagens::Inicio() {
    m_estado.destino = Padrao(m_estado.destino, m_estado.exporta);
    m_estado.pastaDestino = QFileInfo(m_estado.destino).absolutePath() + u'/';
    if (m_estado.modoTexto)
        DefineGradeTexto(m_estado, false);
}

void ExportaImagens::Pagina() {
    if (m_estado.modoTexto)
        m_estado.pagina.Limpa();
}

void ExportaImagens::GravaPagina(bool) {
    // Only a picture surface has an image to save; on any other surface the page is passed over
    // without an error.
    auto* figura = dynamic_cast<SuperficieImagem*>(m_estado.saida);
    if (!figura)
        return;
    // The character rows exist only in the grid until now, so they must be drawn before the
    // picture is copied.
    if (m_estado.modoTexto)
        m_estado.DesenhaLinhasTexto();
    // The page with a margin of 260 twips at the left and 360 at the top.
    const QImage& pagina = figura->Imagem();
    // At 15 twips a pixel these are 17 and 24 pixels. The new image grows by them, so the page
    // keeps its full size and nothing is cut at the right or the bottom.
    const int margemX = int(ArredondaPar(260 / figura->TwipsPorPixelX()));
    const int margemY = int(ArredondaPar(360 / figura->TwipsPorPixelY()));
    QImage imagem(pagina.width() + margemX, pagina.height() + margemY, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter p(&imagem);
        p.drawImage(margemX, margemY, pagina);
    }
    // The file carries the number shown on the page, nrMostrar, not the page's position in the
    // run, nrPg.
    const QString arquivo = ArquivoDaPagina(m_estado.destino, m_estado.nrMostrar);
    // Comes after the copy into imagem and before the error test, so the surface is cleared even
    // when the run has already failed.
    figura->Limpa();
    // After a failure Fim discards every page, so encoding more of them would be wasted work.
    if (!m_estado.erro.isEmpty())
        return;
    QByteArray dados;
    // GIF goes through the platform's own encoder because Qt's picture writers do not write that
    // format.
    if (m_estado.exporta == Exporta::Gif) {
        platform::GravaGif::Opcoes opcoes;
        opcoes.transparente = true;
        dados = platform::GravaGif::Codifica(imagem, opcoes);
    } else if (const QString erro = CodificaImagem(imagem, arquivo, m_estado.exporta == Exporta::Jpeg ? "JPG" : "BMP", &dados);
               !erro.isEmpty()) {
        m_estado.Falha(erro);
        return;
    }
    // Each page waits beside its name; the pages take their names together at the end.
    platform::ArquivoAoLado* arquivoDaPagina = m_paginas->Novo(arquivo);
    if (!arquivoDaPagina->Escreve(dados))
        m_estado.Falha(arquivoDaPagina->Erro().isEmpty() ? m_paginas->Erro() : arquivoDaPagina->Erro());
    // The name counts as exported only in Fim, once all the pages have been put in place.
    m_nomes << arquivo;
}

// All pages or none: an earlier file of a page's name is replaced only when every page is whole.
void ExportaImagens::Fim() {
    if (!m_estado.erro.isEmpty() || m_estado.cancelada) {
        m_paginas->Descarta();
        return;
    }
    if (!m_paginas->Conclui()) {
        m_estado.Falha(m_paginas->Erro());
        return;
    }
    for (const QString& nome : m_nomes)
        m_estado.Exportado(nome);
}

// Text mode on the preview and on the printer -------------------------------------------------

void PreviewTexto::Inicio() {
    // The true asks for the fixed row of 235 twips, about 4.15 mm, the same line LinhaTextoMm
    // gives when nothing is exported; with another height the bodies' rows would not match the
    // grid's.
    DefineGradeTexto(m_estado, true);
}

void PreviewTexto::Pagina() {
    m_estado.pagina.Limpa();
}

void PreviewTexto::GravaPagina(bool) {
    m_estado.DesenhaLinhasTexto();
}

ImpressoraTexto::ImpressoraTexto(EstadoSaida& estado, SaidaRelatorio::CriaFila fila)
    : ExportadorRelatorio(estado), m_fila(std::move(fila)) {}

void ImpressoraTexto::Inicio() {
    DefineGradeTexto(m_estado, true);
}

void ImpressoraTexto::Pagina() {
    m_estado.pagina.Limpa();
}

// Sends one page of character rows to the queue. With semControlePg only the trimmed rows go out;
// otherwise the list is filled with empty rows up to MaxLinhas, so that each page takes the same
// number of lines.
void ImpressoraTexto::GravaPagina(bool semControlePg) {
    QStringList linhas = semControlePg ? m_estado.pagina.LinhasAparadas() : m_estado.pagina.Linhas();
    if (!semControlePg)
        while (linhas.size() < m_estado.pagina.MaxLinhas())
            linhas << QString();
    QString impressora;
    if (auto* i = dynamic_cast<SuperficieImpressora*>(m_estado.saida))
        impressora = i->Impressora().printerName();
    try {
        // The queue comes from m_fila when one was given, else from CUPS. The ImprimeTexto lives
        // for this page only and is ended below, so every page is sent as it is finished.
        ImprimeTexto texto(m_fila ? m_fila() : platform::FilaCups(), impressora, core::gNomeAplicacao);
        // The length follows the rows really sent, so trimmed pages are declared shorter.
        texto.setMaxLinhas(int(linhas.size()));
        texto.setLargLinha(m_estado.pagina.LargLinha());
        for (const QString& l : linhas)
            texto.Imprime(core::SemBrancosFinais(l) + QStringLiteral("\r\n"));
        texto.EndDoc();
    } catch (const ErroImpressao& erro) {
        // A printing error becomes the run's message instead of leaving this method, and the grid
        // below is still cleared for the next page.
        m_estado.Falha(erro.descricao());
    }
    m_estado.pagina.Limpa();
}

} // namespace zov::output
