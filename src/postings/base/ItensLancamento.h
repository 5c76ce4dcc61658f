#pragma once

#include "engine/Decimal.h"
#include "engine/Parametros.h"

#include <QString>
#include <QVariant>
#include <QStringList>

#include <functional>

namespace zov::engine {
class Database;
} // namespace zov::engine

namespace zov::lancamentos {

// A posting header and its items: the items carry the header's key fields under the same names.
struct LigacaoItens {
    QString tabelaCabecalho;     // "Abastecimento"
    QString tabelaItens;         // "Item abastece"
    QStringList camposChave;     // {"Data abastece", "Numero abastece", "Veiculo"}
    QString campoTotalCabecalho; // "Total abastece"; empty when the header keeps no total
    QString campoTotalItem;      // "Total"
};


// The pairs of the posting windows.
const LigacaoItens& LigacaoAbastecimento(); // Abastecimento / Item abastece
const LigacaoItens& LigacaoReposicao();     // Reposicao / Item reposicao
const LigacaoItens& LigacaoServicos();      // Servicos / Item servico

// The one rule of a header total: called inside the unit of work that writes or deletes an item,
// after the item's write or delete, it adds the item's change (totalNovo - totalAntigo, both as the
// file held them under the item's lock in that unit; a new item has totalAntigo 0, a deleted one
// totalNovo 0) to the header's stored total, rounded half to even to three decimals, and returns
// the new total. The header is read inside that transaction (which holds the file's write lock), so
// items written by two stations into one posting both count. `chave` holds the values of
// camposChave in order. Throws engine::DbError: 3034 outside a transaction; 3021 when the header
// does not exist; any error of the write.
// Invariant, checked before it returns: the new total equals the sum of the header's stored items
// (each added in turn, rounded half to even to three decimals). A break is reported: a debug build
// stops on an assertion; a release build logs it and the write goes on (the figures may have been
// broken by another station or tool before, and refusing every later item would leave the posting
// beyond repair). A test sees it through costuras::TotalDivergente.
Decimal AjustaTotalCabecalho(engine::Database& banco, const LigacaoItens& ligacao, const engine::Parametros& chave,
                             Decimal totalAntigo, Decimal totalNovo);

// The sum of a header's stored items' totals, each added in turn and rounded half to even to three
// decimals. Throws engine::DbError.
Decimal SomaItensDoCabecalho(engine::Database& banco, const LigacaoItens& ligacao, const engine::Parametros& chave);

// Inside the unit of work that deletes a header (the window's hook before the delete): deletes its
// items, so none is left counting in contract balances or limits. Returns how many were deleted.
// Throws engine::DbError 3034 outside a transaction.
int ExcluiItensDoCabecalho(engine::Database& banco, const LigacaoItens& ligacao, const engine::Parametros& chave);

// Deletes a header and its items in one unit of work of its own (nothing deleted when it fails).
void ExcluiLancamento(engine::Database& banco, const LigacaoItens& ligacao, const engine::Parametros& chave);

} // namespace zov::lancamentos
