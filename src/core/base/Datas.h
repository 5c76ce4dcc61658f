#pragma once

#include <QString>
#include <QVariant>

// Date, time and emptiness helpers. None of them fails.
namespace zov::core {

// Order of day, month and year in the short date form of the system.
enum class OrdemData { DiaMesAno, MesDiaAno };

// Converts a text typed in the short date form, day first: "25/12/1998", "25-12-98", "5.1.2024",
// "25/12" (current year), optionally followed by a time "hh:mm" or "hh:mm:ss"; or a time alone.
// Two-digit years 00-29 mean 2000-2029 and 30-99 mean 1930-1999; years run from 100 to 9999.
// Returns a null QVariant for a blank text, a QDate for a date, a QDateTime for a date with a time
// (a time alone lies on 30/12/1899), and the text itself, unchanged, when it is not a date.
QVariant TextoParaData(const QString& texto);

// True for a null value; for a text, when it is empty or only blanks; for a date, when it is on or
// before 02/01/0100 (the smallest dates the system holds) or invalid; for a time, never; for any
// other value when it equals 0 (false counts as 0).
bool Vazio(const QVariant& valor);

// True when the value is an empty text, null, or a time "hhmm" or "hhmmss" with hours below 24 and
// minutes and seconds below 60 once ".", "/", "-", ",", ":", blanks, "A", "M" and "P" are dropped.
// A date or time value is checked in the form "hh:mm:ss".
bool ValidaHora(const QVariant& valor);

// The display format of a date or time mask of the field controller: each "9" becomes the current
// order letter ("d", "m", "y" in the given order, or "h", "m", "s" when the mask holds ":"), every other
// character moves on to the next letter: "99/99/9999" gives "dd/mm/yyyy" (day first) or "mm/dd/yyyy",
// "99:99" gives "hh:mm". An empty mask gives "dd/mm/yy"; a mask without "9" is returned unchanged.
QString FormatoMascara(const QString& mascara, OrdemData ordem = OrdemData::DiaMesAno);

} // namespace zov::core
