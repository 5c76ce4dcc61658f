// Times a query of the dialect with functions, translated (through the cache) and prepared on
// every run, against the same query written for SQLite and prepared once.
#include "engine/dialect/Dialeto.h"

#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kVezes = 10000;

int percorre(sqlite3_stmt* s) {
    int linhas = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        ++linhas;
    sqlite3_reset(s);
    return linhas;
}

} // namespace

int main() {
    using namespace zov::engine::dialect;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    registra(db);
    sqlite3_exec(db, "CREATE TABLE Veiculo (Placa TEXT COLLATE PTBR, Data TEXT, Valor REAL)", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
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
    const QString primeira = traduz(dialeto);
    const qint64 primeiraNs = t.nsecsElapsed();

    sqlite3_stmt* s = nullptr;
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
        const QByteArray sql = traduz(dialeto).toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr);
        linhasDialeto = percorre(s);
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
    std::printf("first translation: %.1f us; cached look-up: %.2f us per statement\n", primeiraNs / 1e3,
                cacheNs / 1e3 / kVezes);
    std::printf("%d runs: direct (prepared once) %.1f ms, dialect (translated+prepared each run) %.1f ms, "
                "ratio %.2f\n",
                kVezes, diretoNs / 1e6, dialetoNs / 1e6, double(dialetoNs) / double(diretoNs));
    std::printf("%d runs of the translated statement prepared once: %.1f ms, ratio %.2f\n", kVezes,
                funcoesNs / 1e6, double(funcoesNs) / double(diretoNs));
    sqlite3_close(db);
    return linhasDireto == linhasDialeto ? 0 : 1;
}
