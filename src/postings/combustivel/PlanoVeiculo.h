#pragma once

#include "engine/Decimal.h"

#include <QDate>

#include <vector>

namespace zov::lancamentos {

// One planned fill-up of a vehicle.
struct AbastecimentoPlanejado {
    QDate data;
    Decimal quantidade; // litres, three places
    Decimal valor;      // money, two places: the quantity times the price per litre
};

// A vehicle's fill-ups in one month and the litres of its share that the month could not take.
struct PlanoVeiculo {
    std::vector<AbastecimentoPlanejado> abastecimentos;
    Decimal litrosNaoPlanejados;
};

// `total` rounded half to even to `casas` places (0 to 4) in `partes` (above 0) parts of that many
// places that add up to it exactly: the parts differ by one unit of the last place at most, the
// larger ones last. A negative total or partes < 1 throws std::invalid_argument.
std::vector<Decimal> Reparte(Decimal total, int partes, int casas);

// The fill-ups of a vehicle's share of `litros` (three places) in the month that begins on `inicio`,
// each worth its quantity times `preco` rounded half to even to cents. The whole tank-fulls of the
// share plus two fill-ups, spaced as evenly as the month allows (Int(30 / n) days apart, closer
// when the month is shorter), never dated outside the month: a share that needs more fill-ups than
// the month has days gets one a day, at most a tank-full each; the litres beyond a tank-full a day
// are left out and returned as not planned. The quantities add up to the litres planned.
// A tank below 1 litre throws std::invalid_argument.
PlanoVeiculo PlanejaVeiculo(Decimal litros, int tanque, Decimal preco, QDate inicio);

} // namespace zov::lancamentos
