/*
 * Writes a whole fill-up: the header with a zero total, then each item, whose value is added to
 * that total, and last the vehicle's odometer reading. The caller provides the transaction that
 * holds these steps together.
 */
#include "postings/combustivel/GravacaoAbastecimento.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "postings/base/ItensLancamento.h"

namespace zov::lancamentos {

namespace {

// Empty text is stored as null, so optional columns have a single form of "not given".
QVariant TextoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

// Needs an open transaction: AjustaTotalCabecalho throws without one, and by then the header and
// the first item have been inserted. With no items the header stays with total 0.
void InsereAbastecimento(engine::Database& banco, const CabecalhoAbastecimento& c, const QList<ItemAbastecimento>& itens) {
    banco.Execute(QStringLiteral("INSERT INTO [Abastecimento] ([Data abastece], [Numero abastece], [Autorizacao], "
                                 "[Veiculo], [Kmrodados], [Total abastece], [Numero_contrato], [Codigo secretaria], "
                                 "[Nome], [Percurso], [Tipo_pagamento], [Envio], [Codigo_trava]) "
                                 "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
                  {c.data, c.numero, TextoOuNulo(c.autorizacao), c.veiculo, c.km > 0 ? QVariant(c.km) : QVariant(),
                   TextoOuNulo(c.contrato),
                   TextoOuNulo(c.secretaria), TextoOuNulo(c.nome), TextoOuNulo(c.percurso), TextoOuNulo(c.tipoPagamento),
                   TextoOuNulo(c.envio), TextoOuNulo(c.codigoTrava)});
    // The order must match the key fields of LigacaoAbastecimento.
    const engine::Parametros chave{c.data, c.numero, c.veiculo};
    for (const ItemAbastecimento& i : itens) {
        banco.Execute(QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], [Veiculo], "
                                     "[Tipo combustivel], [Codigo_c], [Qtd_posta], [Valor_litro], [Total], "
                                     "[Codigo secretaria], [Numero_contrato], [Tipo_carro]) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {c.data, c.numero, c.veiculo, TextoOuNulo(i.tipo), i.combustivel, i.quantidade.toDouble(),
                       i.valorLitro ? QVariant::fromValue(*i.valorLitro) : QVariant(), QVariant::fromValue(i.total), TextoOuNulo(c.secretaria),
                       TextoOuNulo(c.contrato), TextoOuNulo(i.tipoCarro)});
        // Must follow the item's INSERT, since the stored items are summed and compared with the
        // total. Items of 100.00 and 50.50 take the header from 0 to 100.00 and then to 150.50.
        AjustaTotalCabecalho(banco, LigacaoAbastecimento(), chave, {}, i.total);
    }
    // A reading of zero or less counts as not given: the header stored null and the vehicle keeps
    // its reading.
    if (c.km > 0) AtualizaKmRodados(banco, c.veiculo, c.data, c.numero, c.km);
}

// An unknown vehicle gives a null QVariant, not an error.
QVariant ModalidadeDoVeiculo(engine::Database& banco, const QString& veiculo) {
    auto rs = banco.OpenRecordset(QStringLiteral("SELECT [Tipo_carro] FROM [Veiculo] WHERE [Codigo_v] = ?"), {veiculo});
    return rs->Eof() ? QVariant() : rs->Fields(0).Value();
}

// Sets the vehicle's reading only when this is its latest fill-up, so a posting entered late does
// not put an older reading back. False means a later one exists and nothing was changed.
bool AtualizaKmRodados(engine::Database& banco, const QString& veiculo, const QDate& data, const QString& numero,
                       double km) {
    // Within one day the numbers are compared as text, which follows the draw order because they
    // are zero-padded: "03.15.007" comes before "03.15.010". The comparison is strict, so the
    // posting's own row, already inserted, does not count as later.
    auto posteriores = banco.OpenRecordset(
        QStringLiteral("SELECT [Numero abastece] FROM [Abastecimento] WHERE [Veiculo] = ? AND ([Data abastece] > ? OR "
                       "([Data abastece] = ? AND [Numero abastece] > ?))"),
        {veiculo, data, data, numero});
    if (!posteriores->Eof()) return false;
    banco.Execute(QStringLiteral("UPDATE [Veiculo] SET [Km_rodados] = ? WHERE [Codigo_v] = ?"), {km, veiculo});
    return true;
}

} // namespace zov::lancamentos
