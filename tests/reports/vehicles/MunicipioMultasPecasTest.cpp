// The fines statement and the parts replacement reports on the generated municipality against sums
// written in plain SQL on the file (SQLite itself), and two stations summarising different periods
// at once.
#include "FixtureMultasPecas.h"

#include "apoio/Espera.h"
#include "apoio/Sinal.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "engine/dialect/Dialeto.h"
#include "output/RodaCorpo.h"
#include "output/UmEstadoDoArquivo.h"
#include "reports/vehicles/CorpoMultas.h"
#include "reports/vehicles/CorpoPecasResumido.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"

#include <QProcess>

#include <functional>
#include <memory>

#include <sqlite3.h>

using namespace zov;
using namespace zov::reports;
using output::teste::TextoPdf;

namespace {

// The rows of sql on the unit's fleet file, read with SQLite itself; numbers as doubles.
std::vector<QVariantList> Sqlite(const QString& banco, const QString& sql) {
    sqlite3* db = nullptr;
    // Opened read-only, so the comparison cannot change the file it checks. A failure is recorded
    // with EXPECT_EQ because the ASSERT macros return without a value, which a function returning
    // rows cannot do.
    EXPECT_EQ(sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // SQLite keeps added functions and collations per connection, so this handle needs its own
    // registration, made before sql is compiled.
    engine::dialect::registra(db);
    sqlite3_stmt* st = nullptr;
    std::vector<QVariantList> linhas;
    // When sql does not compile, st stays null, the test is marked as failed with SQLite's message
    // and the result is empty.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " em " << sql.toStdString();
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList linha;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // The stored type is asked for before any value is read, since SQLite leaves it
                // undefined once a column has been converted. Null becomes an invalid QVariant,
                // which Centavos later reads as zero; counts come back as doubles too, so callers
                // turn them into integers with toInt.
                const int tipo = sqlite3_column_type(st, c);
                if (tipo == SQLITE_NULL)
                    linha << QVariant();
                else if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)
                    linha << sqlite3_column_double(st, c);
                else
                    linha << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            }
            linhas.push_back(linha);
        }
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is still open. Finalizing a null st does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return linhas;
}

// A sum of values in cents, read back as the decimal it is.
Decimal Centavos(const QVariant& v) {
    // SUM over doubles gathers binary error, as 0.1 + 0.2 gives 0.30000000000000004, so the result
    // is rounded to 0.30 before it is compared for equality. SUM gives Null when it meets no
    // value, and that counts as zero.
    return v.isValid() ? Decimal::fromDouble(v.toDouble()).roundHalfEven(2) : Decimal();
}

QString Dinheiro(const Decimal& d) {
    return d.format(2, u',', u'.');
}

// Puts the fixture's unit on the generated municipality. A test that runs a report in this process
// must first call AbreBancos, since SetUp leaves the databases closed.
class MunicipioMultasPecas : public reports::teste::FixtureMultasPecas {
protected:
    void SetUp() override {
        FixtureMultasPecas::SetUp();
        // The databases are closed before the unit changes its files, so no connection is left
        // open on the earlier ones.
        core::FechaBancos();
        u.usaMunicipio(0.05);
    }
    QString Arquivo() const { return u.arquivo(0); }
};

