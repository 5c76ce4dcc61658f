// The control sheet and the lubricants by vehicle on the generated municipality against sums
// written in plain SQL on the file (SQLite itself), and two stations running the sheet at once.
#include "FixtureConsumo.h"

#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "engine/dialect/Dialeto.h"
#include "output/RodaCorpo.h"
#include "reports/consumption/CorpoControleVeiculo.h"
#include "reports/consumption/CorpoLubrificantes.h"

#include <QProcess>
#include <QRegularExpression>

#include <sqlite3.h>

using namespace zov;
using namespace zov::reports;
using output::teste::TextoPdf;

namespace {

// The first row of sql on the unit's fleet file, read with SQLite itself; numbers as doubles.
QVariantList Sqlite(const QString& banco, const QString& sql) {
    // The returned list is empty both when the statement fails to prepare and when it gives no
    // row, so callers check the size or a count before trusting the values. EXPECT and ADD_FAILURE
    // mark the test as failed but let the function run on to its clean-up.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // The connection is opened straight through SQLite, so the dialect has to be registered on it
    // here, before any statement is prepared.
    engine::dialect::registra(db);
    sqlite3_stmt* st = nullptr;
    QVariantList linha;
    // A failed prepare leaves st null, which sqlite3_finalize accepts, so both branches share the
    // clean-up below.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " em " << sql.toStdString();
    } else if (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // The type is read before the value because SQLite leaves it undefined once a column
            // has been converted. A NULL becomes an invalid QVariant, which Tres can tell from a
            // zero.
            const int tipo = sqlite3_column_type(st, c);
            if (tipo == SQLITE_NULL)
                linha << QVariant();
            else if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)
                linha << sqlite3_column_double(st, c);
            else
                linha << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        }
    }
    // The statement goes before the connection: sqlite3_close refuses to close while one is still
    // open. The texts in linha are already copies by then.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return linha;
}

// A sum of values of at most three decimals, read back as the decimal it is.
Decimal Tres(const QVariant& v) {
    // Adding doubles leaves a tail, as in 0.1 + 0.2 = 0.30000000000000004, which the rounding
    // brings back to 0.3. SUM over no rows is NULL and gives the default Decimal.
    return v.isValid() ? Decimal::fromDouble(v.toDouble()).roundHalfEven(3) : Decimal();
}

