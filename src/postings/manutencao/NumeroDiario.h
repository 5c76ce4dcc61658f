#pragma once

#include <QDate>
#include <QString>

namespace zov::lancamentos {

// The next posting number of a day, MM.DD.NNN, drawn from a counter table ("Contador_reposicao",
// "Contador_servico") whose row "Mes contador" = MM.DD keeps the last number handed out. The draw is
// a unit of work of its own, committed at once and before the posting's own, so that two stations
// never get the same number and none waits for another's open posting. Throws engine::DbError.
QString SorteiaNumeroDiario(const QString& tabelaContador, const QDate& data);

} // namespace zov::lancamentos
