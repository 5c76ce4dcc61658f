#pragma once

#include <QDate>
#include <QDateTime>

namespace zov::core {

// Today's date and the time now, as the program reads them for what it shows and stores (a posting's
// default date, a report's issue date, the working year of a typed "dd/mm"). The machine's clock,
// unless a test has fixed the day (costuras::Relogio): what a window shows then never depends on
// when the test runs.
QDate Hoje();
QDateTime Agora();

} // namespace zov::core
