#pragma once

#include <QString>
#include <QVariant>

namespace zov::core {

// Numbers for new records, drawn from the table "SYS~Sequencial" of database 0 through gTbSequencial
// (one row per database file, table and numbered field, holding the last value handed out). A
// number is reserved in a short write of its own, outside the caller's transaction, so that other
// stations see it at once; the row is locked from Edit to Update, so two stations never get the
// same number. The reservation is marked with gEstacao and gIdentificacao; only the last
// reservation of a row, still carrying this session's mark, can be given back.
//
// A row that another station holds (a lock error, or a row changed, added or deleted meanwhile) is
// tried again every 0.5 s (Espera); before each wait the AguardaSequencial hook is asked whether to
// go on. The functions below throw engine::DbError:
//  - 3059 (operation cancelled by the user, not a lock error) when the hook gives up;
//  - at once, with the engine's number, when the table is not open (3078), missing or damaged, or
//    its stored value cannot be read for the field's type (3421), since waiting cannot mend that;
//  - 3001 for a database index outside 0 to 2.

// The next number of (gBancos(bd), tabela, campo), counted up by incremento. A pair without a row
// gets one holding `valor` as text; a non-empty `valor` is then itself the result, an empty one
// starts the count at incremento. Fields of dictionary type "C" give text, right-aligned in a mask
// made only of "9" (with zeros) or only of "#" (with blanks), keeping its rightmost characters; type
// "D" gives a date (QDate) that many days on; any other type a number (double).
QVariant ProximoSequencial(int bd, const QString& tabela, const QString& campo,
                           const QVariant& valor = QString(), int incremento = 1);

// Gives the pair's last reservation back (Valor = Valor Anterior, Identificacao emptied) when it
// carries this station's and this session's mark; else leaves the values as they are.
void DesfazSequencial(int bd, const QString& tabela, const QString& campo);

// Sets the pair's row to the greatest stored value of `campo` in table `tabela` of database bd (text
// compared as stored, so zero-padded codes compare by their number), adding the row when missing.
// Nothing when the table has no rows. Throws the engine's DbError at once (no retries).
void AcertaSequencial(int bd, const QString& tabela, const QString& campo);

} // namespace zov::core
