#pragma once

// How a field is presented wherever it appears (input mask, kind of value, caption), and the key
// fields of the system's named indexes, known before any record set is open.

#include <QString>
#include <QStringList>

namespace zov::core {

// Items of DicionarioCampo.
inline constexpr int kItemMascara = 1;
inline constexpr int kItemTipo = 2; // "C" text, "N" number, "D" date or time, "M" long text, "I" picture
inline constexpr int kItemLegenda = 3;

// The field name is looked up whole and upper-cased (no trimming; "Tabela.Campo" is not found).
// Item 1: the mask (empty for free fields); item 2: the type letter; item 3: the caption.
// A name not in the dictionary gives "" for items 1 and 2 and the name exactly as passed for item 3.
// "COD~LAN" in any case gives "C" for every item. Other items give "".
QString DicionarioCampo(const QString& campo, int item);

// Every field name the dictionary knows, upper case, in the order of its table; "COD~LAN" excluded.
QStringList CamposDoDicionario();

// Fills `resultado` with the key fields of `indice`, in key order, for the database file
// "VEICULO.MDB", "CLIENTES.MDB" or "XAL.MDB" (both names compared upper-cased). An index the
// catalogue does not know gives an empty list. For any other database `resultado` is left as passed.
void CamposIndice(const QString& indice, QStringList& resultado, const QString& banco);

// The index name as index lists show it: "CODIGO PECAS" of "VEICULO.MDB" becomes "Codigo_p".
QString CorrigeNomeIndice(const QString& indice, const QString& banco);

// The table or field name as the rights, query-builder and database-information windows list it:
// unchanged for every database.
QString NormalizaNome(const QString& nome, const QString& banco);

} // namespace zov::core
