#pragma once

#include <QString>

// File and database-name helpers. None of them fails.
namespace zov::core {

// -1 when a file or folder matches caminho (hidden entries included); the last component may hold the
// wildcards "*" and "?" (matched with the case of the file system). 0 when nothing matches, including
// a missing folder. 2 for an empty path or when the path cannot be looked up (wildcards in a folder
// component, a NUL character).
int ExisteArquivo(const QString& caminho);

// Index in kBancos of the database whose file name has the same base name (the text before the first
// ".", compared in upper case) as nome; 0, the main database, when none matches or nome is empty.
int IndiceBanco(const QString& nome);

// Why the system refused to make or write a file or folder (an errno value), in Portuguese for the
// clerk, naming the path it concerns: "a pasta '/a/b' não existe", "sem permissão para gravar em
// '/a'", "o disco está cheio"...
QString MotivoDoSistema(int erro, const QString& caminho);

// Creates the folder pasta, one level: the folder above it must exist. Empty when it was made or
// already is a folder, else why not (MotivoDoSistema, the folder above named when it is missing).
QString CriaPasta(const QString& pasta);
// Creates pasta and every missing folder above it; empty, or why the first level that failed was
// not made.
QString CriaPastas(const QString& pasta);

// Why nothing can be written into the existing folder pasta, or the empty text when a file can be
// made there. A file is made and deleted: the permission bits do not tell (root passes them, a
// share may be mounted read-only).
QString MotivoSemGravacao(const QString& pasta);

// Why the folder pasta cannot hold a unit's databases (it does not exist, is not a folder, cannot be
// opened or written), or the empty text when it can.
QString MotivoPastaInutilizavel(const QString& pasta);

} // namespace zov::core
