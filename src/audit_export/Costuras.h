#pragma once

#include "engine/Costura.h"

#include <QString>

namespace zov::engine {
class DbError;
}

namespace zov::audit_export::costuras {

// What the export window tells in place of its message boxes (an information, a critique) and of
// the error box: a test records what would have been shown.
inline Costura<void(const QString& texto)> InformacaoDaExportacao;
inline Costura<void(const QString& texto)> CriticaDaExportacao;
inline Costura<void(const engine::DbError& erro)> ErroDaExportacao;

} // namespace zov::audit_export::costuras
