#pragma once

// A floor for the benchmarks: the statements an operation started, run again alone through SQLite
// (same files, same page cache, the dialect's functions and collation registered). The operation's
// time over this floor is the cost of everything between it and SQLite.

#include "engine/Costuras.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

struct sqlite3;

namespace zov::bench {

// One statement as SQLite ran it, with its bound values written in.
struct InstrucaoCapturada {
    int banco = 0; // index in core::gBD
    QByteArray sql;
};

// While it lives, records every statement the open databases (core::gBD) start, and those of the
// connections reading threads open to their files (engine::ConexaoSeparada), in the order they
// start, except the engine's own bookkeeping (transactions, pragmas, its catalogue tables, trigger
// bodies).
class CapturaInstrucoes {
public:
    CapturaInstrucoes();
    ~CapturaInstrucoes();
    CapturaInstrucoes(const CapturaInstrucoes&) = delete;
    CapturaInstrucoes& operator=(const CapturaInstrucoes&) = delete;

    const std::vector<InstrucaoCapturada>& instrucoes() const { return instrucoes_; }

private:
    static int Registra(unsigned tipo, void* contexto, void* st, void* texto);
    struct Origem {
        CapturaInstrucoes* captura;
        int banco;
    };
    void Observa(sqlite3* conexao, const QString& arquivo);
    std::deque<Origem> origens_; // their addresses are the tracing's context
    std::mutex mutex_;
    std::vector<InstrucaoCapturada> instrucoes_;
    // Every reading thread's connection is traced too while the capture lasts.
    std::optional<decltype(engine::costuras::ObservadorConexaoSeparada)::Troca> observador_;
};

// Runs the statements in their order on connections of its own to the databases' files, reading
// every column of every row, inside one transaction that is rolled back (an operation's work tables
// leave nothing behind). Milliseconds, preparing included.
double ReexecutaMs(const std::vector<InstrucaoCapturada>& instrucoes);

} // namespace zov::bench
