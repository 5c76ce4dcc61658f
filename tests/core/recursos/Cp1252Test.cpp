/*
 * Checks the conversion between QString and Windows-1252 bytes in both directions. A table pins
 * single characters to their bytes, a sweep over all 256 bytes shows that decoding loses nothing,
 * and the remaining tests cover mixed text and broken surrogate pairs. Characters without a byte
 * become "?", so only text that fits the code page survives the round trip.
 */
#include "core/base/Cp1252.h"

#include <gtest/gtest.h>

using zov::core::Cp1252;

namespace {

// U+0080 expects "?" because byte 0x80 already belongs to the euro sign, whereas U+0081 keeps byte
// 0x81, which the code page leaves unassigned.
struct CasoCaractere {
    char32_t caractere;
    unsigned char byte;
};

class Cp1252Caractere : public testing::TestWithParam<CasoCaractere> {};

TEST_P(Cp1252Caractere, CodificaParaOByteDaPaginaDeCodigo) {
    const auto [caractere, byte] = GetParam();
    // A code point beyond the BMP becomes two UTF-16 units here, yet one byte is still expected.
    const QString texto = QString::fromUcs4(&caractere, 1);
    EXPECT_EQ(Cp1252::Codifica(texto), QByteArray(1, static_cast<char>(byte)));
}

// The 0x80-0x9F block is where Windows-1252 differs from Latin-1; "?" stands for what it lacks.
INSTANTIATE_TEST_SUITE_P(Tabela, Cp1252Caractere,
                         testing::Values(CasoCaractere{U'A', 0x41}, CasoCaractere{U'\u20AC', 0x80},
                                         CasoCaractere{U'\u201A', 0x82}, CasoCaractere{U'\u0192', 0x83},
                                         CasoCaractere{U'\u201C', 0x93}, CasoCaractere{U'\u201D', 0x94},
                                         CasoCaractere{U'\u2013', 0x96}, CasoCaractere{U'\u0178', 0x9F},
                                         CasoCaractere{U'\u0081', 0x81}, CasoCaractere{U'\u00A0', 0xA0},
                                         CasoCaractere{U'\u00E7', 0xE7}, CasoCaractere{U'\u00FF', 0xFF},
                                         CasoCaractere{U'\u0100', '?'}, CasoCaractere{U'\u4E2D', '?'},
                                         CasoCaractere{U'\u0080', '?'}, CasoCaractere{U'\U0001F600', '?'}));

TEST(Cp1252, TodoByteVoltaIgual) {
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(static_cast<char>(b));
    // Bytes without an assigned character must decode to something distinct too: if two bytes gave
    // the same character, encoding could not bring both back.
    const QString texto = Cp1252::Decodifica(todos);
    EXPECT_EQ(texto.size(), 256);
    EXPECT_EQ(Cp1252::Codifica(texto), todos);
}

TEST(Cp1252, TextoMistoIdaEVolta) {
    const QString texto = QStringLiteral("Preço: \u20AC 10 \u201Cação\u201D \u2026 fim");
    const QByteArray bytes = Cp1252::Codifica(texto);
    // One byte per UTF-16 unit holds here because the text has no surrogate pairs.
    EXPECT_EQ(bytes.size(), texto.size());
    EXPECT_EQ(Cp1252::Decodifica(bytes), texto);
}

// A character beyond the BMP (two UTF-16 units) and a lone half of a pair each become one "?",
// and the characters around them keep their place.
TEST(Cp1252, ParesESubstitutosSozinhosSaoUmaInterrogacaoCada) {
    struct Caso {
        QString texto;
        QByteArray bytes;
    };
    // A high half at the very end must not make the encoder look past the text. In the fifth case
    // the halves stand in the wrong order, so they form no pair and give two marks.
    const Caso casos[] = {
        {QStringLiteral("a\U0001F600b"), "a?b"},
        {QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b"), "a?b"},
        {QStringLiteral("a") + QChar(0xDE00) + QStringLiteral("b"), "a?b"},
        {QStringLiteral("a") + QChar(0xD83D), "a?"},
        {QString(QChar(0xDE00)) + QChar(0xD83D) + QStringLiteral("\u00E7"), "??\xE7"},
        {QString(), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Cp1252::Codifica(c.texto), c.bytes) << c.texto.toStdString();
}

} // namespace
