#pragma once

#include <QString>

#include <functional>

namespace zov::engine {
class Database;
class Recordset;
} // namespace zov::engine

namespace zov::shell {

// The refusal of a record whose key another record of its table already holds, told in the user's
// words instead of the engine's: "Já existe em Distribuição de Abastecimento o registro com Mês 03,
// Secretaria 01 e Tipo de Combustível 001." The key is that of the first unique index of the table
// whose values, as the pending record `registro` holds them, a stored row repeats; an edit whose key
// fields were left as read does not count that index (the row found is the record itself). Each
// field is named by `legenda` (its caption on the window). Empty when no stored row repeats a key
// (the engine's refusal came from elsewhere). The values are bound, never written into the SQL.
QString MensagemChaveRepetida(engine::Database& banco, const QString& tabela, engine::Recordset& registro,
                              const QString& onde, const std::function<QString(const QString& campo)>& legenda);

} // namespace zov::shell
