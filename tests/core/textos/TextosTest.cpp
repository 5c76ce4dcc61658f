/*
 * Pins down the text helpers with literal inputs and results: cutting tokens off a list,
 * replacing, removing, padding, counting and searching. ExtraiToken changes the list it is given,
 * so its checks depend on their order, while the other helpers are checked by their return value
 * alone. Positions count from 1, and 0 means not found.
 */
#include "core/base/Textos.h"
#include "core/base/Separadores.h"

#include <gtest/gtest.h>

using namespace zov::core;

TEST(ExtraiToken, PercorreListaAteEsvaziar) {
    QString lista = QStringLiteral("A,B");
    EXPECT_EQ(ExtraiToken(lista, QStringLiteral(",")), QStringLiteral("A"));
    EXPECT_EQ(lista, QStringLiteral("B"));
    // The last item has no separator after it, so the whole rest is the token and the list ends up
    // empty. One more call then gives an empty string, so a loop can stop on isEmpty().
    EXPECT_EQ(ExtraiToken(lista, QStringLiteral(",")), QStringLiteral("B"));
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_EQ(ExtraiToken(lista, QStringLiteral(",")), QString());

    QString longa = QStringLiteral("um||dois");
    EXPECT_EQ(ExtraiToken(longa, QStringLiteral("||")), QStringLiteral("um"));
    EXPECT_EQ(longa, QStringLiteral("dois"));

    // With an empty separator there is nowhere to cut, and the whole text comes out as one token.
    QString semSeparador = QStringLiteral("abc");
    EXPECT_EQ(ExtraiToken(semSeparador, QString()), QStringLiteral("abc"));
    EXPECT_TRUE(semSeparador.isEmpty());
}

struct CasoSubstitui {
    const char* texto;
    const char* procura;
    const char* troca;
    // True maps the characters of procura one by one to those of troca; false replaces procura as
    // a whole.
    bool traduz;
    const char* esperado;
};

TEST(Substitui, Tabela) {
    const CasoSubstitui casos[] = {
        {"abc", "ab", "bc", true, "ccc"},    // a becomes b, then every b (the new one too) becomes c
        {"abc", "abc", "x", true, "x"},      // characters beyond the end of troca are removed
        {"aBA", "a", "z", true, "zBA"},      // translation keeps case
        {"xXax", "x", "y", false, "yyay"},   // substring mode ignores case
        {"aaa", "a", "aa", false, "aaaaaa"}, // the inserted text is not searched again
        {"Teste", "TE", "", false, "s"},     {"abc", "", "z", false, "abc"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Substitui(c.texto, c.procura, c.troca, c.traduz), QString::fromUtf8(c.esperado))
            << c.texto << " / " << c.procura;
}

struct CasoRemove {
    const char* texto;
    const char* procura;
    bool porCaracter;
    const char* esperado;
};

// Unlike Substitui, the search here respects case: "ABab" without "ab" leaves "AB". With
// porCaracter each character of procura is removed by itself, wherever it stands.
TEST(RemoveCaracteres, Tabela) {
    const CasoRemove casos[] = {
        {"aabb", "ab", false, ""}, // the pieces left join into a new "ab"
        {"ABab", "ab", false, "AB"}, {"12.345-6", ".-", true, "123456"},
        {"abc", "", false, "abc"},   {"abc", "", true, "abc"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RemoveCaracteres(c.texto, c.procura, c.porCaracter), QString::fromUtf8(c.esperado))
            << c.texto << " / " << c.procura;
}

TEST(Alinha, EsquerdaEDireita) {
    // The text of 2.5 below takes its comma from this setting, so it must come first.
    DefineSepDecimal(QStringLiteral(","));
    EXPECT_EQ(AlinhaDireita(7, 3, QStringLiteral("0")), QStringLiteral("007"));
    // A value too wide loses its left end: 1234 in 3 places is 234.
    EXPECT_EQ(AlinhaDireita(1234, 3, QStringLiteral("0")), QStringLiteral("234"));
    EXPECT_EQ(AlinhaDireita(2.5, 5, QStringLiteral(" ")), QStringLiteral("  2,5"));
    // Blanks around the text go before the padding, and the one place left takes the first fill
    // character.
    EXPECT_EQ(AlinhaDireita(QStringLiteral("  x"), 2, QStringLiteral("*#")), QStringLiteral("*x"));
    EXPECT_EQ(AlinhaEsquerda(QStringLiteral(" ab"), 4, QStringLiteral("+")), QStringLiteral("ab++"));
    EXPECT_EQ(AlinhaEsquerda(QStringLiteral("abcdef"), 3, QStringLiteral(" ")), QStringLiteral("abc"));
    // An empty fill pads with blanks.
    EXPECT_EQ(AlinhaEsquerda(QStringLiteral("a"), 3, QString()), QStringLiteral("a  "));
    EXPECT_EQ(AlinhaEsquerda(QStringLiteral("a"), 0, QStringLiteral("x")), QString());
}

TEST(Posicoes, ContagemEBusca) {
    // Overlapping matches count: "aa" starts at 1, 2 and 3 of "aaaa".
    EXPECT_EQ(ContaOcorrencias(QStringLiteral("aaaa"), QStringLiteral("aa")), 3);
    EXPECT_EQ(ContaOcorrencias(QStringLiteral("abc"), QString()), 0);
    EXPECT_EQ(PosicaoFinal(QStringLiteral("a.b.c"), QStringLiteral(".")), 4);
    EXPECT_EQ(PosicaoFinal(QStringLiteral("abc"), QStringLiteral("x")), 0);
    // The start position itself is searched, so the "-" at 3 is found.
    EXPECT_EQ(PosicaoCaracteres(3, QStringLiteral("ab-c.d"), QStringLiteral(".-"), true), 3);
    EXPECT_EQ(PosicaoCaracteres(1, QStringLiteral("abc"), QStringLiteral(".-"), true), 0);
    // From 2 on, the match at 1 is passed over and the next starts at 4.
    EXPECT_EQ(PosicaoCaracteres(2, QStringLiteral("abcabc"), QStringLiteral("abc"), false), 4);
    EXPECT_EQ(PosicaoCaracteres(1, QStringLiteral("abcabc"), QStringLiteral("abc"), false), 1);
    EXPECT_EQ(PosicaoCaracteres(9, QStringLiteral("abc"), QStringLiteral("c"), false), 0);
}
