#pragma once

// A report's floor for the report benchmark: the time its own statements take run alone through
// SQLite (same files, same page cache, the dialect's functions and collation registered), plus its
// pages at the page engine's own rate on a plain list. The report's time over this floor is the
// cost of everything between the two.

#include <QByteArray>
#include <QString>

#include <vector>

namespace zov::bench {

// One statement as SQLite ran it, with its bound values written in.
struct InstrucaoCapturada {
    int banco = 0; // index in core::gBD
    QByteArray sql;
};

// While it lives, records every statement the open databases (core::gBD) start, except the
// engine's own bookkeeping (transactions, pragmas, its catalogue tables, trigger bodies).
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
    std::vector<Origem> origens_;
    std::vector<InstrucaoCapturada> instrucoes_;
};

// Runs the statements in their order on connections of its own to the databases' files, reading
// every column of every row, inside one transaction that is rolled back (a report's work tables
// leave nothing behind). Milliseconds, preparing included.
double ReexecutaMs(const std::vector<InstrucaoCapturada>& instrucoes);

// Milliseconds a page of the page engine writing a plain list of `paginas` pages to a PDF file.
double MsPorPagina(int paginas);

} // namespace zov::bench
