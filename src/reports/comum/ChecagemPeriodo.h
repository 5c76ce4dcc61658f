#pragma once

#include "output/CriterioRelatorio.h"

#include <QDate>
#include <QString>

class QWidget;

namespace zov::reports {

// The one check of a period a report window asks for: the refusal names the box to focus and the
// message the window gives for it. Every window words its own messages; the rule is the same.

// What a window says when a period is refused.
struct MensagensPeriodo {
    QString inicio;             // the initial date missing or not a date
    QString fim;                // the final date missing or not a date, or before the initial
    bool ordemNoInicio = false; // the final date before the initial refuses on the initial box, in its words
    QString ordem;              // the words of that refusal when they are its own; empty: as above
};

// The refusal of a period: the box to focus and its message; no box when the period is sound.
using FalhaPeriodo = output::RecusaCriterio;

// The period inicio..fim typed in the boxes caixaInicio and caixaFim (core::ConfereDatas).
FalhaPeriodo ChecaPeriodo(const QDate& inicio, QWidget* caixaInicio, const QDate& fim, QWidget* caixaFim,
                          const MensagensPeriodo& mensagens);

} // namespace zov::reports
