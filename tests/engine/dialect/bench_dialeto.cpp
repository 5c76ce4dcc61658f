// Times a query of the dialect with functions, translated (through the cache) and prepared on
// every run, against the same query written for SQLite and prepared once; then the hostile
// inputs: chains of 64,000 terms, filters of thousands of OR terms, and a LIKE pattern that
// would make a backtracking matcher run without end.
#include "apoio/AjudaBench.h"
#include "engine/dialect/Dialeto.h"
#include "engine/dialect/Tradutor.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

// Shared by all the loops in main, so their totals can be divided by one another and the cache
// total by this count.
constexpr int kVezes = 10000;

// Steps through the rows without reading a column, so the time measured is SQLite's work and not
// the copying of values. The reset leaves the statement ready to run again, which the loops over
// one prepared statement rely on.
int percorre(sqlite3_stmt* s) {
    int linhas = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        ++linhas;
    sqlite3_reset(s);
    return linhas;
}

// Median of five runs, in milliseconds.
double mediana(const std::function<void()>& f) {
    // Sorting five times and taking the middle one drops a stray slow run: 3, 4, 5, 6 and 90 ms
    // give 5, where a mean would give 21.6.
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[2];
}

// Builds a long expression of n terms. A term with %1 receives its index, so "Valor = %1.5" joined
// by " OR " for n = 2 gives "Valor = 0.5 OR Valor = 1.5"; a term without it is repeated as it is,
// since arg would only warn about a missing marker.
QString cadeia(const QString& termo, const char* operador, int n) {
    QStringList termos;
    for (int i = 0; i < n; ++i)
        termos << (termo.contains(QLatin1String("%1")) ? termo.arg(i) : termo);
    return termos.join(QLatin1String(operador));
}

// Rows of a translated statement (-1 when SQLite refuses it).
int linhas(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    const QByteArray u = zov::engine::dialect::traduz(sql).toUtf8();
    // SQLite leaves s null when prepare fails, so there is nothing to finalize on this path.
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK) return -1;
    const int n = percorre(s);
    sqlite3_finalize(s);
    return n;
}

