#pragma once

#include "admin/correcoes/Correcoes.h"

#include <QString>
#include <QStringList>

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
};

// What an import of arquivo would do, found without changing anything: the file read whole and
// every field its mapping needs checked. Throws DbError 3011 for a name that matches no mapping,
// 3343 for a damaged file, 3265 ("O arquivo X não tem o campo Y.") for a field the file lacks.
struct PreviaImportacao {
    QString tabela;      // the table it would replace
    int existentes = 0;  // the rows that table holds now
    int registros = 0;   // the file's records
};
PreviaImportacao PreveImportacao(engine::Database& bd, const QString& arquivo);

// Imports arquivo. Throws DbError: 3343 for a damaged file, 3265 for a field the file lacks,
// 3011 for a name that matches no mapping (nothing read), 3059 for a cancel; all leave every
// table as it was. A file without records changes nothing and gives 0 records.
ResultadoImportacao ImportaArquivoDBF(engine::Database& bd, engine::Workspace& ws, const QString& arquivo,
                                      const Progresso& progresso);

} // namespace zov::admin
