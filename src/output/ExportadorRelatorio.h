#pragma once

#include "output/EstadoSaida.h"
#include "output/SaidaRelatorio.h"

#include <QDateTime>

#include <memory>

namespace zov::platform {
class ArquivoAoLado;
class ArquivosAoLado;
class DocumentoDocx;
}

namespace zov::output {

class ImprimeTexto;

// What one destination does at the report commands. The item placement has already written the
// page (drawn it, typed it into the character page or kept its items); the exporter turns the
// page into its file or job.
class ExportadorRelatorio {
public:
    explicit ExportadorRelatorio(EstadoSaida& estado) : m_estado(estado) {}
    virtual ~ExportadorRelatorio() = default;
    virtual void Inicio() {}
    virtual void Pagina() {}
    virtual void GravaPagina(bool /*semControlePg*/) {}
    virtual void Fim() {}

    // The exporter of a run, or nullptr when the commands have nothing to do (graphic printing
    // and the graphic preview, which the page frame drives itself).
    static std::unique_ptr<ExportadorRelatorio> Para(EstadoSaida& estado,
                                                     const SaidaRelatorio::CriaFila& fila);

protected:
    EstadoSaida& m_estado;
};

// HTML: positioned elements per page (graphic) or tables of text rows (text mode).
class ExportaHtml : public ExportadorRelatorio {
public:
    using ExportadorRelatorio::ExportadorRelatorio;
    ~ExportaHtml() override;
    void Inicio() override;
    void Pagina() override;
    void GravaPagina(bool semControlePg) override;
    void Fim() override;
    // One positioned element: its style tags (font tag and B/I/U/S) and its <div>.
    void Elemento(const QString& tags, const QString& div);

private:
    void Linha(const QString& texto);
    std::unique_ptr<platform::ArquivoAoLado> m_arquivo;
    QString m_tagsAbertas;
    QString m_fechaTags;
};

// Plain text: the character page of each page, with the "**" headers.
class ExportaTexto : public ExportadorRelatorio {
public:
    using ExportadorRelatorio::ExportadorRelatorio;
    ~ExportaTexto() override;
    void Inicio() override;
    void Pagina() override;
    void GravaPagina(bool semControlePg) override;
    void Fim() override;

private:
    void Linha(const QString& texto);
    std::unique_ptr<platform::ArquivoAoLado> m_arquivo;
    QDateTime m_emissao; // the file's issue time, the same on every page heading
};

// Word document: each page's items typed as paragraphs with tab stops.
class ExportaWord : public ExportadorRelatorio {
public:
    explicit ExportaWord(EstadoSaida& estado);
    ~ExportaWord() override;
    void Inicio() override;
    void Pagina() override;
    void GravaPagina(bool semControlePg) override;
    void Fim() override;

private:
    std::unique_ptr<platform::DocumentoDocx> m_doc;
    QFont m_fonteWord;
    bool m_temPagina = false;
};

// One picture file per page: JPEG, GIF (white transparent) or BMP; all pages or none (each
// written beside its name, every one renamed into place at the end).
class ExportaImagens : public ExportadorRelatorio {
public:
    explicit ExportaImagens(EstadoSaida& estado);
    ~ExportaImagens() override;
    void Inicio() override;
    void Pagina() override;
    void GravaPagina(bool semControlePg) override;
    void Fim() override;

private:
    std::unique_ptr<platform::ArquivosAoLado> m_paginas;
    QStringList m_nomes;
};

// Text mode on the preview: the character page drawn on the page picture.
class PreviewTexto : public ExportadorRelatorio {
public:
    using ExportadorRelatorio::ExportadorRelatorio;
    void Inicio() override;
    void Pagina() override;
    void GravaPagina(bool semControlePg) override;
};

// Text mode on the printer: one raw job per page through the raw text printer.
class ImpressoraTexto : public ExportadorRelatorio {
public:
    ImpressoraTexto(EstadoSaida& estado, SaidaRelatorio::CriaFila fila);
    void Inicio() override;
    void Pagina() override;
    void GravaPagina(bool semControlePg) override;

private:
    SaidaRelatorio::CriaFila m_fila;
};

// The file of page n of a picture export: n inserted before the extension of the file name (the
// folder is never touched), or appended when the name has none.
QString ArquivoDaPagina(const QString& destino, int pagina);

// Writes a picture file whole (beside its name, then put in place) in Qt's format formato ("JPG"
// at quality 90, "BMP", "PNG"): an empty text, or the sentence that says why it failed.
QString GravaImagem(const QImage& imagem, const QString& arquivo, const char* formato);

// The twips per row and per character and the page's rows and columns of the character grid.
void DefineGradeTexto(EstadoSaida& estado, bool linhaFixa);

} // namespace zov::output
