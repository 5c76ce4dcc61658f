#pragma once

#include "admin/backup/EntidadeBackup.h"
#include "admin/backup/ServicosZip.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace zov::admin {

class PastaTrabalho;

// The checks a database taken from an archive passes before it may stand for a unit's database:
// the restore's before it replaces the live one, the FTP utility's before a fetched archive
// replaces the backup kept on the station. Each gives the empty text, or why the file is refused
// (Portuguese, naming the archive).
class ConfereBackup {
public:
    // The caller's check of the entity a backup belongs to: empty when it may be taken, else why
    // not (a whole sentence).
    using ConfereEntidade = std::function<QString(const EntidadeBackup& doArquivo)>;


    // The database `nomeBanco` ("VEICULO.MDB") at the archive's root, whatever the letter case of
    // the entry's name, unpacked into `trabalho` under `nomeBanco` (`*banco` receives its path) and
    // held to every check below in this order: its header (Cabecalho), its pages as they are
    // written (Paginas, with `entidade` asked of the entity row as soon as its page is read, most
    // often within the first megabyte: another entity's backup is refused before its bulk is
    // written), SQLite's integrity check with the password of `conexao`, the structure the schema
    // text `esquema` builds (Estrutura), the values its fields may hold (Valores). The entity of
    // the whole file is the caller's to check again.
    static QString Extrai(const QString& arquivoZip, const QString& nomeBanco, const QString& conexao,
                          const QString& esquema, const PastaTrabalho& trabalho, const ProgressoZip& progresso,
                          QString* banco, const ConfereEntidade& entidade = {});

    // Before the entry is unpacked: its first bytes must be a SQLite database header that gives its
    // own size (pages × page size; every SQLite since 2010 writes it) with fewer free pages than
    // pages (and, when it counts any, the free list's first trunk), that size must be the entry's
    // declared size, and the bytes the archive holds for it (`compactado`, 0 when unknown) must be
    // more than a database's pages in use ever pack into (its free pages, zeroed by a deletion,
    // pack to nothing; the page check holds them to the free list): an entry that would unpack into
    // far more than a database of that header, or a small archive claiming a huge database, is
    // never written.
    static QString Cabecalho(const QString& arquivoZip, const QString& entrada, quint64 tamanho, quint64 compactado,
                             const QByteArray& inicio);

    // While the entry is written: its pages must be those of a database (PaginasDoBanco), so the
    // writing stops at the first page that cannot be one: every page reached from the header, the
    // schema or another page as what it is and in that kind's form, at most `limiteEmEspera`
    // bytes of pages waiting for the page that reaches them, and none left waiting at the end. A
    // file of noise, or padded up to the size its header was made to claim, is refused within its
    // first pages, not after filling the disk every station shares.
    // `entidade`, when given, is asked of the first row of `Usuario` once its page is read; its
    // refusal stops the writing as it is.
    static ConfereBlocoZip Paginas(const QString& arquivoZip, const QString& entrada, quint64 limiteEmEspera,
                                   const ConfereEntidade& entidade = {});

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