TEST_F(MunicipioMultasPecas, FinesSubtotalsAndPeriodTotalEqualPlainSqlOverTheYear) {
    // Each case pairs the body's filter with the SQL condition that must select the same fines.
    // The condition 1 is true for every row, which keeps the AND in the query valid when nothing
    // is filtered.
    const struct {
        CorpoMultas::Situacao situacao;
        const char* condicao;
    } casos[] = {{CorpoMultas::Situacao::Todas, "1"}, {CorpoMultas::Situacao::NaoPagas, "Multa_paga = 'NAO'"}};
    ASSERT_TRUE(core::AbreBancos(true));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condicao);
        // BETWEEN includes both end dates, like the period given to the body. ORDER BY 1 sorts the
        // groups by secretariat code, and the checks below rely on that order to match group g
        // with subtotal g.
        const auto grupos = Sqlite(Arquivo(), QStringLiteral(
            "SELECT \"Codigo secretaria\", COUNT(*), SUM(Valor_multa) FROM Multas WHERE Vencimento_multa BETWEEN "
            "'2026-01-01' AND '2026-12-31' AND %1 GROUP BY 1 ORDER BY 1").arg(QString::fromUtf8(c.condicao)));
        ASSERT_GT(grupos.size(), 1u) << "fines of several secretariats";
        CorpoMultas corpo;
        corpo.vgInicio = QDate(2026, 1, 1);
        corpo.vgFim = QDate(2026, 12, 31);
        corpo.vgSituacao = c.situacao;
        const QString pdf = pasta.filePath(QStringLiteral("multas.pdf"));
        const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        // The subtotals are pointed at, not copied, so corpo must stay as the run left it until
        // the comparison loop ends.
        std::vector<const CorpoMultas::Passo*> subtotais;
        for (const auto& l : corpo.Linhas())
            if (l.tipo == CorpoMultas::Tipo::SubTotal)
                subtotais.push_back(&l);
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(subtotais.size(), grupos.size());
        int conta = 0;
        Decimal soma;
        const QString texto = Palavras(pdf);
        for (size_t g = 0; g < grupos.size(); ++g) {
            EXPECT_EQ(subtotais[g]->secretaria, grupos[g][0].toString());
            EXPECT_EQ(subtotais[g]->conta, grupos[g][1].toInt());
            EXPECT_EQ(subtotais[g]->soma, Centavos(grupos[g][2]));
            // A secretariat with 12 fines adding up to 1234.50 must read "Multas da Secretaria: 12
            // Total da Secretaria >>> 1.234,50".
            EXPECT_TRUE(texto.contains(QStringLiteral("Multas da Secretaria: %1 Total da Secretaria >>> %2")
                                           .arg(grupos[g][1].toInt())
                                           .arg(Dinheiro(Centavos(grupos[g][2])))));
            conta += grupos[g][1].toInt();
            // The period's total adds the rounded subtotals as Decimal, so no binary error returns
            // at this step.
            soma += Centavos(grupos[g][2]);
        }
        const QString periodo =
            QStringLiteral("Total de Multas no Período: %1 Total no Período >>> %2").arg(conta).arg(Dinheiro(soma));
        EXPECT_TRUE(Palavras(pdf, r.paginas).contains(periodo)) << periodo.toStdString();
        // With more than one page, finding the period's total on page r.paginas shows that it
        // closes the report and not just its first page.
        EXPECT_GT(r.paginas, 1);
    }
}

TEST_F(MunicipioMultasPecas, PartsSummaryTotalsEqualPlainSqlOverTheYear) {
    // The net value is rounded per invoice and then summed. COALESCE matters because a Null
    // discount would make the whole difference Null and SUM would skip it: 100.00 without a
    // discount and 50.00 less 5.00 must give 145.00, not 45.00.
    const auto soma = Sqlite(Arquivo(), QStringLiteral(
        "SELECT COUNT(*), SUM(\"Total reposicao\"), SUM(Desconto_valor), "
        "SUM(ROUND(\"Total reposicao\" - COALESCE(Desconto_valor, 0), 2)) FROM Reposicao "
        "WHERE \"Data reposicao\" BETWEEN '2026-01-01' AND '2026-12-31'"))[0];
    // Without a discount the gross and net totals would be equal, and a body that mixed them up
    // would still pass.
    ASSERT_GT(Centavos(soma[2]), Decimal()) << "some invoices carry a discount";
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoPecasResumido corpo;
    corpo.vgInicio = QDate(2026, 1, 1);
    corpo.vgFim = QDate(2026, 12, 31);
    const QString pdf = pasta.filePath(QStringLiteral("resumo.pdf"));
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    // Linhas() holds one line more than there are invoices, so 40 invoices make 41 lines.
    EXPECT_EQ(int(corpo.Linhas().size()) - 1, soma[0].toInt());
    EXPECT_EQ(corpo.TotalValor(), Centavos(soma[1]));
    EXPECT_EQ(corpo.TotalDesconto(), Centavos(soma[2]));
    EXPECT_EQ(corpo.TotalLiquido(), Centavos(soma[3]));
    const QString totais = QStringLiteral("%1 %2 %3").arg(Dinheiro(corpo.TotalValor()), Dinheiro(corpo.TotalDesconto()),
                                                           Dinheiro(corpo.TotalLiquido()));
    EXPECT_TRUE(Palavras(pdf, r.paginas).contains(totais)) << totais.toStdString();
    // The file's own Relnota is never written.
    EXPECT_EQ(Sqlite(Arquivo(), QStringLiteral("SELECT COUNT(*) FROM Relnota"))[0][0].toInt(), 0);
}

