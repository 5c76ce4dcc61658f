#pragma once

#include "admin/correcoes/Correcoes.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace zov::engine {
class Database;
}

namespace zov::admin {

// The import of the older dBASE version's files, one file a run: the file's name says which table
// it refills. The file is read whole first; then, in one unit of work, the table (and, for the
// posting headers, its day counters) is emptied and refilled by the file's fixed mapping, the day
// counters are rebuilt from the headers, and the headers' totals are rebuilt from their items
// (whichever of the two files comes first, and however often). Driver codes of three characters
// are padded to four with a leading "0" here, in the drivers and in the trips alike.

// The seventeen file names, in upper case.
QStringList ArquivosImportaveis();

struct ResultadoImportacao {
    QString tabela;  // the table refilled
    int registros = 0;
    qint64 alemDaConta = 0; // whole records of the file past its header's count, left out
};

// What an import of arquivo would do, found without changing anything: the file read whole and
// every value its mapping needs read as its target field's type and checked. Throws DbError 3011
// for a name that matches no mapping, 3343 for a damaged file, 3265 ("O arquivo X não tem o campo
// Y.") for a field the file lacks, and for a value the target field cannot take one that names the
// file, the record, the field and the value ("Arquivo X.DBF, registro N, campo F, valor "V": ..."):
// 3343 for a value that is not what its field declares (a number "nan", a text with a NUL byte),
// 3349 for a number beyond the target's type, 3163 for a text longer than the target, 3058 for a
// key left blank.
// The rows read and checked are kept in the preview, so that the import that follows it writes
// them without reading the file again.
struct ImportacaoLida;
struct PreviaImportacao {
    QString tabela;      // the table it would replace
    int existentes = 0;  // the rows that table holds now
    int registros = 0;   // the file's records
    qint64 alemDaConta = 0; // whole records of the file past its header's count, which are not imported
    std::shared_ptr<const ImportacaoLida> lida;
};
PreviaImportacao PreveImportacao(engine::Database& bd, const QString& arquivo);

// Imports arquivo. Throws DbError: those of PreveImportacao, 3022 for a key that repeats one of an
// earlier record (naming the record as above), 3059 for a cancel; all leave every table as it was.
// A file without records changes nothing and gives 0 records.
ResultadoImportacao ImportaArquivoDBF(engine::Database& bd, engine::Workspace& ws, const QString& arquivo,
                                      const Progresso& progresso);
// Imports the rows a preview read and checked (the file is not read again), with the same errors.
ResultadoImportacao ImportaArquivoDBF(engine::Database& bd, engine::Workspace& ws, const PreviaImportacao& previa,
                                      const Progresso& progresso);

} // namespace zov::admin
