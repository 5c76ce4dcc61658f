#pragma once

#include "engine/Costura.h"

#include <QString>

namespace zov::admin::costuras {

// Makes a call on a file of a backup's or restore's fail, the way a disk or a network share can:
// true for (operacao, arquivo, destino) ("renomear" and "ligar", the hard link that keeps the
// replaced database, with their destination; "excluir") makes that call fail with the errno the
// test set, EIO when it set none. A flush of a file or folder fails through the program's one
// flush seam, engine::costuras::FalhaAoGravarNoDisco.
inline Costura<bool(const QString& operacao, const QString& arquivo, const QString& destino)> FalhaDeArquivo;

// Hears each step of a restore the compaction window starts, as it is done ("trocando",
// "afastado"...: see Backup::Restaura): a test makes a step fail or holds it there.
inline Costura<void(const QString& etapa)> EtapaDaRestauracao;

} // namespace zov::admin::costuras
