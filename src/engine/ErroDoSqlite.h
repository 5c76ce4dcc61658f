#pragma once

#include "engine/DbError.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace zov::engine {

// The one place where a failure of SQLite becomes the error a user reads: the engine's number and
// a whole Portuguese sentence. SQLite's own texts are English and name neither the table nor the
// file ("CHECK constraint failed: length([Placa])<=9", "database disk image is malformed"); the
// failures a user can meet are told with what SQLite knows at that moment:
// - a text longer than its field (the field's CHECK): the table, the field, its size, the value;
// - a damaged file or one that is no database: which file, and what to do;
// - a full disk: the file whose disk is full;
// - a file another station kept busy past the busy timeout (3218): which file, and that nothing
//   was written.
// `st` is the statement that failed (or nullptr); its values are still bound when this is called.
// leitura: what failed only read the file (a reading statement st says so itself), so that a file
// kept busy is told as nothing read, not as nothing written.
DbError ErroDoSqlite(sqlite3* db, int rc, sqlite3_stmt* st, const QString& arquivo, bool leitura = false);

// True when ErroDoSqlite words the failure itself (it names the file): a damaged file, no database,
// a full disk, a file that cannot be opened.
bool ErroDescrito(int rc);

// "O valor "…" não cabe no campo Placa da tabela Veiculo: …", said the same way whether the
// record set sees it before writing or SQLite's check of the field refuses the statement.
QString TextoNaoCabe(const QString& tabela, const QString& campo, int maximo, const QString& valor);

// Another station kept the file busy (reading or writing it) past the busy timeout: a write of
// this station's, nothing written.
QString TextoArquivoOcupado(const QString& arquivo);
// The same for a read of this station's (another station writing the file): nothing read.
QString TextoLeituraOcupada(const QString& arquivo);

// A damaged database file, and what the user does about it.
QString TextoArquivoDanificado(const QString& arquivo);

} // namespace zov::engine
