#pragma once

#include <QList>
#include <QString>

// Number helpers and the check digits of the Brazilian CPF and CNPJ. None of them fails.
namespace zov::core {

// The number a text begins with, "." as the decimal point: blanks anywhere are ignored, an optional
// sign, digits, a fraction and an exponent ("E" or "D") are read, reading stops at the first character
// that cannot continue the number; a text without a number gives 0.
double NumeroInicial(const QString& texto);

// The number in a text typed with the current separators (gSepDecimal): with "," as the decimal
// separator every "." is dropped and "," read as the decimal point ("1.234,56" gives 1234.56);
// otherwise every "," is dropped ("1.234,56" gives 1.23456). Then as NumeroInicial.
double ValorNumerico(const QString& texto);

// 0 for the empty text, otherwise ValorNumerico(texto).
double ValorOuZero(const QString& texto);

// The largest value of the list compared against a start of 0 (so a list of negative numbers or an
// empty list gives 0), in single precision.
float MaiorValor(const QList<double>& valores);

// One modulus-11 check digit of the digits of texto (".", "/", "-", ",", ":" and trailing blanks are
// dropped; another character counts as 0). Weights 2, 3, 4, ... from the last character; with
// r = sum mod 11 the digit is 0 when r < 2, else 11 - r. The empty text when nothing is left.
QString DigitoModulo11(const QString& texto);

// True when the CPF (points and dash allowed) has the right check digits, or is empty.
bool ValidaCpf(const QString& texto);

// True when the CNPJ (points, slash and dash allowed) has 14 digits with the right check digits,
// or is empty.
bool ValidaCnpj(const QString& texto);

} // namespace zov::core
