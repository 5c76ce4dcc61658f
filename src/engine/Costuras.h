#pragma once

#include "engine/Costura.h"

#include <QDateTime>
#include <QString>

struct sqlite3;

namespace zov::engine::costuras {

// Called on the reading thread with every connection ConexaoSeparada::Abre opens, before its first
// statement: a benchmark traces the statements of a run, wherever they run.
inline Costura<void(sqlite3* conexao, const QString& arquivo)> ObservadorConexaoSeparada;

// Called at a connection's opening once the schema was read, before anything else of the file is
// looked at: a test makes another station take the file there.
inline Costura<void(const QString& arquivo)> EsquemaLidoNaAbertura;

// An errno for the opening for writing of a database's lock file `arquivo` ("….LDB"), 0 to open it
// as the system does: a test stands for a file of another user or a read-only one, which root
// writes through.
inline Costura<int(const QString& arquivo)> AberturaDoArquivoDeTravas;

// The moment the layer's Date(), Now() and Time() read in place of the machine's clock: a test
// fixes it, so that what it reads never depends on when it runs.
inline Costura<QDateTime()> Agora;

} // namespace zov::engine::costuras
