#pragma once

#include "engine/Decimal.h"
#include "reports/consumption/GruposConsumo.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace zov::reports {

// Which fill-up items the month statements count: items of fuel (their `Tipo combustivel` begins
// with "1"; lubricants and flex fuels do not count) dated in months mesDe to mesAte of the working
// year ano, of one secretariat's items (their own `Codigo secretaria`) or of all.
struct CriterioLitros {
    int ano = 0;
    int mesDe = 1, mesAte = 12;
    QString secretaria; // empty: every secretariat
};

// Litres of one vehicle, month, fuel type and fuel.
struct LitrosItem {
    QString veiculo;
    int mes = 0;
    QString tipo;   // Tipo combustivel
    QString codigo; // Codigo_c
    Decimal litros;
};

// The counted items, read for the statements' arithmetic (litres added one by one, each addition
// rounded to three decimals, in date order). When no counted item carries a fourth decimal — the
// fill-up windows take three — that rounding changes nothing, and the items come summed by the
// database per vehicle, month, type and fuel; otherwise they come one by one in date order.
// Throws the engine's error.
std::vector<LitrosItem> LeLitros(const AbreConsultaGrupos& abre, const CriterioLitros& criterio);
// LeLitros' statements in a stage of a staged reading (engine::LeituraEmEtapas), the sums being
// statement `lugar` of its stage: the sums, then the items one by one, read in the same transaction
// only when some sum counts a fourth decimal. restricao narrows the items further, its marks bound
// to the values of campoDaPrimeira in the stage's first linhasDaPrimeira rows.
std::vector<engine::LeituraEmEtapas::Instrucao> InstrucoesLitros(const CriterioLitros& criterio, int lugar,
                                                                 const QString& restricao = {},
                                                                 const QString& campoDaPrimeira = {},
                                                                 int linhasDaPrimeira = 1);
// The litres of those two statements' rows, as LeLitros gives them.
std::vector<LitrosItem> LitrosLidos(engine::Recordset& somados, engine::Recordset& itens);

// The litres summed as the statements add them.
struct SomaLitros {
    // Each vehicle's items in the order read.
    QHash<QString, std::vector<LitrosItem>> porVeiculo;
    // One group per fuel type and fuel, ordered by type and then by fuel code; codigo is the fuel
    // code, descricao the fuel's description, valor the litres.
    std::vector<GrupoConsumo> porCombustivel;
};
SomaLitros SomaPorVeiculoECombustivel(const std::vector<LitrosItem>& itens, const QHash<QString, QString>& descricoes);

// The month's name as the statements print it ("MARÇO"); empty outside 1 to 12.
QString NomeDoMes(int mes);

} // namespace zov::reports
