#pragma once

#include "engine/Costura.h"

#include <QString>

namespace zov::shell::costuras {

// The information box of the tools (the totals, the spelling check, the repair): a test records it.
// Empty, an information box.
inline Costura<void(const QString& texto)> InformaDasFerramentas;

// The query builder's questions and messages; each empty shows the program's own box.
// A Yes/No/Cancel question of the builder (1, 0 or -1): a test records and answers it.
inline Costura<int(const QString& texto)> PerguntaDaMontagem;
// A Yes/No question of the builder (true for Yes): a test records and answers it.
inline Costura<bool(const QString& texto)> ConfirmaDaMontagem;
// A warning of the builder: a test records it.
inline Costura<void(const QString& texto)> AvisoDaMontagem;
// An information of the builder: a test records it.
inline Costura<void(const QString& texto)> InformaDaMontagem;

} // namespace zov::shell::costuras
