#pragma once

#include "engine/Decimal.h"

#include <QStringList>
#include <QVariantList>

namespace zov::engine {
class Database;
}

namespace zov::lancamentos {

// A posting header and its item rows, tied by the key fields both tables carry: the header's
// running total and the items that go with the header. Each call is meant to run inside the unit
// of work that writes the item or deletes the header, so that the total and the items never part.
struct ItensCabecalho {
    QString tabela;        // header table
    QString campoTotal;    // the header's running total
    QStringList chave;     // the header's key fields
    QString tabelaItens;   // item table
    QStringList chaveItens; // the item fields holding the header's key, in the same order

    // Adds delta to the header's total (an empty total counts as 0). One statement, so that items
    // written by two stations to one header each add their own value to what is in the file.
    void SomaAoTotal(engine::Database& banco, const QVariantList& valores, Decimal delta) const;
    // Deletes the header's item rows.
    void ExcluiItens(engine::Database& banco, const QVariantList& valores) const;
    // The sum of the header's item values (field campoValor), as the file holds them.
    Decimal SomaItens(engine::Database& banco, const QVariantList& valores, const QString& campoValor) const;
};

} // namespace zov::lancamentos
