/*
 * Records the SQL that the open databases run and replays it straight through SQLite to time it.
 * While a capture lives, SQLite's statement trace calls Registra for the main connections and for
 * those the observer reports; it drops bookkeeping and appends the expanded text with its database
 * index, under a mutex because several threads may trace at once. ReexecutaMs takes that list and
 * runs it on fresh connections to the same files, so the databases must still be open in core::gBD
 * at replay.
 */
#include "piso/PisoSql.h"

#include "core/sessao/Sessao.h"
#include "engine/Conexao.h"
#include "engine/ConexaoSeparada.h"
#include "engine/Database.h"
#include "engine/dialect/Dialeto.h"

#include <QElapsedTimer>

#include <array>
#include <cstdio>
#include <sqlite3.h>

namespace zov::bench {

namespace {

// The engine's transaction bookkeeping around a report's statements: not part of the report's
// own work. Every other statement counts, the catalogue's look-ups included: they are work the
// report makes the engine do.
bool EhDaCamada(const char* sql) {
    // Compared as prefixes, ignoring case. "--" is there because SQLite traces a trigger's
    // statements as SQL comments.
    static const char* const kInicios[] = {"BEGIN", "COMMIT", "ROLLBACK", "END", "PRAGMA", "SAVEPOINT", "RELEASE", "--"};
    for (const char* inicio : kInicios)
        if (qstrnicmp(sql, inicio, qstrlen(inicio)) == 0) return true;
    return false;
}

// Opens the layer's file a second time by its path. Without the create flag a missing file is not
// made, and no mutex is needed since one thread uses the connection.
sqlite3* AbreCru(sqlite3* daCamada) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(sqlite3_db_filename(daCamada, "main"), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    // Registered before any replay, as statements using the dialect's functions or collation would
    // not prepare without them.
    engine::dialect::registra(db);
    // A negative size counts KiB, so this is 16 MiB.
    sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr); // the layer's page cache
    return db;
}

// Every column of every row read once, as a program that shows them must.
qsizetype LeTudo(sqlite3_stmt* st) {
    qsizetype soma = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                soma += qsizetype(sqlite3_column_int64(st, c));
                break;
            case SQLITE_FLOAT:
                soma += qsizetype(sqlite3_column_double(st, c));
                break;
            case SQLITE_TEXT:
                // The text is fetched before its length, so that the bytes counted are those of
                // the UTF-8 form.
                sqlite3_column_text(st, c);
                soma += sqlite3_column_bytes(st, c);
                break;
            case SQLITE_BLOB:
                sqlite3_column_blob(st, c);
                soma += sqlite3_column_bytes(st, c);
                break;
            default:
                break;
            }
        }
    }
    return soma;
}

} // namespace

// Each trace keeps a pointer into origens_; a deque's push_back leaves earlier elements where they
// are, so those pointers stay valid.
CapturaInstrucoes::CapturaInstrucoes() {
    for (int i = 0; i < core::kNumBancos; ++i) {
        if (!core::gBD[size_t(i)]) continue;
        origens_.push_back({this, i});
        sqlite3_trace_v2(core::gBD[size_t(i)]->conexao().handle(), SQLITE_TRACE_STMT, &CapturaInstrucoes::Registra,
                         &origens_.back());
    }
    observador_.emplace(engine::costuras::ObservadorConexaoSeparada.EmTeste(
        [this](sqlite3* conexao, const QString& arquivo) { Observa(conexao, arquivo); }));
}

// A reading thread's connection: its statements count with those of the database of its file.
void CapturaInstrucoes::Observa(sqlite3* conexao, const QString& arquivo) {
    for (int i = 0; i < core::kNumBancos; ++i) {
        if (!core::gBD[size_t(i)] || core::gBD[size_t(i)]->Name() != arquivo) continue;
        std::lock_guard trava(mutex_);
        origens_.push_back({this, i});
        sqlite3_trace_v2(conexao, SQLITE_TRACE_STMT, &CapturaInstrucoes::Registra, &origens_.back());
        return;
    }
}

// The observer goes first, so no new connection joins while tracing is being switched off.
CapturaInstrucoes::~CapturaInstrucoes() {
    observador_.reset();
    for (const Origem& o : origens_)
        if (core::gBD[size_t(o.banco)])
            sqlite3_trace_v2(core::gBD[size_t(o.banco)]->conexao().handle(), 0, nullptr, nullptr);
}

int CapturaInstrucoes::Registra(unsigned, void* contexto, void* st, void* texto) {
    const auto* origem = static_cast<Origem*>(contexto);
    if (EhDaCamada(static_cast<const char*>(texto))) return 0;
    // Null when memory or the length limit runs out; that statement is then left unrecorded.
    char* expandido = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(st));
    if (!expandido) return 0;
    {
        std::lock_guard trava(origem->captura->mutex_);
        origem->captura->instrucoes_.push_back({origem->banco, QByteArray(expandido)});
    }
    sqlite3_free(expandido);
    return 0;
}

double ReexecutaMs(const std::vector<InstrucaoCapturada>& instrucoes) {
    std::array<sqlite3*, core::kNumBancos> cru{};
    // Opened before the clock starts, so connecting is not measured.
    for (int i = 0; i < core::kNumBancos; ++i)
        if (core::gBD[size_t(i)]) cru[size_t(i)] = AbreCru(core::gBD[size_t(i)]->conexao().handle());
    qsizetype soma = 0;
    QElapsedTimer relogio;
    relogio.start();
    for (sqlite3* db : cru)
        if (db) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const InstrucaoCapturada& i : instrucoes) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(cru[size_t(i.banco)], i.sql.constData(), int(i.sql.size()), &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "piso: %s: %s\n", sqlite3_errmsg(cru[size_t(i.banco)]), i.sql.constData());
            continue;
        }
        soma += LeTudo(st);
        sqlite3_finalize(st);
    }
    // Read before the rollback and the closing, which stay out of the time.
    const double ms = relogio.nsecsElapsed() / 1e6;
    for (sqlite3* db : cru) {
        if (!db) continue;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    [[maybe_unused]] static volatile qsizetype sumidouro;
    sumidouro = soma; // keeps the reads from being optimised away
    return ms;
}

} // namespace zov::bench
