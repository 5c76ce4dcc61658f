/*
 * Checks the reversible scrambling of Embaralha and the fixed-width form that CriptoNome builds
 * for names. Hand-computed values fix the algorithm, sweeps over all 256 codes show which ones
 * come back after a second pass, and unusable keys must throw. The last tests cover the QString
 * form, which works through the code page, and the names that CriptoNome does not return
 * unchanged.
 */
#include "core/base/Cp1252.h"
#include "core/base/Embaralha.h"

#include <gtest/gtest.h>

#include <vector>

using zov::core::ChaveInvalida;
using zov::core::CriptoNome;
using zov::core::Embaralha;

namespace {

// Takes integers so that codes above 127 and zero bytes can be written directly; a string literal
// would end at the zero.
QByteArray Bytes(std::initializer_list<int> codigos) {
    QByteArray bytes;
    for (const int c : codigos)
        bytes.append(static_cast<char>(c));
    return bytes;
}

// The codes that scrambling may produce, which are also the ones that a second pass restores: 31
// to 127 and 159 to 255.
bool Permitido(unsigned char c) {
    return (c >= 31 && c <= 127) || c >= 159;
}

// Values worked out by hand from the fold loop, so that an implementation that merely undoes itself
// does not pass. E.g. "a" (97) with key "K" (75 | 128 = 203): 97 XOR 203 = 170, already allowed.
// "A" (65) with "K": 65 XOR 203 = 138, folded to 10, 10 XOR 203 = 193.
struct CasoConhecido {
    QByteArray texto;
    QByteArray chave;
    QByteArray esperado;
};

class EmbaralhaConhecido : public testing::TestWithParam<CasoConhecido> {};

// The key position matters as well as the code: in "abc 123" the blank under "K" and the "2" under
// "Y" both become 235.
TEST_P(EmbaralhaConhecido, DaOValorCalculado) {
    const auto& caso = GetParam();
    EXPECT_EQ(Embaralha(caso.texto, caso.chave), caso.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, EmbaralhaConhecido,
    testing::Values(CasoConhecido{"abc 123", "KEY", Bytes({170, 167, 186, 235, 244, 235, 248})},
                    CasoConhecido{Bytes({'A', 0xE7, 0xE3, 'o'}), "KEY", Bytes({193, 34, 58, 164})},
                    // key characters 1, 2, ... 6 and then 1 again
                    CasoConhecido{"AAAAAAA", "K3y-9z", Bytes({193, 242, 184, 236, 248, 187, 193})},
                    // 30, 128 and 158 land in the allowed ranges but are not returned
                    CasoConhecido{Bytes({30, 128, 158}), "KEY", Bytes({213, 69, 71})},
                    CasoConhecido{"", "KEY", ""}));

class EmbaralhaChave : public testing::TestWithParam<QByteArray> {};

TEST_P(EmbaralhaChave, DevolveOsCodigosPermitidosESoProduzCodigosPermitidos) {
    const QByteArray chave = GetParam();
    for (int c = 0; c < 256; ++c) {
        // The character at every key position, so that each key character meets each code.
        const QByteArray texto(chave.size(), static_cast<char>(c));
        const QByteArray uma = Embaralha(texto, chave);
        ASSERT_EQ(uma.size(), texto.size());
        for (const char r : uma)
            EXPECT_TRUE(Permitido(static_cast<unsigned char>(r))) << "código " << c;
        // Must hold in both directions. Since the output stays within the permitted codes, a code
        // outside them can never come back.
        const bool volta = Embaralha(uma, chave) == texto;
        EXPECT_EQ(volta, Permitido(static_cast<unsigned char>(c))) << "código " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Chaves, EmbaralhaChave,
                         testing::Values(QByteArray("KEY"), QByteArray("K3y-9z"), QByteArray("zZ0~ \xA0")));

TEST(Embaralha, CodigosLimite) {
    const QByteArray chave("KEY");
    for (const int c : {31, 127, 159, 255}) {
        const QByteArray t = Bytes({c});
        EXPECT_EQ(Embaralha(Embaralha(t, chave), chave), t) << c;
    }
    // 30 XOR 203 = 213 is permitted and returned, but on the way back 213 XOR 203 = 30 is not
    // permitted, so it is folded once more and ends elsewhere.
    for (const int c : {30, 128, 158}) {
        const QByteArray t = Bytes({c});
        EXPECT_NE(Embaralha(Embaralha(t, chave), chave), t) << c;
    }
}

class EmbaralhaChaveRecusada : public testing::TestWithParam<QByteArray> {};

// A key byte that falls in 128 to 159 once 128 is set cannot lead out of the forbidden codes. With
// 128, code 30 becomes 158, folds back to 30 and so on for ever. The letters of "abc" would not
// run into this, so the key itself has to be checked. An empty key has nothing to XOR with.
TEST_P(EmbaralhaChaveRecusada, LancaEmVezDeFicarEmLaco) {
    EXPECT_THROW(Embaralha(QByteArray("abc"), GetParam()), ChaveInvalida);
}

INSTANTIATE_TEST_SUITE_P(Tabela, EmbaralhaChaveRecusada,
                         testing::Values(QByteArray(), Bytes({'A', 0}), Bytes({31}), Bytes({'K', 128}),
                                         Bytes({0x9F}), Bytes({'a', 'b', 0x90})));

TEST(Embaralha, TextoUsaACodigoDePagina) {
    const QString texto = QStringLiteral("Relação de Veículos");
    const QString chave = QStringLiteral("K3y-9z");
    const QString uma = Embaralha(texto, chave);
    // The QString form must match scrambling the code page bytes, not the UTF-16 units.
    EXPECT_EQ(zov::core::Cp1252::Codifica(uma),
              Embaralha(zov::core::Cp1252::Codifica(texto), QByteArray("K3y-9z")));
    EXPECT_EQ(Embaralha(uma, chave), texto);
    EXPECT_THROW(Embaralha(texto, QString()), ChaveInvalida);
}

// The value that comes back can differ from the one given: leading blanks and trailing plus signs
// are lost, and anything past 25 characters is cut, so the alphabet returns without its Z.
struct CasoNome {
    QString valor;
    QString volta; // CriptoNome applied twice
};

class CriptoNomeCaso : public testing::TestWithParam<CasoNome> {};

TEST_P(CriptoNomeCaso, ArmazenaEm25CaracteresEVolta) {
    const auto& caso = GetParam();
    const QString chave = QStringLiteral("KEY");
    const QString armazenado = CriptoNome(caso.valor, chave);
    // The stored form has the same width for each value, even for an empty one.
    EXPECT_EQ(armazenado.size(), 25);
    EXPECT_EQ(CriptoNome(armazenado, chave), caso.volta);
}

INSTANTIATE_TEST_SUITE_P(Tabela, CriptoNomeCaso,
                         testing::Values(CasoNome{QStringLiteral("SUPERVISOR"), QStringLiteral("SUPERVISOR")},
                                         CasoNome{QStringLiteral("JOSÉ DA CONCEIÇÃO"),
                                                  QStringLiteral("JOSÉ DA CONCEIÇÃO")},
                                         CasoNome{QStringLiteral("   ADMIN"), QStringLiteral("ADMIN")},
                                         CasoNome{QStringLiteral("SENHA++"), QStringLiteral("SENHA")},
                                         CasoNome{QStringLiteral("1234567890123456789012345"),
                                                  QStringLiteral("1234567890123456789012345")},
                                         CasoNome{QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"),
                                                  QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").left(25)},
                                         CasoNome{QString(), QString()}));

TEST(CriptoNome, ValorCujaFormaEmbaralhadaComecaComBrancoNaoVolta) {
    // "ð" (240) with "P" (80 | 128 = 208): 240 XOR 208 = 32, a blank, which the trimming drops.
    const QString chave = QStringLiteral("PQR");
    const QString valor = QStringLiteral("ðABC");
    EXPECT_EQ(Embaralha(valor, chave).at(0), u' ');
    // With the blank gone, the remaining characters move one place to the left and meet the wrong
    // key characters on the way back.
    EXPECT_NE(CriptoNome(CriptoNome(valor, chave), chave), valor);
}

} // namespace
