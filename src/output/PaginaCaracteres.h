#pragma once

#include <QString>
#include <QStringList>

namespace zov::output {

// The character page of the text mode and of the text export: rows of a fixed width into which
// items are typed at their column, overwriting what stands there. Rows and columns are 1-based.
class PaginaCaracteres {
public:
    void Define(int maxLinhas, int largLinha);
    void Limpa();
    // Types texto from (linha, coluna); both clamped to 1, the row cut at LargLinha. A row beyond
    // MaxLinhas is dropped.
    void Escreve(int linha, int coluna, const QString& texto);

    int MaxLinhas() const { return m_maxLinhas; }
    int LargLinha() const { return m_largLinha; }
    // The rows written so far (row 1 first), each padded to LargLinha.
    const QStringList& Linhas() const { return m_linhas; }
    // The rows right-trimmed, up to the last non-empty one.
    QStringList LinhasAparadas() const;

private:
    int m_maxLinhas = 0;
    int m_largLinha = 0;
    QStringList m_linhas;
};

} // namespace zov::output