// Runs of spaces and tabs become one space and line breaks stay, so a search does not depend on
// the gaps between columns in the PDF text. It works on a copy because replace changes the string
// in place.
QString Palavras(const QString& texto) {
    return QString(texto).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// The fill-ups of vehicle v in the year with their first fuel item, as the sheet lists them.
const char* const kFolha =
    "SELECT a.\"Data abastece\" AS d, a.Kmrodados AS km, "
    " (SELECT i.Qtd_posta FROM \"Item abastece\" i WHERE i.\"Numero abastece\" = a.\"Numero abastece\" "
    "  AND i.\"Data abastece\" = a.\"Data abastece\" AND substr(i.\"Tipo combustivel\", 1, 1) IN ('1', '3') LIMIT 1) AS q, "
    " (SELECT i.Total FROM \"Item abastece\" i WHERE i.\"Numero abastece\" = a.\"Numero abastece\" "
    "  AND i.\"Data abastece\" = a.\"Data abastece\" AND substr(i.\"Tipo combustivel\", 1, 1) IN ('1', '3') LIMIT 1) AS t "
    "FROM Abastecimento a WHERE a.Veiculo = '%1'";

class MunicipioControle : public reports::teste::FixtureConsumo {
protected:
    void SetUp() override {
        // The order matters: the base fixture is set up first, then the databases are closed
        // before the unit turns to the municipality. Tests that run a report body in this process
        // open them again with AbreBancos(true).
        FixtureConsumo::SetUp();
        core::FechaBancos();
        u.usaMunicipio(0.05);
    }
    QString Arquivo() const { return u.arquivo(0); }
    // The vehicle with the most lubricant items in the year.
    QString VeiculoComMaisLubrificantes() {
        // Ties on the count go to the lowest vehicle code, so the same data gives the same vehicle
        // on every run.
        const QVariantList l = Sqlite(Arquivo(), QStringLiteral(
            "SELECT Veiculo, COUNT(*) FROM \"Item abastece\" WHERE \"Tipo combustivel\" = '2 - LUBRIFICANTE' "
            "AND \"Data abastece\" BETWEEN '2026-01-01' AND '2026-12-31' GROUP BY Veiculo ORDER BY 2 DESC, 1 LIMIT 1"));
        return l.isEmpty() ? QString() : l[0].toString();
    }
};

TEST_F(MunicipioControle, ControlSheetTotalsEqualPlainSqlOverTheYear) {
    const QString v = VeiculoComMaisLubrificantes();
    ASSERT_FALSE(v.isEmpty()) << "the municipality has lubricant items";
    const QString folha = QString::fromLatin1(kFolha).arg(v);
    // kFolha ends inside its WHERE clause, so a further AND can be appended to it. A fill-up with
    // no item of type 1 or 3 has a NULL q, and q > 0 drops it along with the zero quantities.
    const QVariantList soma = Sqlite(Arquivo(), QStringLiteral(
        "SELECT SUM(q), SUM(t), COUNT(*) FROM (%1 AND a.\"Data abastece\" BETWEEN '2026-01-01' AND '2026-12-31') WHERE q > 0")
                                                   .arg(folha));
    // Kilometres: the last line's odometer less the opening one (the last fill-up with litres before
    // the year, else the vehicle's registered odometer).
    const QVariantList km = Sqlite(Arquivo(), QStringLiteral(
        "SELECT (SELECT km FROM (%1) WHERE q > 0 AND d BETWEEN '2026-01-01' AND '2026-12-31' ORDER BY d DESC, km DESC LIMIT 1) "
        "- COALESCE(NULLIF((SELECT km FROM (%1) WHERE q > 0 AND d < '2026-01-01' ORDER BY d DESC, km DESC LIMIT 1), 0), "
        "(SELECT Odometro FROM Veiculo WHERE Codigo_v = '%2'))").arg(folha, v));
    ASSERT_EQ(soma.size(), 3);
    // At least one fill-up is required, or the comparisons below could agree on nothing.
    ASSERT_GT(soma[2].toInt(), 0);
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoControleVeiculo corpo;
    // The criteria are set before GravaPdf runs the body; its totals and lines are read only
    // afterwards.
    corpo.vgVeiculo = v;
    corpo.vgInicio = QDate(2026, 1, 1);
    corpo.vgFim = QDate(2026, 12, 31);
    corpo.vgComPercurso = true;
    const QString pdf = pasta.filePath(QStringLiteral("controle.pdf"));
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(corpo.TotalLitros(), Tres(soma[0]));
    EXPECT_EQ(corpo.TotalValor(), Tres(soma[1]));
    // With a last reading of 15000 and an earlier one of 12000 the query gives 3000. An earlier
    // reading of 0 is turned into NULL, so a registered odometer of 11500 would give 3500.
    EXPECT_EQ(corpo.TotalKm(), Decimal::fromDouble(km[0].toDouble()));
    int linhas = 0;
    for (const auto& l : corpo.Linhas())
        linhas += l.tipo == CorpoControleVeiculo::Tipo::Abastecimento;
    EXPECT_EQ(linhas, soma[2].toInt());
    const QString ultima = Palavras(TextoPdf(pdf, r.paginas));
    // The value total on the last page (cents: the mask cuts nothing).
    EXPECT_TRUE(ultima.contains(corpo.TotalValor().format(2, u',', u'.')))
        << ultima.toStdString();
}

TEST_F(MunicipioControle, LubricantTotalsEqualPlainSqlOverTheYear) {
    const QString v = VeiculoComMaisLubrificantes();
    ASSERT_FALSE(v.isEmpty());
    // An item belongs to its fill-up by number and date together. The vehicle is filtered here on
    // the fill-up, whereas VeiculoComMaisLubrificantes goes by the item's own Veiculo.
    const QVariantList soma = Sqlite(Arquivo(), QStringLiteral(
        "SELECT SUM(i.Qtd_posta), SUM(i.Total), COUNT(*) FROM \"Item abastece\" i JOIN Abastecimento a "
        "ON a.\"Numero abastece\" = i.\"Numero abastece\" AND a.\"Data abastece\" = i.\"Data abastece\" "
        "WHERE a.Veiculo = '%1' AND a.\"Data abastece\" BETWEEN '2026-01-01' AND '2026-12-31' "
        "AND i.\"Tipo combustivel\" = '2 - LUBRIFICANTE'").arg(v));
    ASSERT_GT(soma[2].toInt(), 0);
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoLubrificantes corpo;
    corpo.vgVeiculo = v;
    corpo.vgInicio = QDate(2026, 1, 1);
    corpo.vgFim = QDate(2026, 12, 31);
    const QString pdf = pasta.filePath(QStringLiteral("lubrificantes.pdf"));
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(corpo.TotalQuantidade(), Tres(soma[0]));
    EXPECT_EQ(corpo.TotalValor(), Tres(soma[1]));
    int itens = 0;
    for (const auto& l : corpo.Linhas())
        itens += l.tipo == CorpoLubrificantes::Tipo::Item;
    EXPECT_EQ(itens, soma[2].toInt());
    // The quantity is expected with three decimals and the value with two, one space apart as
    // Palavras leaves them.
    const QString total = QStringLiteral("Total no Período >>> %1 %2")
                              .arg(corpo.TotalQuantidade().format(3, u','), corpo.TotalValor().format(2, u',', u'.'));
    EXPECT_TRUE(Palavras(TextoPdf(pdf, r.paginas)).contains(total)) << total.toStdString();
    // A single page would not show that the total is found at the end of a longer report.
    EXPECT_GT(r.paginas, 1);
}

// Two stations print the control sheet at once, each of its own vehicle, several times over: each
// gets its own vehicle's lines every time, and the file's Tempo stays untouched.
TEST_F(MunicipioControle, TwoStationsEachPrintTheirOwnVehicle) {
    // The lowest and highest codes with fill-ups in March give two vehicles; if only one had any,
    // both would be equal and the next check would stop the test.
    const QVariantList dois = Sqlite(Arquivo(), QStringLiteral(
        "SELECT MIN(Veiculo), MAX(Veiculo) FROM Abastecimento WHERE \"Data abastece\" BETWEEN '2026-03-01' AND '2026-03-31'"));
    ASSERT_EQ(dois.size(), 2);
    ASSERT_NE(dois[0], dois[1]);
    const int vezes = 4;
    // QProcess can be neither copied nor moved, so a unique_ptr holds it and lets the struct move
    // into the vector. linhas is the count expected from SQL.
    struct Estacao {
        QString veiculo, placa;
        int linhas;
        std::unique_ptr<QProcess> processo;
    };
    std::vector<Estacao> estacoes;
    for (const QVariant& v : dois) {
        const QString codigo = v.toString();
        const QVariantList d = Sqlite(Arquivo(), QStringLiteral(
            "SELECT (SELECT Placa FROM Veiculo WHERE Codigo_v = '%1'), COUNT(*) FROM (%2 AND a.\"Data abastece\" BETWEEN "
            "'2026-03-01' AND '2026-03-31') WHERE q > 0").arg(codigo, QString::fromLatin1(kFolha).arg(codigo)));
        estacoes.push_back({codigo, d[0].toString(), d[1].toInt(), std::make_unique<QProcess>()});
    }
    for (Estacao& e : estacoes) {
        // Errors go to the test's own error stream, so standard output carries only the lines read
        // below: pronto, one per run, then fim.
        e.processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        e.processo->start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_controle"),
                          {u.pasta(), e.veiculo, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
                           pasta.filePath(e.veiculo + u'-'), QString::number(vezes)});
        ASSERT_TRUE(e.processo->waitForReadyRead(zov::teste::kGuardaMs));
        ASSERT_EQ(QString::fromUtf8(e.processo->readLine()).trimmed(), QStringLiteral("pronto"));
    }
    // The newline is written only after both stations have answered pronto, so neither is told to
    // go while the other is still starting.
    for (Estacao& e : estacoes)
        e.processo->write("\n");
    for (Estacao& e : estacoes) {
        SCOPED_TRACE(e.veiculo.toStdString());
        ASSERT_TRUE(e.processo->waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(e.processo->exitCode(), 0);
        // The pronto line has already been read. With four runs five lines remain, and taking fim
        // off leaves one per run.
        QStringList saida = QString::fromUtf8(e.processo->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(saida.takeLast(), QStringLiteral("fim"));
        ASSERT_EQ(saida.size(), vezes);
        const Estacao& outra = &e == &estacoes[0] ? estacoes[1] : estacoes[0];
        QString primeira;
        for (int i = 1; i <= vezes; ++i) {
            // The name is the prefix handed to the station, vehicle code and hyphen, followed by
            // the run's number from 1.
            const QString t = TextoPdf(pasta.filePath(QStringLiteral("%1-%2.pdf").arg(e.veiculo).arg(i)));
            EXPECT_TRUE(t.contains(e.placa));
            EXPECT_FALSE(t.contains(outra.placa));
            // Every run of a station prints the same lines: its own vehicle's fill-ups, once each.
            const QString linhas = Palavras(t).remove(QRegularExpression(QStringLiteral("EMISSÃO: \\S+")));
            if (i == 1)
                primeira = linhas;
            else
                EXPECT_EQ(linhas, primeira);
            // Only a March date followed by a space and a digit counts as a fill-up line; a date
            // followed by a word does not.
            EXPECT_EQ(int(Palavras(t).count(QRegularExpression(QStringLiteral("\\d\\d/03/2026 \\d")))), e.linhas);
        }
    }
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT COUNT(*) FROM Tempo")), QStringList{QStringLiteral("0")});
}

} // namespace
