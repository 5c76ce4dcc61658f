#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace zov::platform {

// Character style of a run of text in a Word document.
struct EstiloDocx {
    QString familia = QStringLiteral("Liberation Sans");
    double pontos = 8.25;
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    bool riscado = false;
    QColor cor = Qt::black;
};

// A Word document (Office Open XML, .docx) written by our own code: paragraphs with left tab
// stops, runs of styled text, page breaks, and one page size with zero margins. Enough for the
// report export, which types each text row as a paragraph.
class DocumentoDocx {
public:
    // Page size in mm and orientation; margins are 0.
    void DefinePagina(double larguraMm, double alturaMm, bool paisagem);
    // Starts a paragraph with left tab stops at the given positions (mm from the left edge).
    void Paragrafo(const QList<double>& tabsMm, const EstiloDocx& estiloMarca);
    void Texto(const QString& texto, const EstiloDocx& estilo);
    void Tab(const EstiloDocx& estilo);
    // A page break in a paragraph of its own.
    void QuebraPagina();
    // Writes the document; false with the reason in erro when the file cannot be written.
    bool Grava(const QString& caminho, QString* erro) const;

    int Paragrafos() const { return m_paragrafos; }

private:
    void FechaParagrafo();
    QString m_corpo;
    bool m_aberto = false;
    int m_paragrafos = 0;
    double m_largura = 210, m_altura = 297;
    bool m_paisagem = false;
};

} // namespace zov::platform
