#pragma once

#include "engine/Costura.h"

#include <QString>

namespace zov::admin::costuras {

// The free bytes of the disk of `pasta` in place of the file system's measure: a test stands for a
// nearly full disk.
inline Costura<qint64(const QString& pasta)> EspacoLivre;

// An errno for the making of a hidden work folder in `pasta` (EROFS: a disk mounted read-only),
// 0 to make it as the system does: a test stands for a disk that refuses it.
inline Costura<int(const QString& pasta)> FalhaDaPastaDeTrabalho;

} // namespace zov::admin::costuras
