#pragma once

#include "engine/DbError.h"
#include "engine/EsperaRepassada.h"
#include "engine/Linhas.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace zov::engine {

class Conexao;
class Database;
class Recordset;
struct ConexaoSeparada;

// How far a user's query may go (LeituraSeparada).
struct LimitesLeitura {
    // Rows and bytes of values kept: the rows past them are not read, and the record set holds the
    // first ones (LeituraSeparada::Cortada). A query without a condition over a join never ends and
    // would take the machine's whole memory.
    qint64 linhas = 500000;
    std::size_t bytes = std::size_t(256) << 20;
    // How long the reading may keep the shared file's read lock: a query still reading then goes on
    // over a private copy of the state it was reading, and the file is free again (while a reading
    // holds the lock, no other station can commit).
    std::chrono::milliseconds prazoNoArquivo{500};
};

// A query whose rows are read on a thread of its own, over a connection of its own to the same
// file (read-only), so that the thread that asked keeps working meanwhile and may stop it: a
// query a user wrote can take any time (a join of four tables without a condition never ends).
// The statement is described on the caller's database first (its columns, whether its rows are
// one table's), so the record set handed over at the end is one of that database, as
// Database::OpenRecordset would have made it; only the rows come from the other connection.
// A connection of the layer is never used by two threads: the other thread has its own, and the
// caller's is not touched while the rows are read.
class LeituraSeparada {
public:
    // Describes sql (the system's dialect, no `?` marks) on db in this thread, then starts reading
    // its rows. tipo: dbOpenDynaset or dbOpenSnapshot, as for OpenRecordset. aoTerminar, when
    // given, is called on the reading thread once the reading has ended (rows read, failed or
    // stopped). Throws the DbError of the description (the dialect's, SQLite's).
    // The reading thread's first reads wait for another station as this thread's would (its
    // AguardaArquivo, EsperaRepassada): aoAguardar, when given, is called on the reading thread when
    // such a wait begins, so that this thread, which does not wait in Espera or Resultado, calls
    // MostraEspera (posted to its events, say).
    LeituraSeparada(Database& db, const QString& sql, int tipo, std::function<void()> aoTerminar = {},
                    LimitesLeitura limites = {}, std::function<void()> aoAguardar = {});
    // Stops the reading when it still runs and waits for its thread.
    ~LeituraSeparada();
    LeituraSeparada(const LeituraSeparada&) = delete;
    LeituraSeparada& operator=(const LeituraSeparada&) = delete;

    // Asks the statement to stop (from any thread): it ends within a few thousand of SQLite's
    // steps, or while it waits for another station's lock within a slice of that wait (without this
    // thread's AguardaArquivo, the busy timeout at most).
    void Interrompe();
    // On the thread that started the reading: while the reading thread waits for another station,
    // shows the wait with this thread's AguardaArquivo until the file is had, the wait is given up
    // (the reading then ends with 3059) or the reading ends. Returns at once when it does not wait.
    void MostraEspera();
    // Rows read so far (any thread). The count never goes back, also when the rows are read again
    // from the private copy.
    qint64 LinhasLidas() const { return lidas_.load(std::memory_order_relaxed); }
    // True once the reading has gone over to its private copy and the shared file is free (any
    // thread).
    bool NaCopia() const { return naCopia_.load(std::memory_order_relaxed); }
    bool Terminada() const;
    // Waits at most ms milliseconds for the end; true when the reading has ended.
    bool Espera(int ms);

    // In the caller's thread, waiting for the end (and showing a wait for another station as
    // MostraEspera does): the record set with every row. Throws the reading's DbError: 3059, saying
    // how many rows had been read, when it was stopped, or saying so when the user gave up waiting
    // for another station; 3001 when the database was closed meanwhile or its schema changed under
    // the statement.
    std::unique_ptr<Recordset> Resultado();
    // After Resultado: whether the query had more rows than the limits let it keep, and then what
    // to tell the user ("São mostradas só as primeiras N linhas ..."); empty otherwise.
    bool Cortada() const { return cortada_; }
    QString AvisoDoCorte() const;

private:
    void le(const ConexaoSeparada& origem, const QString& sql, bool comRowid, int colunas);
    bool leDe(Conexao& conexao, const QString& sql, bool comRowid, int colunas);
    static int PararSePedido(void* leitura);

    std::unique_ptr<Recordset> registros_;
    std::function<void()> aoTerminar_;
    std::atomic<bool> parar_{false};
    std::atomic<qint64> lidas_{0};
    std::atomic<bool> naCopia_{false};
    LimitesLeitura limites_;
    // On the reading thread: when the hold of the shared file ends, and whether it was reached.
    std::chrono::steady_clock::time_point fimNoArquivo_{std::chrono::steady_clock::time_point::max()};
    bool prazoVencido_ = false;
    bool cortada_ = false; // written by the reading thread until terminada_
    mutable std::mutex mutex_;
    std::condition_variable fim_;
    bool terminada_ = false;
    Linhas linhas_;                // written by the reading thread until terminada_
    std::optional<DbError> erro_;  // likewise
    std::function<void()> aoAguardar_;
    EsperaRepassada espera_;       // the reading thread's wait for another station
    std::thread fio_;
};

} // namespace zov::engine
