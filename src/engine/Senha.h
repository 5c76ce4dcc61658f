#pragma once

#include <QString>

namespace zov::engine::Senha {

// Salted, stretched SHA-256 of a database password, as kept in the database's metadata:
// "salt:hash" in hex. An empty password is kept as an empty text.
QString protege(const QString& senha);
// True when `senha` is the password kept as `guardada` (an empty `guardada` accepts anything).
bool confere(const QString& guardada, const QString& senha);
// The password given in a connect text (";PWD=..." in any case), or an empty text.
QString daConexao(const QString& connect);

} // namespace zov::engine::Senha
