#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zov::output {

// The character page of the text mode and of the text export: rows of a fixed width into which
// items are typed at their column. Rows and columns are 1-based.
class PaginaCaracteres {
public:
    void Define(int maxLinhas, int largLinha);
    void Limpa();
    // Types the text's characters from (linha, coluna), both clamped to 1; its leading and trailing
    // blanks type nothing. Where its characters would fall on or right after an earlier text of the
    // row, that text moves left into the blanks before it, and what room is still missing the new
    // text takes by moving right past it, one blank between (the same text typed again at its
    // place stays). A text that would run past LargLinha makes room by moving the row's texts
    // before it left into the blanks between them (each gap kept one blank wide), then the row is
    // cut at LargLinha. A row beyond MaxLinhas is dropped.
    void Escreve(int linha, int coluna, const QString& textoComBrancos);
    // Types a rule of n underscores from (linha, coluna). A rule drawn between two lines of a page
    // may fall on a row of text: where it would cross a text, the text wins whichever comes first
    // and the rule is left out, so that no title, date or row is covered or cut up by underscores.
    // A rule beside a text (a signature line after its label) stays.
    void EscreveRegua(int linha, int coluna, int n);

    int MaxLinhas() const { return m_maxLinhas; }
    int LargLinha() const { return m_largLinha; }
    // The rows written so far (row 1 first), each padded to LargLinha.
    const QStringList& Linhas() const { return m_linhas; }
    // The rows right-trimmed, up to the last non-empty one.
    QStringList LinhasAparadas() const;

private:
    struct Trecho {
        int inicio, fim; // 0-based columns, both inside
        bool Cruza(int de, int ate) const { return inicio <= ate && de <= fim; }
    };
    // The row's index, the row made on first use; -1 beyond MaxLinhas.
    int Linha(int linha);
    // The rules of row i typed again over its text.
    void RefazLinha(int i);
    int TextoTocado(int i, int coluna, const QString& texto) const;
    bool MesmoTexto(int i, const Trecho& t, const Trecho& novo, const QString& texto) const;
    int PassaDosTextos(int i, int coluna, const QString& texto) const;
    int FechaBrancos(int i, int de, int ate, int falta);

    int m_maxLinhas = 0;
    int m_largLinha = 0;
    QStringList m_linhas;
    QStringList m_textos;                      // per row: the texts alone, without the rules
    std::vector<std::vector<Trecho>> m_reguas; // per row: the rules that cross no text
    std::vector<std::vector<Trecho>> m_trechos; // per row: where its texts stand, blanks around them left out
};

} // namespace zov::output
