// The accumulated and the month consumption statements on the small fleet (FixtureConsumo.cpp) with
// a few more items worked by hand, their page boundaries and closing blocks, and on the generated
// municipality against sums written in plain SQL on the file.
#include "FixtureConsumo.h"

#include "core/bancos/AbreBancos.h"
#include "engine/dialect/Dialeto.h"
#include "output/RodaCorpo.h"
#include "reports/consumption/CorpoConsumoAcumulado.h"
#include "reports/consumption/CorpoConsumoMes.h"

#include <QRegularExpression>

#include <sqlite3.h>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;
using output::teste::TextoPdf;

namespace {

QString Palavras(const QString& texto) {
    return QString(texto).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// The fleet's fuels registered on its vehicles, and more fuel items (type "1" unless said):
//  001 GOL (01)   January 10.5 l gasoline; February 7 l gasoline booked to secretariat 02
//  002 HILUX (01) February 10.0005 + 5.0005 l DIESEL COMUM: each addition rounded to three
//                 decimals, ties to even, gives 10.000 and then 15.000 (the whole sum is 15.001)
//  002            February 9 l flex and 3 l lubricant: never counted
// with the fleet's March items: 001 20 l gasoline (plus 99 l in March 2025, another year), 002 50 l
// DIESEL S500 and 30 l DIESEL COMUM, 003 ÔNIBUS (02) 40 l DIESEL S10.
class Demonstrativos : public FixtureConsumo {
protected:
    void SetUp() override {
        FixtureConsumo::SetUp();
        Frota();
        Executa({
            "UPDATE Veiculo SET Codigo_c = '001' WHERE Codigo_v = '001'",
            "UPDATE Veiculo SET Codigo_c = '005' WHERE Codigo_v = '002'",
            "UPDATE Veiculo SET Codigo_c = '006' WHERE Codigo_v = '003'",
            Item("01/15/2026", "01.15.001", "001", "1 - COMBUSTÍVEL", "001", "10.5", "01"),
            Item("02/03/2026", "02.03.001", "001", "1 - COMBUSTÍVEL", "001", "7", "02"),
            Item("02/04/2026", "02.04.001", "002", "1 - COMBUSTÍVEL", "005", "10.0005", "01"),
            Item("02/05/2026", "02.05.001", "002", "1 - COMBUSTÍVEL", "005", "5.0005", "01"),
            Item("02/06/2026", "02.06.001", "002", "3 - FLEX", "002", "9", "01"),
            Item("02/06/2026", "02.06.001", "002", "2 - LUBRIFICANTE", "004", "3", "01"),
        });
        ASSERT_TRUE(core::AbreBancos(true));
    }
    static QString Item(const char* data, const char* numero, const char* veiculo, const char* tipo, const char* codigo,
                        const char* qtd, const char* sec) {
        return QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], "
                              "Codigo_c, Qtd_posta, Total, [Codigo secretaria]) VALUES (#%1#, '%2', '%3', '%4', '%5', %6, 1, "
                              "'%7')")
            .arg(QString::fromUtf8(data), QString::fromUtf8(numero), QString::fromUtf8(veiculo), QString::fromUtf8(tipo),
                 QString::fromUtf8(codigo), QString::fromUtf8(qtd), QString::fromUtf8(sec));
    }
    // n more vehicles "VEÍCULO nnn" of secretariat 01, each with 1 l of its own fuel in March (fuel
    // codes from 100) when cadaUmSeu, else of gasoline.
    void MaisVeiculos(int n, bool cadaUmSeu) {
        QStringList sqls;
        for (int i = 0; i < n; ++i) {
            const QString v = QString::number(100 + i);
            const QString c = cadaUmSeu ? v : QStringLiteral("001");
            if (cadaUmSeu)
                sqls << QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES "
                                       "('%1', '1 - COMBUSTÍVEL', 'COMBUSTÍVEL %1')").arg(v);
            sqls << QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, Proprietario, [Codigo secretaria], "
                                   "Codigo_c) VALUES ('%1', 'VEÍCULO %1', 'XYZ%1', 'PREFEITURA', '01', '%2')").arg(v, c)
                 << QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                                   "[Tipo combustivel], Codigo_c, Qtd_posta, Total, [Codigo secretaria]) VALUES "
                                   "(#03/20/2026#, '03.20.%1', '%1', '1 - COMBUSTÍVEL', '%2', 1, 1, '01')").arg(v, c);
        }
        core::FechaBancos();
        Executa(sqls);
        ASSERT_TRUE(core::AbreBancos(true));
    }
};

