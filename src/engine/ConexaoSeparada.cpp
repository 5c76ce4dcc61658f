/*
 * Copies a database's path and busy timeout up front, so that Abre can open a connection later
 * without touching the Database.
 */
#include "engine/ConexaoSeparada.h"

#include "engine/Conexao.h"
#include "engine/Costuras.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Workspace.h"

namespace zov::engine {

ConexaoSeparada::ConexaoSeparada(Database& db) : arquivo(db.Name()), esperaMs(db.workspace().engine().esperaMs()) {}

std::unique_ptr<Conexao> ConexaoSeparada::Abre() const {
    // A missing file throws DbError 3024 instead of being created empty.
    auto conexao = std::make_unique<Conexao>(arquivo, /*somenteLeitura*/ true, /*criar*/ false, esperaMs);
    // Sees the handle before the caller does.
    costuras::ObservadorConexaoSeparada.SeDefinida(conexao->handle(), arquivo);
    return conexao;
}

} // namespace zov::engine
