#pragma once

#include <QDate>

#include <functional>

class QLineEdit;

namespace zov::reports {

// The final date of a report's period, offered when the user enters its box: the last day of the
// initial date's month is written and its whole text selected, so that what the user types next
// replaces it (a masked box already full would take nothing). inicio reads the initial date
// (invalid: nothing is offered); escreve writes the offer (empty: the box's text is set).
// The box is not rewritten when the focus only comes back to it (a calendar or a message closed)
// or the window puts it there (a refused period), so a date the user typed stays.
void OfereceFimDoMes(QLineEdit* fim, std::function<QDate()> inicio,
                     std::function<void(const QDate&)> escreve = {});

} // namespace zov::reports
