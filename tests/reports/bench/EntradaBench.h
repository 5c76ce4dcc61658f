#pragma once

// One report the report benchmark runs: its body with criteria set in code, over the unit the
// benchmark opened (the databases open as in the program, gBD). Each family of reports lists its
// entries in a function of its own (bench/Bench<Family>.cpp) that bench_relatorios.cpp calls.

#include "output/CorpoRelatorio.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zov::bench {

struct EntradaBench {
    QString janela;    // the report window's class: names the files left in --saida (frmRel00349.pdf/.txt)
    QString criterios; // the criteria of the run as a user would read them, written to <janela>.txt
    // A fresh body with its criteria set; called once per timed run.
    std::function<std::unique_ptr<output::CorpoRelatorio>()> corpo;
    // For a report over a period: narrows a fresh body's period to its first month. The benchmark
    // then times that first page too: a long period's first page aims at no more than twice it.
    std::function<void(output::CorpoRelatorio&)> umMes;
};

// The narrowing of a body whose period runs from its field inicio to its field fim: fim becomes the
// last day of inicio's month.
template <class Corpo, class Data> std::function<void(output::CorpoRelatorio&)> PrimeiroMes(Data Corpo::*inicio, Data Corpo::*fim) {
    return [inicio, fim](output::CorpoRelatorio& c) {
        Corpo& corpo = dynamic_cast<Corpo&>(c);
        const Data de = corpo.*inicio;
        corpo.*fim = de.addMonths(1).addDays(-de.day());
    };
}

using EntradasBench = std::vector<EntradaBench>;

// The working year of the unit the benchmark opened; without one, the year of the program's clock
// (which the benchmark and the tests fix at one day).
int AnoDaUnidade();

// The families' entries.
EntradasBench BenchListas();
EntradasBench BenchRequisicoes();
EntradasBench BenchViagens();
EntradasBench BenchConsumo();
EntradasBench BenchAbastecimento();
EntradasBench BenchVeiculos();

// Every family's entries, in the families' order.
EntradasBench TodasEntradas();

// The reports read in stages, over one month (not in TodasEntradas): a year's first page is
// measured against theirs.
EntradasBench EntradasDeUmMes();

} // namespace zov::bench
