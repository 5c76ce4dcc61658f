#pragma once

#include "engine/Recordset.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zov::engine {
class Database;
class Workspace;
} // namespace zov::engine

namespace zov::core {

// Shared access to the rights tables of database 0, for the rights and the login.
namespace direitos {

inline const QString kGrupos = QStringLiteral("PW~Grupos");
inline const QString kUsuarios = QStringLiteral("PW~Usuarios");
inline const QString kTabelas = QStringLiteral("PW~Tabelas");
inline const QString kIndiceTabelas = QStringLiteral("PW~Grupo BD e Nome");
inline const QString kIndiceUsuarios = QStringLiteral("PW~Nome e senha");
inline const QString kTodosDireitos = QStringLiteral("1111");
inline const QString kPrefixoMenu = QStringLiteral("M.");

// A value of the rights tables scrambled, or a stored one unscrambled (the same call both ways),
// with the key gChavePermissoes.
QString Cifra(const QString& valor);

// gBD(0). Throws engine::DbError 3420 when it is not open.
engine::Database& BancoDireitos();

// A table-type record set on `tabela` of database 0, with `indice` as the current index when given.
std::unique_ptr<engine::Recordset> AbreTabela(const QString& tabela, const QString& indice = {});

// Calls `passo` on every row, in the current order.
void Percorre(engine::Recordset& rs, const std::function<void()>& passo);

// The unscrambled Permissoes of the row (grupo, bd, nome) of PW~Tabelas (grupo as stored, bd and
// nome in clear); nothing when there is no such row.
std::optional<QString> LeDireito(engine::Recordset& tabelas, const QString& grupoCifrado, const QString& bd,
                                 const QString& nome);

// Adds the row (grupo as stored, bd, nome in clear) with "1111" unless it exists. A row that
// another station added meanwhile counts as added.
void GaranteDireito(engine::Recordset& tabelas, const QString& grupoCifrado, const QString& bd,
                    const QString& nome);

// True when the digit at `posicao` (0 consult, 1 insert, 2 alter, 3 delete) of an unscrambled
// Permissoes value grants the right. Rights fail closed: only a sound value (exactly four digits,
// each "0" or "1") grants anything, and then only where its digit is "1"; a missing, short or
// damaged value denies every right.
bool Concede(const QString& direitos, int posicao);

// The stored names of every group.
QStringList GruposCifrados();

} // namespace direitos
} // namespace zov::core