// --- Accumulated statement ----------------------------------------------------------------------

struct CasoAcumulado {
    int mes;
    const char* secretaria;
    // Vehicle rows as printed (description, plate, fuel, the months), then the totals line and
    // the fuel lines; and texts that must not be there.
    std::vector<const char*> linhas;
    std::vector<const char*> ausentes;
};

class Acumulado : public Demonstrativos, public ::testing::WithParamInterface<CasoAcumulado> {};

TEST_P(Acumulado, MonthsUpToTheChosenOneOfTheWorkingYear) {
    const CasoAcumulado& c = GetParam();
    CorpoConsumoAcumulado corpo;
    corpo.vgMes = c.mes;
    corpo.vgSecretaria = QString::fromLatin1(c.secretaria);
    const QString texto = Palavras(TextoPdf(Pdf(corpo, QStringLiteral("acumulado"), 1)));
    for (const char* l : c.linhas)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(l))) << l << "\n" << texto.toStdString();
    for (const char* l : c.ausentes)
        EXPECT_FALSE(texto.contains(QString::fromUtf8(l))) << l;
}

INSTANTIATE_TEST_SUITE_P(
    Demonstrativo, Acumulado,
    ::testing::Values(
        // Up to March, every secretariat: January with two decimals; February of the HILUX added
        // with the rounding of each addition (15,000, not 15,001); March 2025 left out (20, not 119).
        CasoAcumulado{3, "", {"DEMONSTRATIVO DE CONSUMO ATÉ O MÊS DE MARÇO/2026", "TODAS AS SECRETARIAS",
                              "JANEIRO FEVEREIRO MARÇO",
                              "GOL 1.0 AAA1111 GASOLINA COM 10,50 7,000 20,000",
                              "HILUX BBB2222 DIESEL COMUM 0,00 15,000 80,000",
                              "ÔNIBUS ESCOLAR CCC3333 DIESEL S10 0,00 0,000 40,000",
                              "TOTAL >>> 10,50 22,000 140,000",
                              "TOTAIS POR TIPO DE COMBUSTIVEL ATÉ MARÇO/2026",
                              "GASOLINA COMUM 37,500", "DIESEL S500 50,000", "DIESEL COMUM 45,000",
                              "DIESEL S10 40,000"},
                      {"119,000", "15,001", "ABRIL", "ETANOL", "ÓLEO"}},
        // January: one column, two decimals; vehicles without January litres print no row.
        CasoAcumulado{1, "", {"GOL 1.0 AAA1111 GASOLINA COM 10,50", "TOTAL >>> 10,50", "GASOLINA COMUM 10,500"},
                      {"FEVEREIRO", "HILUX", "ÔNIBUS"}},
        // Secretariat 02: only its vehicles are listed, with the items booked to it; the fuel block
        // counts the GOL's 7 l booked to 02 by the item alone.
        CasoAcumulado{3, "02", {"EDUCAÇÃO", "ÔNIBUS ESCOLAR CCC3333 DIESEL S10 0,00 0,000 40,000",
                                "TOTAL >>> 0,00 0,000 40,000", "GASOLINA COMUM 7,000", "DIESEL S10 40,000"},
                      {"GOL 1.0", "HILUX", "TODAS AS SECRETARIAS"}}));

class LimiteAcumulado : public Demonstrativos, public ::testing::WithParamInterface<int> {};

// 29 rows fit between 33.86 and 179 mm; the totals need 4.49 mm more and begin page 2. With 3 + 26
// vehicles page 1 is full; with one more the 30th row opens page 2.
TEST_P(LimiteAcumulado, RowsFillAPageExactlyAndTheTotalsMoveOn) {
    const int extra = GetParam();
    MaisVeiculos(extra, false);
    CorpoConsumoAcumulado corpo;
    corpo.vgMes = 3;
    const QString pdf = Pdf(corpo, QStringLiteral("limite"), 2);
    const QString p1 = Palavras(TextoPdf(pdf, 1)), p2 = Palavras(TextoPdf(pdf, 2));
    const QRegularExpression linha(QStringLiteral("\\d,\\d\\d \\d+,\\d{3} \\d+,\\d{3}\\n"));
    EXPECT_EQ(p1.count(linha), 29) << p1.toStdString();
    EXPECT_FALSE(p1.contains(QStringLiteral("TOTAL >>>")));
    EXPECT_TRUE(p2.contains(QStringLiteral("TOTAL >>> 10,50 22,000 %1,000").arg(140 + extra))) << p2.toStdString();
    EXPECT_EQ(p2.count(linha), extra == 27 ? 2 : 1); // the 30th row, and the totals line
}

