#pragma once

#include <QString>

namespace zov::shell {

// Reseeds one row of "SYS~Sequencial": the pair (vgTabela, vgCp) of database vgNDb gets the
// largest value stored in that field (codes are zero-padded texts of one width, so text order is
// number order), the row added when missing. A table without rows leaves the sequence table as it
// is. Throws the engine's DbError (the caller decides whether one key may fail alone).
void ArrumaSequencia(int vgNDb, const QString& vgTabela, const QString& vgCp);

} // namespace zov::shell
