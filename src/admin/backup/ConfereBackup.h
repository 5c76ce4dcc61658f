#pragma once

#include "admin/backup/ServicosZip.h"

#include <QByteArray>
#include <QString>

namespace zov::admin {

class PastaTrabalho;

// The checks a database taken from an archive passes before it may stand for a unit's database:
// the restore's before it replaces the live one, the FTP utility's before a fetched archive
// replaces the backup kept on the station. Each gives the empty text, or why the file is refused
// (Portuguese, naming the archive).
class ConfereBackup {
public:
    // The database `nomeBanco` ("VEICULO.MDB") at the archive's root, whatever the letter case of
    // the entry's name, unpacked into `trabalho` under `nomeBanco` (`*banco` receives its path) and
    // held to every check below in this order: its header (Cabecalho), its pages as they are
    // written (Paginas), SQLite's integrity check with the password of `conexao`, the structure
    // the schema text `esquema` builds (Estrutura), the values its fields may hold (Valores). The
    // entity it belongs to is the caller's to check.
    static QString Extrai(const QString& arquivoZip, const QString& nomeBanco, const QString& conexao,
                          const QString& esquema, const PastaTrabalho& trabalho, const ProgressoZip& progresso,
                          QString* banco);

    // Before the entry is unpacked: its first bytes must be a SQLite database header that gives its
    // own size (pages × page size; every SQLite since 2010 writes it) with fewer free pages than
    // pages, that size must be the entry's declared size, and the bytes the archive holds for it
    // (`compactado`, 0 when unknown) must be more than a database ever packs into: an entry that
    // would unpack into far more than a database of that header, or a small archive claiming a huge
    // database, is never written.
    static QString Cabecalho(const QString& arquivoZip, const QString& entrada, quint64 tamanho, quint64 compactado,
                             const QByteArray& inicio);

    // While the entry is written: its pages must be those of a database, so the writing stops as
    // soon as the data stop agreeing with the header. A page of zeros only, or one that begins as
    // no page of a database does (a b-tree page's kind, the number of a page of the file), is no
    // page a database of this system writes, beyond the free pages its header counts (and the page
    // SQLite leaves unused at 1 GiB): a file padded up to a size its header was made to claim is
    // refused at its first megabytes, not after filling the disk every station shares.
    static ConfereBlocoZip Paginas(const QString& arquivoZip, const QString& entrada);

    // The unpacked database `banco` against an empty one built in `trabalho` from the schema text
    // `esquema`: the same tables, fields and indexes (else a database of another version, to be
    // brought up to this one by ADAPTA, or a file changed outside the system, each difference
    // named), and no trigger, view, table or index the schema does not create (the statistics
    // tables of SQLite's ANALYZE included: the system never makes them).
    static QString Estrutura(const QString& arquivoZip, const QString& banco, const QString& conexao,
                             const QString& esquema, const PastaTrabalho& trabalho);

    // Every row of every table of `banco` keeps what its fields may hold, by the rules the import
    // of the older version's files keeps (core/schema/RegrasValores): a number in a numeric field
    // (no text such as "nan") within its type's range, a text no longer than its field, a primary
    // key never blank. The first row that breaks one is named: table, row, field and value.
    static QString Valores(const QString& arquivoZip, const QString& banco, const QString& conexao);
};

} // namespace zov::admin
