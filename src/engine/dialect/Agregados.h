#pragma once

struct sqlite3;

namespace zov::engine::dialect {

// Registers Sum and Avg as zov_sum and zov_avg, exact over values of up to four decimal places
// (money), and StDev, StDevP, Var, VarP (Nulls skipped; Null with too few values) and First, Last
// (the value of the first / last row aggregated, Null included) as zov_stdev ... zov_last.
void registraAgregados(sqlite3* db);

} // namespace zov::engine::dialect
