#include "core/base/Cp1252.h"

#include <array>

namespace zov::core {

namespace {

// Characters of the bytes 0x80 to 0x9F; the others equal their byte.
constexpr std::array<char16_t, 32> kBloco80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t Cp1252::Caractere(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kBloco80[byte - 0x80];
    return byte;
}

char Cp1252::Byte(char32_t caractere) {
    if (caractere < 0x80 || (caractere >= 0xA0 && caractere <= 0xFF)) return static_cast<char>(caractere);
    for (std::size_t i = 0; i < kBloco80.size(); ++i) {
        if (kBloco80[i] == caractere) return static_cast<char>(0x80 + i);
    }
    return '?';
}

QByteArray Cp1252::Codifica(const QString& texto) {
    // Written in place: the court's and the exports' files are megabytes of text.
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    char* saida = bytes.data();
    const QChar* c = texto.constData();
    const QChar* const fim = c + texto.size();
    while (c < fim) {
        // A character beyond the BMP (a surrogate pair) is one character the page lacks; a lone
        // surrogate is none it has either.
        if (c->isHighSurrogate() && c + 1 < fim && c[1].isLowSurrogate()) {
            *saida++ = '?';
            c += 2;
            continue;
        }
        *saida++ = Byte(c->unicode());
        ++c;
    }
    bytes.truncate(saida - bytes.data());
    return bytes;
}

QString Cp1252::Decodifica(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (const char byte : bytes)
        texto.append(QChar(Caractere(static_cast<unsigned char>(byte))));
    return texto;
}

} // namespace zov::core
