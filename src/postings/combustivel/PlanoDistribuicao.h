#pragma once

#include "engine/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace zov::lancamentos {

// A monthly distribution of one fuel to one secretariat's vehicles (a row of "Distribui").
struct Distribuicao {
    QString mes;        // "MM"
    QString secretaria; // Codigo secretaria
    QString combustivel; // Codigo_c
    Decimal litroCarro;  // each vehicle's share of the month's litres
    Decimal valorCarro;  // and of its value
    Decimal qtdPosta;    // the month's litres (0: not known, the shares alone count)
    Decimal valor;       // the month's money (0: not known, the shares alone count)
    int carros = 0;      // N_carros, the vehicles that share the month (0: every vehicle)

    // The key the fill-ups it generates carry in Codigo_trava: month, secretariat, fuel.
    QString Trava() const { return mes + secretaria + combustivel; }
};

// The plan of a distribution and the fill-ups it generates, on database 0.
namespace PlanoDistribuicao {

// Fill-ups of a vehicle in the month: the whole tank-fulls of its share plus two.
int Abastecimentos(double litroCarro, int tanque);
// Days between two planned fill-ups: 1 above 30 fill-ups, else Int(30 / n).
int Passo(int abastecimentos);

// A plan built: its rows and, one line each, what could not be planned (for the user).
struct ResultadoPlano {
    int linhas = 0;
    QStringList naoPlanejado;
};

// Rebuilds the plan (Distribui_carros) of the month `mes` of the working year `exercicio` for the
// `carros` vehicles of the distribution's secretariat using its fuel that share the month: the
// active ones first, then in code order (every such vehicle when `carros` is 0). Each gets its share
// of litres and of money in the fill-ups of PlanejaVeiculo. When the shares are the month's (the
// window proposes them rounded), the month's litres are repartitioned to the thousandth and its
// money to the cent, each vehicle's by its litres, so the plan adds up to the month's figures
// exactly; shares typed by hand that do not make the month are kept as typed. Litres left out
// (fewer vehicles than `carros`, more than a tank-full a day) are named in naoPlanejado, and their
// money is left out with them. Every vehicle planned is checked first (a tank
// above 0): a failing one leaves the old plan as it was and throws engine::DbError 3001 with a
// message naming the vehicle. The old plan is then replaced in one unit of work.
ResultadoPlano GeraDistribuicao(const Distribuicao& d, int exercicio);

// The number of fill-ups that carry the distribution's lock key.
int ContaLancamentosDistribuicao(const Distribuicao& d);

// What a generation did: the fill-ups it created, or, when the distribution already had fill-ups
// (another station generated them meanwhile), how many it found, and then it created none.
struct ResultadoGeracao {
    int criados = 0;
    int jaGerados = 0;
};

// Turns the plan into fill-ups: the daily numbers are drawn first (each in its own turn), then every
// header, item and plan number is written in one unit of work, so a failure leaves no half of it.
// The distribution is claimed in that unit: it is checked there to carry no fill-up yet, and no
// other station can post between that check and the commit (the unit holds the file's write lock),
// so two stations generating at once post the plan once. Each fill-up's month of sending (`Envio`)
// is the month of its date; its quantity is the planned one to the thousandth, its total the
// planned value to the cent, its price per litre the total over the quantity
// (LimitesAbastecimento::PrecoItem). A plan with a date outside the working year `exercicio`, or
// outside the distribution's month, creates nothing and throws engine::DbError naming the date.
// The plan posted is the plan as stored inside that unit (another station may have saved the
// distribution again, planning it anew, since the numbers were drawn); numbers drawn for days the
// plan no longer has stay gaps, and days it gained get theirs drawn before the unit is run again.
ResultadoGeracao CriaLancamentosDistribuicao(const Distribuicao& d, int exercicio);

} // namespace PlanoDistribuicao

} // namespace zov::lancamentos
