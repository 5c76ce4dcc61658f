#pragma once

#include "engine/Decimal.h"

#include <QString>

#include <optional>

// The forms in which names and amounts go into the audit court's files. Pure functions; none of
// them reads the station's locale.
namespace zov::audit_export {

// A name or description cleaned for the court's files: every accented Latin letter becomes its
// plain letter ("Á" "A", "À" "A", "ò" "o", "ç" "c", "Ñ" "N", ...; case kept), then every double quote
// and point is dropped, a single dash is dropped, a pair of blanks becomes one blank. The apostrophe
// stays. Dropping the double quote is what keeps a quoted field of the files whole: the files escape
// nothing.
//   "AUTO-POSTO S.A." -> "AUTOPOSTO SA";  "PEÇAS - ME" -> "PECAS  ME";  "A---B" -> "A-B"
QString TiraAcentos(const QString& texto);

// Money text: the amount's text ("," or "." as decimal point) with a point and two decimals.
//   "5" -> "5.00";  "12,5" -> "12.50";  "-3,5" -> "-3.50";  "" -> ".00"
QString TIRA(const QString& texto);

// Quantity text: the amount's text with a point and three decimals.
//   "5" -> "5.000";  "1,5" -> "1.500";  "12,345" -> "12.345"
QString TIRA2(const QString& texto);

// The text of an amount as the build hands it to TIRA and TIRA2: digits, a leading "-" when
// negative, "," and the decimals actually present (none for a whole number), no thousands
// separator; rounded half to even to `casas` places first (2 for money, 3 for quantities), so
// that no amount ever carries more decimals than its rule gives.
//   (12.5, 2) -> "12,5";  (40, 3) -> "40";  (1.2345, 3) -> "1,234"
QString TextoDoValor(Decimal valor, int casas);

// An amount typed by a user (in a review window) in the form the build stores it: digits with at
// most one decimal separator, "," or ".", followed by no more than `casas` decimals (2 for money, 3
// for quantities) and an optional leading "-"; blanks at both ends ignored. No value for anything
// else (letters, two separators, thousands separators, too many decimals, an empty text).
//   ("32,5", 3) -> "32.500";  ("5.89", 2) -> "5.89";  (",5", 2) -> "0.50";  ("abc", 2) -> none
std::optional<QString> ValorDigitado(const QString& texto, int casas);

} // namespace zov::audit_export
