#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zov::output {

// The character page of the text mode and of the text export: rows of a fixed width into which
// items are typed at their column. Rows and columns are 1-based.
class PaginaCaracteres {
public:
    // alargavel: a row may grow past largLinha, so that nothing typed on it is cut (the text
    // export: a file's row has no paper edge); a printer's row cannot (text print and its preview).
    void Define(int maxLinhas, int largLinha, bool alargavel = false);
    void Limpa();
    // Types the text's characters from (linha, coluna), both clamped to 1; its leading and trailing
    // blanks type nothing, and a run of two blanks or more inside it is a gap between two parts that
    // may close up. Texts never stand on or right next to each other: every part keeps at least one
    // blank from its neighbours. Where they would meet, the earlier part moves left into the blanks
    // before it (each gap kept one blank wide), and where no blank is left the later one moves
    // right. A row whose parts do not fit LargLinha closes up its blanks the same way (the same text
    // typed again at its place stays). What still runs past LargLinha is cut on a printer's row; a
    // row that may grow keeps its parts at their own columns instead, moved right only past each
    // other, and grows to its last one. A row beyond MaxLinhas is dropped.
    void Escreve(int linha, int coluna, const QString& textoComBrancos);
    // Types a rule of n underscores from (linha, coluna). A rule drawn between two lines of a page
    // may fall on a row of text: where it would cross a text, the text wins whichever comes first
    // and the rule is left out, so that no title, date or row is covered or cut up by underscores.
    // A rule beside a text (a signature line after its label) stays, and the texts of its row keep
    // their columns apart from moving right past each other.
    void EscreveRegua(int linha, int coluna, int n);

    int MaxLinhas() const { return m_maxLinhas; }
    int LargLinha() const { return m_largLinha; }
    // The rows written so far (row 1 first), each padded to LargLinha (a row grown past it is
    // longer).
    const QStringList& Linhas() const { return m_linhas; }
    // The rows right-trimmed, up to the last non-empty one.
    QStringList LinhasAparadas() const;

private:
    struct Trecho {
        int inicio, fim; // 0-based columns, both inside
        bool Cruza(int de, int ate) const { return inicio <= ate && de <= fim; }
    };
    // A part of a typed text: its own column (0-based), its characters, the text it belongs to (the
    // row's texts counted as typed) and that text's first column.
    struct Parte {
        int coluna;
        QString texto;
        int grupo;
        int inicioGrupo;
    };
    // The row's index, the row made on first use; -1 beyond MaxLinhas.
    int Linha(int linha);
    // Lays the parts of row i out again and writes the row with its rules.
    void RefazLinha(int i);
    // Row i: its texts with its rules typed over the blanks.
    void DesenhaReguas(int i);
    // The parts' columns: each kept apart from the next by a blank; with `largura` > 0 the last one
    // ends inside it and the parts move left to make room; `puxa` moves a part left rather than the
    // next one right where two meet. A text moves left whole, its own gaps kept, while the blanks
    // before it give the room; only where they do not are the gaps inside texts closed too.
    std::vector<int> Colunas(const std::vector<Parte>& partes, int largura, bool puxa) const;

    int m_maxLinhas = 0;
    int m_largLinha = 0;
    bool m_alargavel = false;
    QStringList m_linhas;
    QStringList m_textos;                      // per row: the texts alone, without the rules
    std::vector<std::vector<Trecho>> m_reguas; // per row: the rules that cross no text
    std::vector<std::vector<Parte>> m_partes;  // per row: the parts typed, by their text's column
    std::vector<std::vector<std::pair<int, QString>>> m_digitados; // per row: the texts typed, at their column
};

} // namespace zov::output