INSTANTIATE_TEST_SUITE_P(Demonstrativo, LimiteAcumulado, ::testing::Values(26, 27));

TEST_F(Demonstrativos, AccumulatedFuelBlockRunsOnAPageOfItsOwnWithItsTitle) {
    // 20 vehicles of 20 fuels: the fuel block does not fit under the rows; its lines stop above the
    // footer and go on under the title on the next page.
    MaisVeiculos(20, true);
    CorpoConsumoAcumulado corpo;
    corpo.vgMes = 3;
    const QString pdf = Pdf(corpo, QStringLiteral("bloco"), 2);
    const QString p1 = Palavras(TextoPdf(pdf, 1)), p2 = Palavras(TextoPdf(pdf, 2));
    const QRegularExpression fuel(QStringLiteral("^ ?COMBUSTÍVEL 1\\d\\d 1,000"), QRegularExpression::MultilineOption);
    const int n1 = int(p1.count(fuel)), n2 = int(p2.count(fuel));
    // Page 1 holds the rows, the totals, the title and the four fuels that fit above 179 mm; the
    // twenty others go on under the title on page 2.
    EXPECT_EQ(n1, 0) << p1.toStdString();
    EXPECT_EQ(n2, 20) << p2.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("TOTAIS POR TIPO DE COMBUSTIVEL ATÉ MARÇO/2026")));
    EXPECT_TRUE(p1.contains(QStringLiteral("DIESEL S10 40,000")));
    EXPECT_TRUE(p2.contains(QStringLiteral("TOTAIS POR TIPO DE COMBUSTIVEL ATÉ MARÇO/2026")));
    EXPECT_TRUE(p1.contains(QStringLiteral("ESCRITÓRIO CENTRAL")));
}

// --- Month statement ----------------------------------------------------------------------------

struct CasoMes {
    int mes;
    const char* secretaria;
    std::vector<const char*> linhas;
    std::vector<const char*> ausentes;
};

class Mes : public Demonstrativos, public ::testing::WithParamInterface<CasoMes> {};

TEST_P(Mes, OneMonthOfTheWorkingYearPerVehicleAndFuel) {
    const CasoMes& c = GetParam();
    CorpoConsumoMes corpo;
    corpo.vgMes = c.mes;
    corpo.vgSecretaria = QString::fromLatin1(c.secretaria);
    const QString texto = Palavras(TextoPdf(Pdf(corpo, QStringLiteral("mes"), 1)));
    for (const char* l : c.linhas)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(l))) << l << "\n" << texto.toStdString();
    for (const char* l : c.ausentes)
        EXPECT_FALSE(texto.contains(QString::fromUtf8(l))) << l;
}

INSTANTIATE_TEST_SUITE_P(
    Demonstrativo, Mes,
    ::testing::Values(
        // March of the working year: the GOL's 99 l of March 2025 do not count. The issue date
        // stands clear of its label.
        CasoMes{3, "", {"DEMONSTRATIVO DE CONSUMO DO MÊS DE MARÇO/2026", "EMISSÃO: ", "GOL 1.0 AAA1111 GASOLINA COMUM 20,000",
                        "HILUX BBB2222 DIESEL COMUM 80,000", "ÔNIBUS ESCOLAR CCC3333 DIESEL S10 40,000",
                        "TOTAIS POR TIPO DE COMBUSTÍVEL NO MÊS DE MARÇO/2026", "GASOLINA COMUM 20,000",
                        "DIESEL S500 50,000", "DIESEL COMUM 30,000", "DIESEL S10 40,000"},
                {"119,000", "SAÚDE"}},
        // February: each addition rounded (15,000); the GOL's litres booked to 02 count in every
        // secretariat's run; flex and lubricant never.
        CasoMes{2, "", {"GOL 1.0 AAA1111 GASOLINA COMUM 7,000", "HILUX BBB2222 DIESEL COMUM 15,000",
                        "GASOLINA COMUM 7,000", "DIESEL COMUM 15,000"},
                {"15,001", "ETANOL", "ÓLEO", "9,000", "3,000"}},
        // Secretariat 01's items: its name under the heading; the ÔNIBUS (items of 02) is not there.
        CasoMes{3, "01", {"SAÚDE", "GOL 1.0 AAA1111 GASOLINA COMUM 20,000", "HILUX BBB2222 DIESEL COMUM 80,000"},
                {"ÔNIBUS", "DIESEL S10"}},
        // A month without fuel items: no vehicle, the block's title alone.
        CasoMes{5, "", {"TOTAIS POR TIPO DE COMBUSTÍVEL NO MÊS DE MAIO/2026"}, {"GOL", "HILUX", ",000"}}));

