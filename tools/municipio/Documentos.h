#pragma once

#include <QString>

#include <set>

namespace zov::municipio {

class Aleatorio;

// Registration numbers with valid check digits, drawn at random, written with the masks the entry
// windows use.
QString GeraCpf(Aleatorio& a);      // "999.999.999-99"
QString GeraCnpj(Aleatorio& a);     // "99.999.999/0001-99"
QString GeraRenavam(Aleatorio& a);  // 11 digits

// The check digit of a Renavam's first ten digits (weights 3 2 9 8 7 6 5 4 3 2; 10 counts as 0).
int DigitoRenavam(const QString& dezDigitos);
// True when `renavam` has 11 digits and the right check digit.
bool ValidaRenavam(const QString& renavam);

// Plates "ABC-1234", none repeated among those already in `usadas` (which receives the new one).
QString GeraPlaca(Aleatorio& a, std::set<QString>& usadas);

} // namespace zov::municipio
