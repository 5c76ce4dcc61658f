#pragma once

#include <QString>

namespace zov::lancamentos {

// Which change a due list is about: the vehicle's due mark and interval columns, and the work
// table of the schema that names the list (the rights table of the consult and of its report; the
// list itself is computed by each reader, never kept there).
struct TipoTroca {
    const char* marca;     // Veiculo column: odometer at which the next change is due
    const char* intervalo; // Veiculo column: kilometres between changes
    const char* tabela;    // Tempo_km or Tempo_pneu
};

inline constexpr TipoTroca kTrocaOleo{"Odometro_troca", "Km_oleo", "Tempo_km"};
inline constexpr TipoTroca kTrocaPneu{"Odometro_troca_pneu", "Km_pneu", "Tempo_pneu"};

// The vehicles due for the change: a due mark above 0 reached by the highest fill-up odometer. One
// row per vehicle with Placa, Codigo_v, Codigo_m, [Codigo secretaria], Km_oleo (the interval),
// Odometro_troca (the mark), Kmrodados and [Data abastece] (of that fill-up; the latest when several
// share the highest reading). Unordered: the consult and the oil and tyre reports order it by
// secretariat, then plate. Each reader runs it for itself, so that two stations never share a list.
QString SqlTrocasDevidas(const TipoTroca& tipo);

} // namespace zov::lancamentos