TEST_F(MunicipioMultasPecas, PartsBySecretariatTotalsEqualPlainSqlOverAMonth) {
    const auto soma = Sqlite(Arquivo(), QStringLiteral(
        "SELECT COUNT(*), SUM(Qtd_peca), SUM(Total) FROM \"Item reposicao\" WHERE \"Data reposicao\" BETWEEN "
        "'2026-03-01' AND '2026-03-31' AND \"Codigo secretaria\" = '01'"))[0];
    // The discounts of the month's invoices of secretariat 01 that have a line on the pages.
    const auto descontos = Sqlite(Arquivo(), QStringLiteral(
        "SELECT SUM(Desconto_valor) FROM Reposicao AS r WHERE \"Data reposicao\" BETWEEN '2026-03-01' AND '2026-03-31' "
        "AND \"Codigo secretaria\" = '01' AND EXISTS (SELECT 1 FROM \"Item reposicao\" AS i WHERE "
        "i.\"Numero reposicao\" = r.\"Numero reposicao\" AND i.\"Data reposicao\" = r.\"Data reposicao\" "
        "AND i.\"Codigo secretaria\" = '01')"))[0];
    ASSERT_GT(soma[0].toInt(), 0);
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoPecasSecretaria corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    corpo.vgSecretaria = QStringLiteral("01");
    const QString pdf = pasta.filePath(QStringLiteral("pecas.pdf"));
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(int(corpo.Linhas().size()) - 1, soma[0].toInt());
    EXPECT_EQ(corpo.TotalQuantidade(), Centavos(soma[1]));
    EXPECT_EQ(corpo.TotalValor(), Centavos(soma[2]));
    EXPECT_EQ(corpo.TotalDescontos(), Centavos(descontos[0]));
    const QString ultima = Palavras(pdf, r.paginas);
    EXPECT_TRUE(ultima.contains(QStringLiteral("Totais >>> %1 %2").arg(Dinheiro(corpo.TotalQuantidade()), Dinheiro(corpo.TotalValor()))))
        << ultima.toStdString();
    // The net line is looked for only when the month has discounts; without them the test asks
    // nothing about it.
    if (corpo.TotalDescontos() > Decimal()) {
        EXPECT_TRUE(ultima.contains(QStringLiteral("Líquido >>> ") + Dinheiro(corpo.TotalValor() - corpo.TotalDescontos())));
    }
}

