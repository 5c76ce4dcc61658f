#pragma once

#include <QVariant>

// The value forms of the export tables, made from the registries' and postings' stored values.
// Each takes a stored value and gives the column's value; a source without any value gives a
// column without a value (an invalid QVariant). Dates and numbers are written by this code, never
// through the station's locale.
namespace zov::audit_export {

// A date as eight digits, year, month, day: 15/03/2024 -> "20240315".
QVariant DataTCE(const QVariant& data);

// The digits of a CPF or CNPJ as the registries keep it ("123.456.789-09" -> "12345678909",
// "12.345.678/0001-95" -> "12345678000195"): whatever punctuation it was typed with, the court's
// file gets digits only.
QVariant DigitosTCE(const QVariant& documento);

// The code of a choice text: its first character ("1-Em uso" -> "1", "A-Automóvel" -> "A").
QVariant CodigoTCE(const QVariant& escolha);

// A name or description cleaned (TiraAcentos); `largura` > 0 keeps only its first characters.
QVariant LimpoTCE(const QVariant& texto, int largura = 0);

// An asset number: leading blanks removed, zeros on the left up to 20 characters, of a longer
// text its last 20.
QVariant AcolchoadoTCE(const QVariant& texto);

// Money (point, two decimals) and quantity (point, three decimals) of a stored amount.
QVariant DinheiroTCE(const QVariant& valor);
QVariant QuantidadeTCE(const QVariant& valor);

// A whole number (6-digit odometer) of a stored amount, rounded half to even.
QVariant InteiroTCE(const QVariant& valor);

// The date of a typed "dd/mm/yyyy" text; no value when it is not a date.
QVariant DataDigitada(const QString& texto);

} // namespace zov::audit_export
