#pragma once

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

namespace zov::lancamentos {

// A monthly distribution of one fuel to one secretariat's vehicles (a row of "Distribui").
struct Distribuicao {
    QString mes;        // "MM"
    QString secretaria; // Codigo secretaria
    QString combustivel; // Codigo_c
    double litroCarro = 0;
    double valorCarro = 0;

    // The key the fill-ups it generates carry in Codigo_trava: month, secretariat, fuel.
    QString Trava() const { return mes + secretaria + combustivel; }
};

// The plan of a distribution and the fill-ups it generates, on database 0.
namespace PlanoDistribuicao {

// Fill-ups of a vehicle in the month: the whole tank-fulls of its share plus two.
int Abastecimentos(double litroCarro, int tanque);
// Days between two planned fill-ups: 1 above 30 fill-ups, else Int(30 / n).
int Passo(int abastecimentos);

// Rebuilds the plan (Distribui_carros) for the distribution's secretariat vehicles using its fuel,
// in the working year `exercicio`. Every vehicle is checked first (a tank above 0): a failing one
// leaves the old plan as it was and throws engine::DbError 3001 with a message naming the vehicle.
// The old plan is then replaced in one unit of work. Returns the rows planned.
int GeraDistribuicao(const Distribuicao& d, int exercicio);

// True when a fill-up carries the distribution's key (the distribution is locked).
bool ExisteLancamentoDistribuicao(const Distribuicao& d);

// Turns the plan into fill-ups: the daily numbers are drawn first (each in its own turn), then every
// header, item and plan number is written in one unit of work, so a failure leaves no half of it.
// Each fill-up's month of sending (`Envio`) is the month of its date. A plan with a date outside the
// working year `exercicio` creates nothing and throws engine::DbError naming the date.
// Returns the fill-ups created.
int CriaLancamentosDistribuicao(const Distribuicao& d, int exercicio);

} // namespace PlanoDistribuicao

} // namespace zov::lancamentos
