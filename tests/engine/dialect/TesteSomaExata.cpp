// Totals of money computed in SQL, as the reports compute them: Sum and Avg over a currency
// column equal the fixed-point total of the stored values, to the ten-thousandth.
#include "BaseDialeto.h"

#include "engine/Decimal.h"

#include <random>

namespace zov::engine::dialect::teste {
namespace {

constexpr int kValores = 200000;
constexpr int kGrupos = 7;

// The first row's double of a translated statement.
std::vector<double> linha(sqlite3* db, const QString& sqlDoDialeto) {
    const QByteArray sql = traduz(sqlDoDialeto).toUtf8();
    sqlite3_stmt* s = nullptr;
    std::vector<double> r;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        return r;
    }
    if (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            r.push_back(sqlite3_column_double(s, i));
    sqlite3_finalize(s);
    return r;
}

TEST(SomaExata, SomaEMediaDeMoedaIguaisAoTotalEmPontoFixo) {
    BaseDialeto base;
    base.executaDireto("CREATE TABLE Lancamento (Grupo LONG INTEGER, Valor CURRENCY REAL)");
    // Values of up to ±1.000.000,0000 with every decimal place used, stored as the engine stores
    // currency (the double of the value rounded to four places). The last one makes the total a
    // multiple of the count, so the mean is itself a value of four places.
    std::mt19937_64 sorte(1130);
    std::uniform_int_distribution<qint64> decimos(-10'000'000'000LL, 10'000'000'000LL);
    std::vector<qint64> valores;
    qint64 total = 0;
    for (int i = 0; i < kValores - 1; ++i) {
        valores.push_back(decimos(sorte));
        total += valores.back();
    }
    const qint64 resto = ((total % kValores) + kValores) % kValores;
    valores.push_back(kValores - resto + 1234LL * kValores);
    total += valores.back();
    ASSERT_EQ(total % kValores, 0);

    qint64 totais[kGrupos] = {};
    base.executaDireto("BEGIN");
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(base.db(), "INSERT INTO Lancamento VALUES (?, ?)", -1, &s, nullptr),
              SQLITE_OK);
    for (int i = 0; i < kValores; ++i) {
        sqlite3_bind_int(s, 1, i % kGrupos);
        sqlite3_bind_double(s, 2, Decimal::fromRaw(valores[size_t(i)]).toDouble());
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_reset(s);
        totais[i % kGrupos] += valores[size_t(i)];
    }
    sqlite3_finalize(s);
    base.executaDireto("COMMIT");

    const auto soma = linha(base.db(), QStringLiteral("SELECT Sum(Valor), Avg(Valor) FROM Lancamento"));
    ASSERT_EQ(soma.size(), 2u);
    // The double nearest the exact total: what the engine stores for that currency value.
    EXPECT_EQ(soma[0], Decimal::fromRaw(total).toDouble());
    EXPECT_EQ(Decimal::fromDouble(soma[0]), Decimal::fromRaw(total));
    EXPECT_EQ(soma[1], Decimal::fromRaw(total / kValores).toDouble());

    for (int g = 0; g < kGrupos; ++g) {
        const auto grupo =
            linha(base.db(), QStringLiteral("SELECT Grupo, Sum(Valor) FROM Lancamento GROUP BY Grupo "
                                            "HAVING Grupo = %1")
                                 .arg(g));
        ASSERT_EQ(grupo.size(), 2u);
        EXPECT_EQ(Decimal::fromDouble(grupo[1]), Decimal::fromRaw(totais[g])) << "grupo " << g;
    }
}

// Whole numbers stay whole (beyond the int64 range they become a REAL instead of an overflow
// error); values with more places than money still add up; Null is skipped; no row gives Null.
TEST(SomaExata, OutrosNumerosENulos) {
    BaseDialeto base;
    base.executaDireto("CREATE TABLE N (I LONG INTEGER, D DOUBLE REAL)");
    base.executaDireto("INSERT INTO N VALUES (9223372036854775807, 0.1), (1, 0.123456789), (NULL, NULL), "
                       "(-5, 1e-9)");
    EXPECT_EQ(base.consulta(QStringLiteral("SELECT Sum(I - 1), Sum(D), Avg(D), Sum(I) FROM N WHERE I < 2"))
                  .toStdString(),
              "-6|0.12345679|0.061728395|-4");
    EXPECT_EQ(base.consulta(QStringLiteral("SELECT Sum(I) FROM N")).toStdString(), "9223372036854775803");
    base.executaDireto("INSERT INTO N VALUES (9223372036854775807, NULL)");
    EXPECT_EQ(base.consulta(QStringLiteral("SELECT Sum(I) FROM N")).toStdString(), "1.84467440737096e+19");
    EXPECT_EQ(
        base.consulta(QStringLiteral("SELECT Sum(I), Avg(D) FROM N WHERE I > 5000000000000000000 AND I < 0"))
            .toStdString(),
        "Nulo|Nulo");
    EXPECT_TRUE(base.consulta(QStringLiteral("SELECT Sum(Placa) FROM Veiculo"))
                    .startsWith(QLatin1String("<erro: zov:0013")));
}

} // namespace
} // namespace zov::engine::dialect::teste
