/*
 * Checks the text order of the dialect at two levels. The parameterised test calls comparaTexto
 * directly on pairs of strings, in both directions. The other test stores names in a PTBR column
 * and checks that sorting, equality, Like, DISTINCT and a unique index in SQLite agree with the
 * same rules.
 */
#include "BaseDialeto.h"

#include "engine/dialect/Colacao.h"

namespace zov::engine::dialect::teste {
namespace {

struct Par {
    const char* a;
    const char* b;
    int sinal; // sign of the comparison of a with b
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Par.
void PrintTo(const Par& p, std::ostream* os) {
    *os << p.a << " ? " << p.b;
}

class Colacao : public ::testing::TestWithParam<Par> {};

TEST_P(Colacao, ComparaNaOrdemGeral) {
    const int r = comparaTexto(QString::fromUtf8(GetParam().a), QString::fromUtf8(GetParam().b));
    EXPECT_EQ((r > 0) - (r < 0), GetParam().sinal);
    // Swapping the arguments must flip the sign, since a sort relies on a comparison that is
    // consistent both ways.
    const int inverso = comparaTexto(QString::fromUtf8(GetParam().b), QString::fromUtf8(GetParam().a));
    EXPECT_EQ((inverso > 0) - (inverso < 0), -GetParam().sinal);
}

// Case never counts, and an accent counts only when the letters are otherwise equal: "Álvaro"
// follows "alvaro" but precedes "Avenida", because l < v decides first. Length also outranks
// accents, so "Álvaro" precedes "alvaroz". Symbols come before digits and digits before letters;
// "_" before "0" is the reverse of their ASCII order.
INSTANTIATE_TEST_SUITE_P(Dialeto, Colacao,
                         ::testing::Values(Par{"alvaro", "ALVARO", 0}, Par{"ACAO", "acao", 0},
                                           Par{"Álvaro", "alvaro", 1}, Par{"Álvaro", "ÁLVARO", 0},
                                           Par{"Álvaro", "Avenida", -1}, Par{"Álvaro", "alvarO", 1},
                                           Par{"Álvaro", "alvaroz", -1}, Par{"Çarlos", "Carlos", 1},
                                           Par{"Çarlos", "Cb", -1}, Par{"ação", "acao", 1}, Par{"a", "B", -1},
                                           Par{"Z", "a", 1}, Par{"1", "a", -1}, Par{"-", "1", -1},
                                           Par{"_", "0", -1}, Par{"ab", "abc", -1}, Par{"", "a", -1},
                                           Par{"", "", 0}, Par{"CAFE", "café", -1}, Par{"cafés", "CAFEZ", -1},
                                           Par{"01", "0A", -1}, Par{"0a", "0A", 0}));

TEST(ColacaoNoBanco, OrdenaIgualaERecusaDuplicataDeCaixa) {
    BaseDialeto base;
    base.executaDireto(
        "CREATE TABLE Nomes (Nome TEXT COLLATE PTBR);"
        "INSERT INTO Nomes VALUES ('Álvaro'), ('alvaro'), ('ALVARO'), ('Avenida'), ('Çarlos'), "
        "('Carlos');");
    // alvaro and ALVARO are equal, so their relative order is free; the rest is fixed.
    const QStringList ordem =
        base.consulta(QStringLiteral("SELECT Nome FROM Nomes ORDER BY Nome")).split(u';');
    // Fatal, so the slices below work on exactly six names.
    ASSERT_EQ(ordem.size(), 6);
    EXPECT_EQ(QStringList(ordem.mid(0, 2)).join(u',').toLower().toStdString(), "alvaro,alvaro");
    EXPECT_EQ(QStringList(ordem.mid(2)).join(u',').toStdString(), "Álvaro,Avenida,Carlos,Çarlos");
    EXPECT_EQ(base.consulta(QStringLiteral("SELECT Count(*) FROM Nomes WHERE Nome = 'Alvaro'")).toStdString(),
              "2");
    EXPECT_EQ(base.consulta(QStringLiteral("SELECT Count(*) FROM Nomes WHERE Nome = 'álvaro'")).toStdString(),
              "1");
    // Matches alvaro, ALVARO and Avenida; Álvaro stays out because Like ignores case but not
    // accents.
    EXPECT_EQ(base.consulta(QStringLiteral("SELECT Count(*) FROM Nomes WHERE Nome Like 'a*'")).toStdString(),
              "3");
    EXPECT_EQ(base.consulta(QStringLiteral("SELECT Count(*) FROM Nomes WHERE Nome Like 'ç*'")).toStdString(),
              "1");
    // Six rows give five names, as alvaro and ALVARO merge.
    EXPECT_EQ(
        base.consulta(QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT Nome FROM Nomes)")).toStdString(),
        "5");

    base.executaDireto(
        "CREATE TABLE Unico (Nome TEXT COLLATE PTBR); CREATE UNIQUE INDEX ixNome ON Unico (Nome);"
        "INSERT INTO Unico VALUES ('abc'), ('ábc');");
    // Calls sqlite3_exec directly because executaDireto would fail the test on the error expected
    // here. 'ABC' collides with 'abc', while 'ábc' was accepted as a different key.
    EXPECT_EQ(sqlite3_exec(base.db(), "INSERT INTO Unico VALUES ('ABC')", nullptr, nullptr, nullptr),
              SQLITE_CONSTRAINT);
}

} // namespace
} // namespace zov::engine::dialect::teste
