#pragma once

#include "engine/Costura.h"

#include <QString>

namespace zov::engine::costuras {

// Called before each flush (GravaNoDisco) with the path of the file or folder: an errno (EIO,
// ENOSPC) makes that flush fail with it, 0 lets it go on.
inline Costura<int(const QString& caminho)> FalhaAoGravarNoDisco;

// Called before each rename (Renomeia) with its two names: an errno (EPERM, EIO) makes that rename
// fail with it, both files left as they were; 0 lets it go on.
inline Costura<int(const QString& de, const QString& para)> FalhaAoRenomear;

} // namespace zov::engine::costuras
