#pragma once

#include "engine/Colecao.h"
#include "engine/Field.h"
#include "engine/Parametros.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace zov::engine {

class Database;

// A SELECT of the system's dialect read a page at a time, for a grid that shows a few dozen of
// many thousand rows: opening reads only the identities (rowids) of its rows, in its order; the
// values of the rows asked for are read when asked, as the file holds them then. Only a statement
// whose rows are rows of one table can be read so (Paginavel); for any other (a union, a grouping,
// a join, a derived table, or one that keeps only its first rows: TOP) nothing is read past the
// statement's columns and the caller reads it whole as a record set. Never writes.
//
// Opened with a number of first rows, it reads, in one read transaction, how many rows there are
// and the rowids of those first rows only: a grid's first view needs no more, and a year of items
// opens without walking the year. The other rowids are read when a row past them is first asked
// for (LeRestantes), in a later read: they follow the last of the first rows as the file then
// orders them, so no row shows twice nor is skipped at the seam, and the count stays the one of
// the opening (rows added since are not shown, as for rows added after an opening read whole; a
// row missing then shows empty at the end, as a deleted one).
class ConsultaPaginada {
public:
    // Throws DbError: the translator's, 3061 when the values differ in number from the `?` marks,
    // SQLite's (a missing table or column).
    // lidos: the rowids of the statement's rows in its order, just read by a record set over the
    // same statement; they are taken instead of being read again.
    // primeiras: above 0, only the rowids of that many first rows are read now (see above).
    ConsultaPaginada(Database& db, const QString& sql, const Parametros& valores = {},
                     std::optional<std::vector<qint64>> lidos = std::nullopt, int primeiras = 0);

    bool Paginavel() const { return paginavel_; }
    // The statement's columns, named and typed as a record set over it names and types them; a
    // computed column has type 0 (its values are typed each by its storage class).
    const Colecao<Field>& Fields() const { return campos_; }
    int Linhas() const { return linhas_; }
    // Rows whose rowids have been read: all of them, or the first ones until LeRestantes.
    int LinhasLidas() const { return static_cast<int>(rowids_.size()); }
    // Reads the rowids past the first rows (nothing when every one is read), through db as
    // LePagina. Throws DbError like LePagina; the rows read stay as they were then.
    void LeRestantes(Database& db);
    // A row's rowid; 0 for a row whose rowid is not read (LeRestantes first) or was not found.
    qint64 Rowid(int linha) const;
    // The row of a rowid among the rows read, -1 when they hold none such.
    int LinhaDoRowid(qint64 rowid) const;

    // The values of rows primeira .. primeira + quantas - 1 (clipped to the rows there are), each
    // in column order and typed as Field::Value gives them, read through db: the database the
    // statement was opened on, or one opened again on the same file (rowids stay; nothing here
    // outlives a database that was closed). A row deleted since opening, or changed so that it no
    // longer meets the statement's conditions, comes back with no values (empty). Rows past the
    // rowids read have theirs read first (LeRestantes).
    // Throws DbError: 3001 for a closed database, SQLite's (a file another station keeps busy).
    // Each call is one reading scope of db's connection (LeituraUnica).
    std::vector<std::vector<QVariant>> LePagina(Database& db, int primeira, int quantas);

    // A row's bookmark, as a record set over the same table gives it.
    static QByteArray Marca(qint64 rowid);
    // The rowid a bookmark names; 0 for a text that is no bookmark.
    static qint64 RowidDaMarca(const QByteArray& marca);

private:
    Parametros parametros_;
    Colecao<Field> campos_;
    bool paginavel_ = false;
    QString leituraPagina_; // the statement narrowed to the rowids of a JSON array, the last `?`
    QString leituraRowids_; // the statement's rowids in its order
    std::vector<qint64> rowids_;
    int linhas_ = 0;
};

} // namespace zov::engine
