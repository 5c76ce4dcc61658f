#pragma once

#include <QString>

namespace zov::lancamentos {

// Which change a due list is about: the vehicle's due mark and interval columns, and the table the
// oil and tyre reports print.
struct TipoTroca {
    const char* marca;     // Veiculo column: odometer at which the next change is due
    const char* intervalo; // Veiculo column: kilometres between changes
    const char* tabela;    // the list as the last opening left it, for the reports
};

inline constexpr TipoTroca kTrocaOleo{"Odometro_troca", "Km_oleo", "Tempo_km"};
inline constexpr TipoTroca kTrocaPneu{"Odometro_troca_pneu", "Km_pneu", "Tempo_pneu"};

// The vehicles due for the change: a due mark above 0 reached by the highest fill-up odometer. One
// row per vehicle with Placa, Codigo_v, Codigo_m, [Codigo secretaria], Km_oleo (the interval),
// Odometro_troca (the mark), Kmrodados and [Data abastece] (of that fill-up; the latest when several
// share the highest reading). Unordered: the consult orders by secretariat, then plate.
QString SqlTrocasDevidas(const TipoTroca& tipo);

// Replaces the report table's rows with the due list in one unit of work, so a report never reads
// it half built. Throws the engine's DbError.
void GravaTrocasDevidas(const TipoTroca& tipo);

} // namespace zov::lancamentos
