#pragma once

#include <QByteArray>
#include <QString>

namespace zov::core {

// The Windows-1252 code page, in which every file that is defined byte by byte is written
// (the resource file, the audit log, the fixed-width exports).
//
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// characters with the same code, as Windows does, so that any byte sequence survives a round trip.
class Cp1252 {
public:
    // One byte per character. A character the code page lacks (a non-BMP character counts
    // as one) becomes "?". Never fails.
    static QByteArray Codifica(const QString& texto);

    // One character per byte. Never fails.
    static QString Decodifica(const QByteArray& bytes);

    // The byte of one character, or '?' when the code page lacks it.
    static char Byte(char32_t caractere);

    // The character of one byte.
    static char16_t Caractere(unsigned char byte);
};

} // namespace zov::core
