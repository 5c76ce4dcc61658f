#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace zov::output {

// The hidden multi-line box into which a report puts a memo text to have it broken into lines as a
// word-wrapping edit box of the same width and font would break it (long words are cut).
class MemoFixo {
public:
    void DefineLargura(double twips) { m_largura = twips; Quebra(); }
    void DefineFonte(const QFont& fonte) { m_fonte = fonte; Quebra(); }
    // Trailing blanks and line breaks are dropped.
    void DefineTexto(const QString& texto);
    QString Texto() const { return m_texto; }

    // The number of lines minus 1 (0 for an empty text).
    int ContaLinhasMemo() const;
    // Line i (0-based), at most 1056 characters; a line beginning with a blank followed by a
    // non-blank loses its leading blanks.
    QString ExtraiLinhaMemo(int linha) const;

private:
    void Quebra();
    double m_largura = 7500; // twips
    QFont m_fonte;
    QString m_texto;
    QStringList m_linhas;
};

} // namespace zov::output
