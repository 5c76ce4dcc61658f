#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace zov::engine {
class Database;
} // namespace zov::engine

namespace zov::core {

// Numbers for new records, drawn from the table "SYS~Sequencial" of database 0 through gTbSequencial
// (one row per database file, table and numbered field, holding the last value handed out). A
// number is reserved in a short write of its own on the numbering's own connection
// (BancoNumeracao), committed at once outside the caller's transaction, so that other stations see
// it at once and never wait for the caller's open work. Only when the caller's own transaction
// already holds database 0's file (it read or wrote it) would that connection wait for this very
// station; the reservation is then written in the caller's transaction and kept or undone with it.
// The reservation is marked with gEstacao and gIdentificacao; only the last reservation of a row,
// still carrying this session's mark, can be given back.
//
// Stations take turns at the table through FilaSequencial, a wait in the kernel served in the
// order the stations came, so a draw waits only for the draws ahead of it. A row that is held
// outside that queue (a lock error, or a row changed, added or deleted meanwhile) or a file kept busy
// by another station's write is tried again after a short pause. While a draw waits, the
// AguardaSequencial hook is asked every half second whether to go on. The functions below throw
// engine::DbError:
//  - 3059 (operation cancelled by the user, not a lock error) when the hook gives up; the
//    description says that another station holds the numbering;
//  - at once, with the engine's number, when the table is not open (3078), missing or damaged, or
//    its stored value cannot be read for the field's type (3421), since waiting cannot mend that;
//  - 3043 when the queue's lock file ("VEICULO.SEQ" beside the database) cannot be used;
//  - 3001 for a database index outside 0 to 2.

// The next number of (gBancos(bd), tabela, campo), counted up by incremento. A pair without a row
// gets one holding `valor` as text; a non-empty `valor` is then itself the result, an empty one
// starts the count at incremento. Fields of dictionary type "C" give text, right-aligned in a mask
// made only of "9" (with zeros) or only of "#" (with blanks); a number wider than that mask is not
// drawn (3349, the row unchanged): cut to its rightmost characters it would repeat a code; type
// "D" gives a date (QDate) that many days on; any other type a number (double).
QVariant ProximoSequencial(int bd, const QString& tabela, const QString& campo,
                           const QVariant& valor = QString(), int incremento = 1);

// Gives the pair's last reservation back (Valor = Valor Anterior, Identificacao emptied) when it
// carries this station's and this session's mark; else leaves the values as they are.
void DesfazSequencial(int bd, const QString& tabela, const QString& campo);

// Sets the pair's row to the greatest stored value of `campo` in table `tabela` of database bd (text
// compared as stored, so zero-padded codes compare by their number), adding the row when missing.
// Nothing when the table has no rows. Waits for its turn like a draw, then throws the engine's
// DbError at once (no retries).
void AcertaSequencial(int bd, const QString& tabela, const QString& campo);

// Deletes every row of "SYS~Sequencial" and sets the rows of the pairs (table, field) of database 0
// from the data, as AcertaSequencial does, in one unit of work on the numbering's connection and in
// one turn, so that no station draws from a missing row meanwhile. Any failure undoes it all (the
// table stays exactly as it was) and is thrown as the engine's DbError.
void RefazSequencias(const std::vector<std::pair<QString, QString>>& pares);

// Runs `escrita` in this station's turn at the numbering (the queue of the draws above), inside one
// unit of work on the numbering's own connection, committed before the turn passes on: for counters
// other than "SYS~Sequencial" that must be read and advanced with no other station in between.
// When the caller's transaction already holds database 0's file, the work runs on gBD[0] in a
// nested unit of that transaction instead (kept or undone with it). Errors that another station
// explains (locks, a busy file) undo the try and run `escrita` again after a short pause while the
// AguardaSequencial hook agrees (3059 when it gives up, as a draw); any other DbError is thrown at
// once. `descricao` names the numbering in the messages.
void EscreveNaVezDaNumeracao(const QString& descricao, const std::function<void(engine::Database&)>& escrita);

} // namespace zov::core