class LimiteMes : public Demonstrativos, public ::testing::WithParamInterface<int> {};

// 49 rows fit between 32.8 and 250 mm; 3 + 46 vehicles fill page 1 and the totals go to page 2.
TEST_P(LimiteMes, RowsFillAPageExactlyAndTheTotalsMoveOn) {
    const int extra = GetParam();
    MaisVeiculos(extra, false);
    CorpoConsumoMes corpo;
    corpo.vgMes = 3;
    const QString pdf = Pdf(corpo, QStringLiteral("limite"), 2);
    const QString p1 = Palavras(TextoPdf(pdf, 1)), p2 = Palavras(TextoPdf(pdf, 2));
    const QRegularExpression linha(QStringLiteral("[A-Z0-9] \\d+,\\d{3}\\n"));
    EXPECT_EQ(p1.count(linha), 49) << p1.toStdString();
    EXPECT_FALSE(p1.contains(QStringLiteral("TOTAIS POR TIPO")));
    EXPECT_TRUE(p2.contains(QStringLiteral("TOTAIS POR TIPO DE COMBUSTÍVEL NO MÊS DE MARÇO/2026")));
    EXPECT_TRUE(p2.contains(QStringLiteral("GASOLINA COMUM %1,000").arg(20 + extra))) << p2.toStdString();
    EXPECT_EQ(p2.contains(QStringLiteral("XYZ")), extra == 47);
}

INSTANTIATE_TEST_SUITE_P(Demonstrativo, LimiteMes, ::testing::Values(46, 47));

TEST_F(Demonstrativos, MonthFuelBlockRunsOnAPageOfItsOwnWithItsTitle) {
    MaisVeiculos(40, true);
    CorpoConsumoMes corpo;
    corpo.vgMes = 3;
    const QString pdf = Pdf(corpo, QStringLiteral("bloco"), 2);
    const QString p1 = Palavras(TextoPdf(pdf, 1)), p2 = Palavras(TextoPdf(pdf, 2));
    const QRegularExpression fuel(QStringLiteral("^ ?COMBUSTÍVEL 1\\d\\d 1,000"), QRegularExpression::MultilineOption);
    const int n1 = int(p1.count(fuel)), n2 = int(p2.count(fuel));
    // Page 1: the rows, the title and the four fuels that fit above 250 mm; page 2: the forty others
    // under the title again.
    EXPECT_EQ(n1, 0) << p1.toStdString();
    EXPECT_EQ(n2, 40) << p2.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("DIESEL S10 40,000")));
    EXPECT_TRUE(p2.contains(QStringLiteral("TOTAIS POR TIPO DE COMBUSTÍVEL NO MÊS DE MARÇO/2026")));
}

// --- The generated municipality -----------------------------------------------------------------

