#pragma once

#include <QString>

namespace zov::engine {

// Gives the file `de` the name `para` with the system's own rename: one step, `para` replaced whole
// or not at all, never a copy. (A rename that copies and deletes when the system refuses it leaves
// half a file under `para` if it stops, and a half database is a damaged one.) Every move of a
// database file goes through here, so a test refuses one at a single seam
// (costuras::FalhaAoRenomear).
//
// Returns 0 when renamed, else the errno of the refusal, with both files left as they were: the
// caller tells it with its cause (MotivoDoErrno) and goes on from where the data are.
[[nodiscard]] int Renomeia(const QString& de, const QString& para);

} // namespace zov::engine
