#pragma once

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace zov::lancamentos {

// The item being checked: the header's vehicle and contract, the item's fuel, quantity and total,
// and, for an item already stored that is being changed, its stored quantity and total (they are
// left out of the sums, so a changed row never counts twice).
struct ItemEmChecagem {
    QDate data;
    QString veiculo;
    QString contrato;
    QString combustivel; // Codigo_c
    Decimal quantidade;
    Decimal total;
    Decimal quantidadeGuardada; // 0 for a new item
    Decimal totalGuardado;      // 0 for a new item; counted only when the stored item is a fuel ("1")
    bool guardadoCombustivel = false;
};

// What the contract quantity check found, when the contract has a row for the fuel.
struct SaldoContratoVeiculo {
    Decimal litros;     // contracted
    Decimal abastecido; // stored items of this vehicle under the contract and fuel
};

// The vehicle's monthly value limit for the posting month and what its fuel items already spent.
struct LimiteMensal {
    QString mes;   // "mm/yyyy"
    Decimal valor; // Valor_mensal
    Decimal gasto; // Total of the month's fuel items of the vehicle
};

// The contract display: contracted quantity, filled by every vehicle, balance.
struct SaldoContrato {
    Decimal contratado;
    Decimal abastecido;
    Decimal saldo() const { return contratado - abastecido; }
};

// The reads of the fill-up checks, all with bound values, on database 0 (sums rounded half to even
// to three places after each addition).
namespace LimitesAbastecimento {

// Contract row of the fuel and this vehicle's filled quantity under it; nullopt when the contract
// has no row for the fuel.
std::optional<SaldoContratoVeiculo> ContratoDoVeiculo(const ItemEmChecagem& item);
// The vehicle's tank in litres (0: no check).
int Tanque(const QString& veiculo);
// The vehicle's limit for the month of `data` (Valor_mensal > 0), with the month's fuel items
// spent (the stored values of a changed item left out); nullopt without a limit.
std::optional<LimiteMensal> Limite(const QString& veiculo, const QDate& data, const ItemEmChecagem* item = nullptr);
// The contract display for the contract and fuel, every vehicle counted; nullopt without a row.
std::optional<SaldoContrato> Contrato(const QString& contrato, const QString& combustivel);
// The contract's end date; invalid when the contract is unknown.
QDate FimDoContrato(const QString& contrato);
// The last odometer before a new fill-up of the vehicle dated `data`, with the turnover rule.
double KmUltimoAbastecimento(const QString& veiculo, const QDate& data);
// An item's total: quantity times unit price, rounded half to even to cents once, from the exact
// product (a product first rounded to the four places of a Decimal could round twice). A total
// out of the decimal type's range throws std::overflow_error.
Decimal TotalItem(Decimal quantidade, Decimal preco);
// "###,###,##0.00" with the workstation's separators (money, and litres in the check's messages).
QString Formata(Decimal valor);
// Litres as they are stored, to the thousandth: "###,###,##0.000".
QString FormataLitros(Decimal litros);

} // namespace LimitesAbastecimento

} // namespace zov::lancamentos
