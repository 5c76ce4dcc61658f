#pragma once

#include <string>

struct sqlite3;
struct sqlite3_file;

namespace zov::engine::vfs {

// The layer's SQLite VFS: the system's default one, with what a commit spanning several files needs
// (see CommitConjunto). Registered as SQLite's default VFS the first time it is called; every
// connection of the layer is opened after that.
void registra();

// While a file of a joint commit is marked (`filho`):
//  - the first write to the database file after its journal was synced first appends a
//    super-journal pointer to that journal (SQLite's own on-disk record, as its multi-file commit
//    writes it), so that whoever finds the journal hot rolls it back while the super-journal
//    exists and leaves it once the super-journal is gone;
//  - the deletion of its journal is held back and its lock is not given up, so that no other
//    station sees the file committed, or rolls it back, before the joint commit ends.
// The file is named by arquivoPrincipal.
void marcaFilho(sqlite3_file* arquivo, const std::string& superJornal);
// Ends the marking: deletes the journal held back when `apagaJornal` and gives up the locks that
// SQLite released in the meantime. False when the journal could not be deleted.
bool soltaFilho(sqlite3_file* arquivo, bool apagaJornal);
// Whether the file's commit reached the file (its journal now points to the super-journal).
bool filhoGravou(sqlite3_file* arquivo);
// Deletes the file through the VFS in use. False when it could not.
bool apaga(const std::string& arquivo);
// Deletes the file and puts its folder on the disk (GravaPastaNoDisco). False when either failed.
bool apagaSincronizado(const std::string& arquivo);
// Deletes the super-journals beside the database that no journal needs any more (a station died
// after writing one and before any file of its commit pointed to it).
void limpaSuperJornaisOrfaos(const std::string& banco);
// This VFS's object for the connection's main database file (under any VFS layered over it), or
// null when the connection does not go through it.
sqlite3_file* arquivoPrincipal(sqlite3* conexao);

} // namespace zov::engine::vfs
