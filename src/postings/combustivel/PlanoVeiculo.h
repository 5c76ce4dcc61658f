#pragma once

#include "engine/Decimal.h"

#include <QDate>

#include <vector>

namespace zov::lancamentos {

// One planned fill-up of a vehicle.
struct AbastecimentoPlanejado {
    QDate data;
    Decimal quantidade; // litres, three places
    Decimal valor;      // money, two places: the fill-up's share of the vehicle's money by its litres
};

// A vehicle's fill-ups in one month and the litres of its share that the month could not take.
struct PlanoVeiculo {
    std::vector<AbastecimentoPlanejado> abastecimentos;
    Decimal litrosNaoPlanejados;
};

// `total` rounded half to even to `casas` places (0 to 4) in parts of that many places, one for each
// of `pesos` (none below 0), that add up to it exactly: each part is its exact share of the total by
// its weight, cut to the last place, and the units the cuts left over go one each to the parts with
// the largest cut, the later part first on a tie. Each part is then within one unit of its exact
// share. Weights all 0 share the total equally. A negative total or weight, or no weight, throws
// std::invalid_argument.
std::vector<Decimal> Reparte(Decimal total, const std::vector<Decimal>& pesos, int casas);
// The same in `partes` equal shares: they differ by one unit of the last place at most, the larger
// ones last.
std::vector<Decimal> Reparte(Decimal total, int partes, int casas);

// The fill-ups of a vehicle's share of `litros` (three places) and `valor` (money, two places) in
// the month that begins on `inicio`. The whole tank-fulls of the share plus two fill-ups, spaced as
// evenly as the month allows (Int(30 / n) days apart, closer when the month is shorter), never
// dated outside the month: a share that needs more fill-ups than the month has days gets one a day,
// at most a tank-full each; the litres beyond a tank-full a day are left out, with their part of the
// money, and returned as not planned. The quantities add up to the litres planned and the fill-ups'
// money, each its share by its litres, to the money planned, to the cent.
// A tank below 1 litre throws std::invalid_argument.
PlanoVeiculo PlanejaVeiculo(Decimal litros, Decimal valor, int tanque, QDate inicio);

} // namespace zov::lancamentos
