/*
 * Folds text one UTF-16 unit at a time, so the result keeps the length and positions of the input.
 */
#include "shell/popups/Acentos.h"

namespace zov::shell {

namespace {

QChar Dobrado(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0xC0 || u > 0xFC) return c;
    // Capitals here lie 0x20 below their small letters: Á (0xC1) becomes 0xE1 and folds to a. Ñ
    // becomes 0xF1, fits no range and is returned as it came.
    const char16_t minuscula = u >= 0xE0 ? u : static_cast<char16_t>(u + 0x20);
    if (minuscula >= 0xE0 && minuscula <= 0xE4) return QLatin1Char('a');
    if (minuscula == 0xE7) return QLatin1Char('c');
    if (minuscula >= 0xE8 && minuscula <= 0xEB) return QLatin1Char('e');
    if (minuscula >= 0xEC && minuscula <= 0xEF) return QLatin1Char('i');
    if (minuscula >= 0xF2 && minuscula <= 0xF6) return QLatin1Char('o');
    if (minuscula >= 0xF9 && minuscula <= 0xFC) return QLatin1Char('u');
    return c;
}

} // namespace

QString DobraAcentos(const QString& texto) {
    QString dobrado = texto;
    for (QChar& c : dobrado)
        c = Dobrado(c);
    return dobrado;
}

} // namespace zov::shell
