/*
 * Splits a text into the stretches to be spell-checked, in one pass from left to right, giving
 * positions in the text rather than copies.
 */
#include "platform/ortografia/PalavrasTexto.h"

namespace zov::platform {

namespace {

bool Juncao(QChar c) { return c == u'\'' || c == u'-' || c == u'\u2019'; }

} // namespace

QList<PalavraTexto> PalavrasTexto(const QString& texto) {
    QList<PalavraTexto> palavras;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        if (!texto[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        const qsizetype inicio = i;
        bool temDigito = false;
        // The first character always takes the first branch, so texto[i - 1] stays inside the run.
        // In "KM-10" the hyphen is followed by a digit, so the run ends there and "KM" is kept.
        while (i < n) {
            if (texto[i].isLetterOrNumber()) {
                temDigito = temDigito || texto[i].isDigit();
                ++i;
            } else if (Juncao(texto[i]) && i + 1 < n && texto[i + 1].isLetter() && texto[i - 1].isLetter()) {
                ++i;
            } else {
                break;
            }
        }
        if (!temDigito) palavras.append({inicio, i - inicio});
    }
    return palavras;
}

} // namespace zov::platform
