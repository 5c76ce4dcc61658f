/*
 * Builds the document body as one growing string of WordprocessingML, then wraps it with the page
 * settings and zips it with two fixed parts into a .docx. m_aberto tells whether the last
 * paragraph in m_corpo still lacks its closing tag, and each method that adds content keeps that
 * state right. The page size is read only in Grava, so DefinePagina may come at any time before
 * it. Grava works on a copy of the body, so content can still be added and the document written
 * again.
 */
#include "platform/saida/DocumentoDocx.h"

#include "engine/motivo/MotivoDoSistema.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QFile>

#include <zip.h>

#include <cmath>

namespace zov::platform {

namespace {

// Word measures positions in twips, 1440 to the inch of 25.4 mm: 210 mm gives 11906 and 297 mm
// gives 16838.
constexpr double kTwipsPorMm = 1440.0 / 25.4;

QString Xml(const QString& t) {
    // The quotation mark is escaped along with <, > and &, so the same function serves element
    // text and the font name inside an attribute.
    QString r = t.toHtmlEscaped();
    return r;
}

QString Propriedades(const EstiloDocx& e) {
    QString p = QStringLiteral("<w:rPr><w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:cs=\"%1\"/>")
                    .arg(Xml(e.familia));
    if (e.negrito) p += QStringLiteral("<w:b/>");
    if (e.italico) p += QStringLiteral("<w:i/>");
    if (e.riscado) p += QStringLiteral("<w:strike/>");
    if (e.sublinhado) p += QStringLiteral("<w:u w:val=\"single\"/>");
    // QColor::name() gives "#rrggbb" and the attribute wants the digits alone: pure red becomes
    // "FF0000".
    p += QStringLiteral("<w:color w:val=\"%1\"/>").arg(e.cor.name().mid(1).toUpper());
    // w:sz counts half points, so 8.25 pt is 16.5 and rounds to 17. The floor of 2 keeps the text
    // at 1 pt or more.
    const int meiosPontos = std::max(2, int(std::lround(e.pontos * 2)));
    p += QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/></w:rPr>").arg(meiosPontos);
    return p;
}

// The package has to declare the type of its parts. The Override gives the main document its own
// type in place of the general one for .xml.
const char* kTipos =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

// A reader finds the main part through this relationship, so Target must match the entry name used
// in GravaZip.
const char* kRelacoes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

// The cause of a failure of libzip: the system's, in Portuguese, when it met one (a full disk, a
// folder without permission); else that the document could not be packed.
QString CausaZip(const zip_error_t* e) {
    if (zip_error_system_type(e) == ZIP_ET_SYS && zip_error_code_system(e) != 0)
        return engine::MotivoDoErrno(zip_error_code_system(e));
    return QStringLiteral("o documento não pôde ser compactado (erro %1 da biblioteca de compactação)")
        .arg(zip_error_code_zip(e));
}

bool Acrescenta(zip_t* z, const char* nome, const QByteArray& dados) {
    // libzip keeps the buffer until zip_close: hand it a copy it frees itself.
    void* copia = malloc(size_t(dados.size()));
    if (!copia)
        return false;
    memcpy(copia, dados.constData(), size_t(dados.size()));
    // The final 1 hands the copy over to the source, which frees it from here on.
    zip_source_t* fonte = zip_source_buffer(z, copia, zip_uint64_t(dados.size()), 1);
    if (!fonte) {
        // No source was made, so the copy still belongs to this function.
        free(copia);
        return false;
    }
    if (zip_file_add(z, nome, fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        // zip_file_add takes the source over only when it succeeds. After a failure it is released
        // here, and the copy goes with it.
        zip_source_free(fonte);
        return false;
    }
    return true;
}

// The three parts of the document zipped into the file's temporary; a failure is kept in it.
void GravaZip(ArquivoAoLado& arquivo, const QByteArray& documento) {
    int codigo = 0;
    // ZIP_TRUNCATE drops anything the temporary already holds, so the archive starts empty.
    zip_t* z = zip_open(QFile::encodeName(arquivo.Temporario()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) {
        // There is no archive to ask for its error, so one is built from the code zip_open
        // returned.
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        arquivo.Falha(CausaZip(&e));
        zip_error_fini(&e);
        return;
    }
    const bool ok = Acrescenta(z, "[Content_Types].xml", kTipos) && Acrescenta(z, "_rels/.rels", kRelacoes) &&
                    Acrescenta(z, "word/document.xml", documento);
    // zip_close releases the archive only on success. After a failure z is still ours: its error
    // must be read before zip_discard frees it. If a part could not be added, zip_close is not
    // called and nothing is written.
    if (!ok || zip_close(z) < 0) {
        arquivo.Falha(CausaZip(zip_get_error(z)));
        zip_discard(z);
    }
}

} // namespace

// The orientation does not swap the sides: both go out as given, so a landscape A4 page is 297 by
// 210 with paisagem true.
void DocumentoDocx::DefinePagina(double larguraMm, double alturaMm, bool paisagem) {
    m_largura = larguraMm;
    m_altura = alturaMm;
    m_paisagem = paisagem;
}

// Does nothing when no paragraph is open, so callers need not check first.
void DocumentoDocx::FechaParagrafo() {
    if (m_aberto)
        m_corpo += QStringLiteral("</w:p>");
    m_aberto = false;
}

// Closes the previous paragraph itself. estiloMarca formats the paragraph mark, which sets the
// line height of a paragraph that gets no text. Positions become twips, so a tab at 25.4 mm is
// written as 1440.
void DocumentoDocx::Paragrafo(const QList<double>& tabsMm, const EstiloDocx& estiloMarca) {
    FechaParagrafo();
    m_corpo += QStringLiteral("<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/>");
    if (!tabsMm.isEmpty()) {
        m_corpo += QStringLiteral("<w:tabs>");
        for (double t : tabsMm)
            m_corpo += QStringLiteral("<w:tab w:val=\"left\" w:pos=\"%1\"/>")
                           .arg(std::lround(t * kTwipsPorMm));
        m_corpo += QStringLiteral("</w:tabs>");
    }
    m_corpo += Propriedades(estiloMarca) + QStringLiteral("</w:pPr>");
    m_aberto = true;
    ++m_paragrafos;
}

// Text with no open paragraph, at the start or after a page break, opens one without tab stops.
// Without xml:space="preserve" Word would drop the spaces at the ends of the run.
void DocumentoDocx::Texto(const QString& texto, const EstiloDocx& estilo) {
    if (!m_aberto)
        Paragrafo({}, estilo);
    m_corpo += QStringLiteral("<w:r>") + Propriedades(estilo) +
               QStringLiteral("<w:t xml:space=\"preserve\">") + Xml(texto) +
               QStringLiteral("</w:t></w:r>");
}

void DocumentoDocx::Tab(const EstiloDocx& estilo) {
    if (!m_aberto)
        Paragrafo({}, estilo);
    m_corpo += QStringLiteral("<w:r>") + Propriedades(estilo) + QStringLiteral("<w:tab/></w:r>");
}

// Leaves no paragraph open, so the next Texto or Tab starts a new one. The paragraph holding the
// break is not counted in m_paragrafos.
void DocumentoDocx::QuebraPagina() {
    FechaParagrafo();
    m_corpo += QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
}

bool DocumentoDocx::Grava(const QString& caminho, QString* erro) const {
    QString corpo = m_corpo;
    // Closes the open paragraph in the copy only, as m_corpo must stay open for further runs.
    if (m_aberto)
        corpo += QStringLiteral("</w:p>");
    const long w = std::lround(m_largura * kTwipsPorMm);
    const long h = std::lround(m_altura * kTwipsPorMm);
    const QString documento =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                       "<w:body>") +
        corpo +
        QStringLiteral("<w:sectPr><w:pgSz w:w=\"%1\" w:h=\"%2\"%3/>"
                       "<w:pgMar w:top=\"0\" w:right=\"0\" w:bottom=\"0\" w:left=\"0\" "
                       "w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>")
            .arg(w)
            .arg(h)
            .arg(m_paisagem ? QStringLiteral(" w:orient=\"landscape\"") : QString());

    // libzip writes the temporary beside the name (its own work file renamed onto it at
    // zip_close); the document takes the name only once it is whole and on the disk.
    ArquivoAoLado arquivo(caminho);
    if (arquivo.Abre())
        GravaZip(arquivo, documento.toUtf8());
    // If opening or zipping failed, Conclui is skipped and the recorded reason is returned.
    if (arquivo.Falhou() || !arquivo.Conclui()) {
        if (erro)
            *erro = arquivo.Motivo();
        return false;
    }
    return true;
}

} // namespace zov::platform