// Expects a connection on which registra has run and the Veiculo table is filled, as main leaves
// it.
void hostis(sqlite3* db) {
    using namespace zov::engine::dialect;
    std::printf("\nhostile input (median of 5 runs):\n");
    for (const char* operador : {" OR ", " AND ", " + ", " & ", " ^ "}) {
        // Tells word operators from symbols by length: OR and AND have more than one character
        // once trimmed, while +, & and ^ have one. Word operators need comparisons as terms, the
        // others plain values.
        const bool logico = QLatin1String(operador).trimmed().size() > 1;
        const QString criterio =
            cadeia(logico ? QStringLiteral("[Valor] = %1") : QStringLiteral("[Valor]"), operador, 64000);
        // traduzExpressao caches by text: a fresh Tradutor is what is timed.
        std::printf("  64,000-term chain of%-5s translated in %.1f ms\n", operador,
                    mediana([&] { Tradutor(criterio).expressao(); }));
    }
    // SQLite's own planning of a WHERE clause grows faster than its length (about 0.4 s for 5,000
    // terms, 4 s for 20,000): the longest filter runs once.
    for (int termos : {500, 5000, 20000}) {
        // Valor runs from 0.5 to 99.5 in the table, so even 500 terms cover all 100 rows and the
        // longer filters add length but no rows.
        const QString sql = QStringLiteral("SELECT Placa FROM Veiculo WHERE ") +
                            cadeia(QStringLiteral("Valor = %1.5"), " OR ", termos);
        int n = 0;
        QElapsedTimer t;
        t.start();
        // The comma expression runs the query once and then reads the clock started just above;
        // the shorter filters go through mediana, which keeps its own timer.
        const double ms = termos > 5000 ? (n = linhas(db, sql), t.nsecsElapsed() / 1e6)
                                        : mediana([&] { n = linhas(db, sql); });
        std::printf("  filter of %d OR terms: %d rows, translated and run in %.1f ms\n", termos, n, ms);
    }
    sqlite3_exec(db, "CREATE TABLE Longo (Texto TEXT COLLATE PTBR)", nullptr, nullptr, nullptr);
    // One transaction for all the inserts avoids the cost of a commit per row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Longo VALUES (?)", -1, &s, nullptr);
    // Holds no b, while the pattern below ends in ab, so no row can match and the matcher has to
    // rule out each one in full.
    const QByteArray texto(255, 'a');
    for (int i = 0; i < 10000; ++i) {
        sqlite3_bind_text(s, 1, texto.constData(), int(texto.size()), SQLITE_STATIC);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const QString like = QStringLiteral("SELECT Texto FROM Longo WHERE Texto Like '*a*a*a*a*a*a*a*a*ab'");
    int n = 0;
    const double ms = mediana([&] { n = linhas(db, like); });
    std::printf("  Like '*a*a*a*a*a*a*a*a*ab' over 10,000 rows of 255 characters: %d rows in %.1f ms\n", n,
                ms);
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_dialeto\n"
    "Mede uma consulta do dialeto com funções, traduzida (pelo cache) e preparada a cada execução,\n"
    "contra a mesma consulta escrita para o SQLite e preparada uma vez; depois as entradas hostis:\n"
    "cadeias de 64.000 termos, filtros de milhares de termos OR e um padrão LIKE que faria um\n"
    "comparador com retrocesso não terminar. Sem opções.\n";

// Times four loops over the same rows: direct, dialect with translation and prepare, translated
// but prepared once, and cache look-up alone. Comparing them shows where the extra time goes. The
// exit code is 1 when the direct and dialect queries return different numbers of rows, since their
// times would then not be comparable.
int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    using namespace zov::engine::dialect;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // Has to come before the first CREATE TABLE, because PTBR is not a collation built into
    // SQLite, and before any translated statement is prepared.
    registra(db);
    sqlite3_exec(db, "CREATE TABLE Veiculo (Placa TEXT COLLATE PTBR, Data TEXT, Valor REAL)", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // The remainders fix how many rows match. Plates start with A when i % 3 is 0 and the year is
    // 2003 when i % 5 is 3; both hold for i = 3, 18, 33 and so on to 93, which is 7 rows. Row 3 is
    // 'AEC0003', '2003-04-15', 3.5.
    for (int i = 0; i < 100; ++i) {
        char sql[200];
        std::snprintf(sql, sizeof sql, "INSERT INTO Veiculo VALUES ('%c%c%c%04d', '20%02d-%02d-15', %d.5)",
                      'A' + i % 3, 'B' + i % 5, 'C', i, i % 5, 1 + i % 12, i);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

    const QString dialeto = QStringLiteral(
        "SELECT Left(Placa, 3), Year(Data) FROM Veiculo WHERE Placa Like 'A*' AND Year(Data) = 2003");
    const char* direto = "SELECT substr(Placa, 1, 3), CAST(strftime('%Y', Data) AS INTEGER) FROM Veiculo "
                         "WHERE Placa LIKE 'A%' AND CAST(strftime('%Y', Data) AS INTEGER) = 2003";

    QElapsedTimer t;
    t.start();
    // Must be the first call with this text: later ones find it in the cache, and this time would
    // no longer be that of a translation.
    const QString primeira = traduz(dialeto);
    const qint64 primeiraNs = t.nsecsElapsed();

    sqlite3_stmt* s = nullptr;
    // Prepared before the timer restarts, so only the runs are counted.
    sqlite3_prepare_v2(db, direto, -1, &s, nullptr);
    int linhasDireto = 0;
    t.restart();
    for (int i = 0; i < kVezes; ++i)
        linhasDireto = percorre(s);
    const qint64 diretoNs = t.nsecsElapsed();
    sqlite3_finalize(s);

    int linhasDialeto = 0;
    t.restart();
    for (int i = 0; i < kVezes; ++i) {
        // The bytes stay in a named variable for as long as prepare reads them.
        const QByteArray sql = traduz(dialeto).toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr);
        linhasDialeto = percorre(s);
        // Each round prepares a new statement into s, so the old one is released here or it would
        // leak and keep the connection from closing.
        sqlite3_finalize(s);
    }
    const qint64 dialetoNs = t.nsecsElapsed();

    // The functions alone: the translated statement prepared once, like the direct one.
    const QByteArray traduzido = primeira.toUtf8();
    sqlite3_prepare_v2(db, traduzido.constData(), int(traduzido.size()), &s, nullptr);
    t.restart();
    for (int i = 0; i < kVezes; ++i)
        percorre(s);
    const qint64 funcoesNs = t.nsecsElapsed();
    sqlite3_finalize(s);

    t.restart();
    for (int i = 0; i < kVezes; ++i)
        traduz(dialeto);
    const qint64 cacheNs = t.nsecsElapsed();

    std::printf("translated: %s\n", primeira.toUtf8().constData());
    std::printf("rows per run: direct %d, dialect %d\n", linhasDireto, linhasDialeto);
    // Nanoseconds divided by 1,000 and then by the number of runs: 5,000,000 ns in all would be
    // 0.50 us for each look-up.
    std::printf("first translation: %.1f us; cached look-up: %.2f us per statement\n", primeiraNs / 1e3,
                cacheNs / 1e3 / kVezes);
    std::printf("%d runs: direct (prepared once) %.1f ms, dialect (translated+prepared each run) %.1f ms, "
                "ratio %.2f\n",
                kVezes, diretoNs / 1e6, dialetoNs / 1e6, double(dialetoNs) / double(diretoNs));
    std::printf("%d runs of the translated statement prepared once: %.1f ms, ratio %.2f\n", kVezes,
                funcoesNs / 1e6, double(funcoesNs) / double(diretoNs));
    // Runs last, so the large texts and the extra table cannot weigh on the figures above.
    hostis(db);
    // sqlite3_close refuses while a statement is still open, so each one has been finalized by
    // now.
    sqlite3_close(db);
    return linhasDireto == linhasDialeto ? 0 : 1;
}
