#pragma once

#include "engine/Costura.h"

#include <QDateTime>
#include <QString>

struct sqlite3;

namespace zov::engine::costuras {

// Called on the reading thread with every connection ConexaoSeparada::Abre opens, before its first
// statement: a benchmark traces the statements of a run, wherever they run.
inline Costura<void(sqlite3* conexao, const QString& arquivo)> ObservadorConexaoSeparada;

// The moment the layer's Date(), Now() and Time() read in place of the machine's clock: a test
// fixes it, so that what it reads never depends on when it runs.
inline Costura<QDateTime()> Agora;

} // namespace zov::engine::costuras
