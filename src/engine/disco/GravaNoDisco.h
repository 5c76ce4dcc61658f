#pragma once

#include <QString>

namespace zov::engine {

// Puts on the disk what the system still holds in memory for a file or a folder (fsync). A file
// that will become the only copy of its data (a compacted database renamed into place, a backup,
// a file written for the user) is on the disk before the rename; the folder after it, so that the
// rename itself survives a stop. Every writer of the program flushes through here, so a failure
// is told the same way everywhere and a test injects one at a single seam
// (costuras::FalhaAoGravarNoDisco).
//
// Each returns 0 when the data are on the disk, else the errno of the failure: the caller must act
// on it (stop the swap, tell the cause with MotivoDoErrno), never go on as if it were written.

// A file or a folder, by its path.
[[nodiscard]] int GravaNoDisco(const QString& caminho);

// A file the caller holds open (fd); caminho names it for the seam.
[[nodiscard]] int GravaNoDisco(int fd, const QString& caminho);

// The folder that holds `arquivo`: its entries (a rename, a new file) reach the disk.
[[nodiscard]] int GravaPastaNoDisco(const QString& arquivo);

} // namespace zov::engine
