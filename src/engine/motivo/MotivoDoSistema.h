#pragma once

#include <QString>

class QFileDevice;
class QProcess;

namespace zov::engine {

// The cause of a failure of the system in Portuguese words, for the end of a sentence that says
// what could not be done: "Não foi possível gravar o arquivo '…': não há espaço livre no disco."
// The system (strerror), Qt (QFileDevice::errorString) and SQLite (sqlite3_errmsg) give their
// causes in English ("No space left on device", "Permission denied", "disk I/O error"); every
// place where such a cause reaches a user words it here. The texts begin in lower case and end
// without a period.

// An errno value: ENOSPC "não há espaço livre no disco". An unknown one names its number.
QString MotivoDoErrno(int erro);

// The last error of a file (QFile, QTemporaryFile, ...): the system's cause when its text is the
// system's, else the kind of failure Qt gives. Empty when the file has no error.
QString MotivoDoArquivo(const QFileDevice& arquivo);

// The errno whose text (as Qt or the system gives it) is `texto`; 0 when it is none.
int ErrnoDoTexto(const QString& texto);

// The errno behind the last error of a file; 0 when it cannot be told.
int ErrnoDoArquivo(const QFileDevice& arquivo);

// A text the system or Qt gave for a failure (QTemporaryDir::errorString, strerror): in
// Portuguese when it is an errno's text, else as it came.
QString MotivoDoTexto(const QString& texto);

// Why a program could not be started or did not answer (QProcess::error): the system's cause
// when the start failed on it ("o arquivo ou a pasta não existe" for a missing interpreter),
// else the kind of failure. Empty when the process has no error.
QString MotivoDoProcesso(const QProcess& processo);

// A SQLite result code (primary or extended) and, for its input and output errors, the errno
// SQLite met (sqlite3_system_errno; 0 when none): "erro de gravação no disco (não há permissão
// de acesso)". Empty for SQLITE_OK, SQLITE_ERROR (whose message names the statement's fault)
// and SQLITE_BUSY (told by the engine with the other station's lock).
QString MotivoDoSqlite(int codigo, int erroDoSistema = 0);

} // namespace zov::engine