// A year's parts by secretariat and its summary, each previewed while another station changes,
// deletes and re-dates replacements: what the preview shows and prints is the year as it stood when
// the run opened (UmEstadoDoArquivo.h), and the other station never waits for the preview.
TEST_F(MunicipioMultasPecas, PartsReportsPrintOneStateOfTheFileWhileAnotherStationSavesDuringThePreview) {
    // Chooses the municipality again in place of the one from SetUp, while the databases are still
    // closed.
    u.usaMunicipio(0.05, 1, 2026);
    ASSERT_TRUE(core::AbreBancos(true));
    struct Caso {
        const char* nome;
        // A factory rather than a body, so that each run starts from a new one with no lines or
        // totals left from the last.
        std::function<std::unique_ptr<CorpoReposicao>()> corpo;
        const char* tabela; // the rows another station changes, and their value column
        const char* valor;
    };
    // The other station must change the table its report reads: item lines for the first, invoices
    // for the second. Names with a space carry their own SQL quotes.
    const Caso casos[] = {
        {"por secretaria", [] { return std::make_unique<CorpoPecasSecretaria>(); }, "\"Item reposicao\"", "Total"},
        {"resumido", [] { return std::make_unique<CorpoPecasResumido>(); }, "Reposicao", "\"Total reposicao\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each run reads the rest of the year on a thread of its own after its first page (its
        // second and last stage): the other station saves once that reading has ended, and must
        // then wait for nothing.
        zov::teste::Sinal leituraTerminada;
        const auto ano = [&]() -> std::unique_ptr<output::CorpoRelatorio> {
            // Cleared for each new body, or the mark left by an earlier run would end the wait
            // before this run had finished reading.
            leituraTerminada.Zera();
            auto corpo = c.corpo();
            corpo->vgInicio = QDate(2026, 1, 1);
            corpo->vgFim = QDate(2026, 12, 31);
            // Stages count from zero, so 1 is the second. The signal is captured by reference and
            // must outlive the body that calls this.
            corpo->vgAposEtapa = [&leituraTerminada](int etapa) {
                if (etapa == 1) leituraTerminada.Marca();
            };
            return corpo;
        };
        // The dates are the first day inside the year being printed and the first day after it. In
        // the last argument, ASSERT_TRUE leaves only the lambda: a timeout records a failure but
        // does not by itself return from the test.
        output::teste::ConfereUmEstado(ano, Arquivo(),
                                       output::teste::MudancasDeOutraEstacao(
                                           QString::fromUtf8(c.tabela), QStringLiteral("\"Data reposicao\""),
                                           QString::fromUtf8(c.valor), QStringLiteral("1"), QStringLiteral("2026-01-01"),
                                           QStringLiteral("2027-01-01")),
                                       pasta.path(),
                                       [&] { ASSERT_TRUE(leituraTerminada.Espera()) << "the run's reading never ended"; });
    }
}

// Two stations summarise different periods at once, several times over: each prints its own
// period's invoices every time, and the file's Relnota stays untouched.
TEST_F(MunicipioMultasPecas, TwoStationsEachSummariseTheirOwnPeriod) {
    const int vezes = 4;
    // QProcess can be neither copied nor moved, so each station holds its own by pointer and can
    // still be stored in a vector.
    struct Estacao {
        QString inicio, fim, esperado;
        std::unique_ptr<QProcess> processo;
    };
    std::vector<Estacao> estacoes;
    for (const auto& [inicio, fim] : {std::pair{"2026-01-01", "2026-01-31"}, std::pair{"2026-06-01", "2026-07-31"}}) {
        const auto s = Sqlite(Arquivo(), QStringLiteral(
            "SELECT COUNT(*), SUM(\"Total reposicao\"), SUM(Desconto_valor), "
            "SUM(ROUND(\"Total reposicao\" - COALESCE(Desconto_valor, 0), 2)) FROM Reposicao "
            "WHERE \"Data reposicao\" BETWEEN '%1' AND '%2'").arg(QString::fromLatin1(inicio), QString::fromLatin1(fim)))[0];
        ASSERT_GT(s[0].toInt(), 0);
        // The line a station must print for each run: count, gross, discount and net, with a
        // decimal point and no thousands mark, such as "12 1234.50 10.00 1224.50".
        const QString esperado = QStringLiteral("%1 %2 %3 %4")
                                     .arg(s[0].toInt())
                                     .arg(Centavos(s[1]).format(2, u'.'), Centavos(s[2]).format(2, u'.'),
                                          Centavos(s[3]).format(2, u'.'));
        const auto br = [](const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")); };
        estacoes.push_back({br(inicio), br(fim), esperado, std::make_unique<QProcess>()});
    }
    // If both periods had the same totals, a station printing the other's invoices would go
    // unnoticed.
    ASSERT_NE(estacoes[0].esperado, estacoes[1].esperado);
    for (Estacao& e : estacoes) {
        // Errors go straight to the test's own error output, leaving standard output with just the
        // lines that are read and compared here.
        e.processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The prefix comes from the start's day and month, 01/01/2026 giving "0101-" and
        // 01/06/2026 giving "0106-", so the stations do not overwrite each other's PDFs.
        e.processo->start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_resumo"),
                          {u.pasta(), e.inicio, e.fim, pasta.filePath(e.inicio.left(2) + e.inicio.mid(3, 2) + u'-'),
                           QString::number(vezes)});
        ASSERT_TRUE(e.processo->waitForReadyRead(zov::teste::kGuardaMs));
        ASSERT_EQ(QString::fromUtf8(e.processo->readLine()).trimmed(), QStringLiteral("pronto"));
    }
    // A separate loop, so that neither station gets its newline before both have answered
    // "pronto".
    for (Estacao& e : estacoes)
        e.processo->write("\n");
    for (Estacao& e : estacoes) {
        SCOPED_TRACE(e.inicio.toStdString());
        ASSERT_TRUE(e.processo->waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(e.processo->exitCode(), 0);
        QStringList saida = QString::fromUtf8(e.processo->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The "pronto" line was consumed earlier. Taking "fim" off the end leaves one line per
        // run, which the next check counts against vezes.
        ASSERT_EQ(saida.takeLast(), QStringLiteral("fim"));
        ASSERT_EQ(saida.size(), vezes);
        for (const QString& linha : saida)
            EXPECT_EQ(linha, e.esperado);
        // Only the PDF of the last run is opened, "0101-4.pdf" for the January station.
        const QString pdf = pasta.filePath(e.inicio.left(2) + e.inicio.mid(3, 2) + QStringLiteral("-%1.pdf").arg(vezes));
        EXPECT_TRUE(Palavras(pdf, 1).contains(QStringLiteral("PERÍODO DE %1 A %2").arg(e.inicio, e.fim)));
    }
    EXPECT_EQ(Sqlite(Arquivo(), QStringLiteral("SELECT COUNT(*) FROM Relnota"))[0][0].toInt(), 0);
}

} // namespace
