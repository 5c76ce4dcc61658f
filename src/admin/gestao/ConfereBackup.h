#pragma once

#include <QByteArray>
#include <QString>

namespace zov::admin {

class PastaTrabalho;

// The checks a database taken from an archive passes before it may replace the live one, beyond
// SQLite's integrity check and the entity: each gives the empty text, or why the file is refused
// (Portuguese, naming the archive).
class ConfereBackup {
public:
    // Before the entry is unpacked: its first bytes must be a SQLite database header, and the
    // size that header gives (pages × page size) the entry's declared size, so an entry that would
    // unpack into far more than a database of that header is never written.
    static QString Cabecalho(const QString& arquivoZip, const QString& entrada, quint64 tamanho, const QByteArray& inicio);

    // The unpacked database `banco` against an empty one built in `trabalho` from the schema text
    // of the program folder named as the database ("VEICULO.DEF"): the same tables, fields and
    // indexes (else a database of another version, to be brought up to this one by ADAPTA, or a
    // file changed outside the system, each difference named), and no trigger, view, table or
    // index the schema does not create.
    static QString Estrutura(const QString& arquivoZip, const QString& banco, const QString& conexao,
                             const PastaTrabalho& trabalho);
};

} // namespace zov::admin
