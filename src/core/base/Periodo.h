#pragma once

#include <QDate>

// The one rule for a period of two dates. Report windows refuse through
// reports/comum/ChecagemPeriodo.h; bodies and other windows ask here; no other code compares a
// period's dates.
namespace zov::core {

// Where a period fails: the initial date missing or not a date, the final date missing or not a
// date, or the final date before the initial (a one-day period is sound).
enum class FalhaDatas { Nenhuma, Inicio, Fim, Ordem };
FalhaDatas ConfereDatas(const QDate& inicio, const QDate& fim);

// True when ConfereDatas finds nothing wrong: a body given an unsound period prints nothing.
bool PeriodoValido(const QDate& inicio, const QDate& fim);

} // namespace zov::core
