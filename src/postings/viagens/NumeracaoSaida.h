#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace zov::lancamentos {

// Draws the day's trip-out number (MM.DD.NNN) from the daily counter of trips out and advances it;
// empty when nothing was drawn. The program installs the shared daily counters here.
using SorteioNumero = std::function<QString(const QDate& dia)>;

void DefineSorteioSaida(SorteioNumero sorteio);
const SorteioNumero& SorteioSaida();

// The entity's numbering mode: the first letter of Usuario.Numeracao ("A" automatic, "M" manual).
QChar ModoNumeracao();

// True when the year of dia is the working year (Usuario.Exercicio) of this database.
bool NoExercicio(const QDate& dia);

} // namespace zov::lancamentos