// The first column of sql's rows on the file, read with SQLite itself, summed.
Decimal SomaSql(const QString& banco, const QString& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    engine::dialect::registra(db);
    sqlite3_stmt* st = nullptr;
    Decimal soma;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db) << " em " << sql.toStdString();
    else
        while (sqlite3_step(st) == SQLITE_ROW)
            soma += Decimal::fromDouble(sqlite3_column_double(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return soma;
}

class MunicipioDemonstrativos : public FixtureConsumo {
protected:
    void SetUp() override {
        FixtureConsumo::SetUp();
        u.usaMunicipio(0.05, 1, 2026);
        ASSERT_TRUE(core::AbreBancos(true));
    }
    // Fuel litres of the year's months de..ate (items of listed vehicles only when soVeiculos),
    // of one secretariat's items when sec is given.
    Decimal Litros(int de, int ate, const QString& sec, bool soVeiculos, const QString& secVeiculo = {}) {
        QString sql = QStringLiteral("SELECT Qtd_posta FROM [Item abastece] i WHERE i.[Data abastece] >= '2026-%1-01' "
                                     "AND i.[Data abastece] < '%2' AND substr(i.[Tipo combustivel], 1, 1) = '1'")
                          .arg(de, 2, 10, QChar(u'0'))
                          .arg(ate == 12 ? QStringLiteral("2027-01-01")
                                         : QStringLiteral("2026-%1-01").arg(ate + 1, 2, 10, QChar(u'0')));
        if (!sec.isEmpty())
            sql += QStringLiteral(" AND i.[Codigo secretaria] = '%1'").arg(sec);
        if (soVeiculos)
            sql += QStringLiteral(" AND i.Veiculo IN (SELECT Codigo_v FROM Veiculo%1)")
                       .arg(secVeiculo.isEmpty() ? QString() : QStringLiteral(" WHERE [Codigo secretaria] = '%1'").arg(secVeiculo));
        return SomaSql(u.arquivo(0), sql);
    }
};

TEST_F(MunicipioDemonstrativos, AccumulatedTotalsAgreeWithSqlForAllAndForOneSecretariat) {
    for (const char* sec : {"", "01"}) {
        SCOPED_TRACE(sec);
        CorpoConsumoAcumulado corpo;
        corpo.vgMes = 12;
        corpo.vgSecretaria = QString::fromLatin1(sec);
        const auto r = output::GravaPdf(corpo, pasta.filePath(QStringLiteral("acumulado%1.pdf").arg(sec)));
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        Decimal ano, linhas;
        for (int m = 1; m <= 12; ++m) {
            const Decimal esperado = Litros(m, m, corpo.vgSecretaria, true, corpo.vgSecretaria);
            EXPECT_GT(esperado, Decimal()) << m;
            EXPECT_EQ(corpo.TotaisMes()[size_t(m - 1)], esperado) << m;
            ano += esperado;
        }
        // The vehicle rows add up to the month totals; the fuel block counts every item.
        Decimal combustiveis;
        for (const auto& p : corpo.Passos()) {
            if (p.tipo == CorpoConsumoAcumulado::Tipo::Veiculo)
                for (const Decimal& d : p.meses)
                    linhas += d;
            if (p.tipo == CorpoConsumoAcumulado::Tipo::GrupoCombustivel)
                combustiveis += p.litros;
        }
        EXPECT_EQ(linhas, ano);
        EXPECT_EQ(combustiveis, Litros(1, 12, corpo.vgSecretaria, false));
    }
}

TEST_F(MunicipioDemonstrativos, MonthTotalsAgreeWithSqlAndWithTheAccumulatedStatement) {
    for (const char* sec : {"", "02"}) {
        SCOPED_TRACE(sec);
        CorpoConsumoMes mes;
        mes.vgMes = 6;
        mes.vgSecretaria = QString::fromLatin1(sec);
        ASSERT_TRUE(output::GravaPdf(mes, pasta.filePath(QStringLiteral("mes%1.pdf").arg(sec))).erro.isEmpty());
        Decimal veiculos, combustiveis;
        for (const auto& v : mes.Veiculos())
            veiculos += v.litros;
        for (const auto& g : mes.Combustiveis())
            combustiveis += g.valor;
        EXPECT_GT(veiculos, Decimal());
        EXPECT_EQ(veiculos, Litros(6, 6, mes.vgSecretaria, true));
        EXPECT_EQ(combustiveis, Litros(6, 6, mes.vgSecretaria, false));
        if (!*sec) {
            // Every vehicle is listed in both when no secretariat is chosen: June agrees.
            CorpoConsumoAcumulado acumulado;
            acumulado.vgMes = 6;
            ASSERT_TRUE(output::GravaPdf(acumulado, pasta.filePath(QStringLiteral("acumulado.pdf"))).erro.isEmpty());
            EXPECT_EQ(acumulado.TotaisMes()[5], veiculos);
        }
    }
}

} // namespace
