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

} // namespace zov::core
