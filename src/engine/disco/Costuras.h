#pragma once

#include "engine/Costura.h"

#include <QString>

namespace zov::engine::costuras {

// Called before each flush (GravaNoDisco) with the path of the file or folder: an errno (EIO,
// ENOSPC) makes that flush fail with it, 0 lets it go on.
inline Costura<int(const QString& caminho)> FalhaAoGravarNoDisco;

} // namespace zov::engine::costuras
