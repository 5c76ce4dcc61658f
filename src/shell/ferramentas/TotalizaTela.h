#pragma once

#include "engine/Decimal.h"

#include <QString>

#include <functional>

namespace zov::platform {
class TarvoGrid;
}

namespace zov::shell {

class TelaRegistros;

// The totals of one grid column over every record of a window's record set.
struct TotaisColuna {
    QString campo;
    int linhas = 0;      // records read (i)
    int comValor = 0;    // records whose value is not 0 (j)
    zov::Decimal total;  // exact: currency adds without rounding; dates add as day numbers
    bool data = false;
    bool cancelado = false;
};

// The column the user chose in the grid: the selected column, else the column of the current cell
// (the browse grid selects whole rows). -1 when none or more than one is selected.
int ColunaEscolhida(const platform::TarvoGrid& grade);

// Adds the column's field over the window's rows with the progress window shown (the user may stop
// it): the rows of the record set's table or statement (its filter) as one read finds them, all of
// one state of the file; the window's record set is not moved. Throws the engine's error.
TotaisColuna SomaColuna(TelaRegistros& janela, const QString& campo);

// The message of the totals: counts, total and averages with the Brazilian separators.
QString TextoTotais(const TotaisColuna& t);

// The main window's "Totalizar": the column chosen in the window's grid, totalled, shown by informa
// (a warning by aviso when no single column is chosen).
void TotalizaTela(TelaRegistros& janela, platform::TarvoGrid* grade, const std::function<void(const QString&)>& aviso,
                  const std::function<void(const QString&)>& informa);

} // namespace zov::shell
