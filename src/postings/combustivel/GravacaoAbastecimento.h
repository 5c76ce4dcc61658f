#pragma once

#include "engine/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace zov::engine {
class Database;
} // namespace zov::engine

namespace zov::lancamentos {

// A fill-up header as the fill-up table keeps it.
struct CabecalhoAbastecimento {
    QDate data;
    QString numero;
    QString autorizacao;
    QString veiculo;
    double km = 0; // 0: no odometer reading (a generated fill-up), stored empty
    QString contrato;
    QString secretaria;
    QString nome;
    QString percurso;
    QString tipoPagamento;
    QString envio;
    QString codigoTrava; // key of the monthly distribution that generated it; empty when typed
};

// One item: "1 - COMBUSTÍVEL", "2 - LUBRIFICANTE" or "3 - FLEX" (empty: stored empty), the fuel
// code, quantity, unit price (none: stored empty), total and the vehicle's modality.
struct ItemAbastecimento {
    QString tipo;
    QString combustivel;
    Decimal quantidade;
    std::optional<Decimal> valorLitro;
    Decimal total;
    QString tipoCarro;
};

// Writes a fill-up with its items inside the caller's unit of work: the header (its total kept by
// the header-total rule, item by item), the items carrying the header's secretariat and contract,
// and the vehicle's running odometer when the fill-up is the vehicle's latest. Throws engine::DbError.
void InsereAbastecimento(engine::Database& banco, const CabecalhoAbastecimento& cabecalho,
                         const QList<ItemAbastecimento>& itens);

// The vehicle's modality (Tipo_carro, "1-OFICIAL"...) that each of its fill-up items carries; Null
// when the vehicle is not found or has none. Throws engine::DbError.
QVariant ModalidadeDoVeiculo(engine::Database& banco, const QString& veiculo);

// Sets the vehicle's Km_rodados to `km` when no fill-up of the vehicle is later than (data, numero):
// an old fill-up, saved again, never takes the odometer back. Returns whether it was set.
bool AtualizaKmRodados(engine::Database& banco, const QString& veiculo, const QDate& data, const QString& numero,
                       double km);

} // namespace zov::lancamentos
