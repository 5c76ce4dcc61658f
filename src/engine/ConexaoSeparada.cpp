#include "engine/ConexaoSeparada.h"

#include "engine/Conexao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Workspace.h"

#include <mutex>

namespace zov::engine {

namespace {

std::mutex gMutexObservador;
ObservadorConexaoSeparada gObservador;

} // namespace

ConexaoSeparada::ConexaoSeparada(Database& db) : arquivo(db.Name()), esperaMs(db.workspace().engine().esperaMs()) {}

std::unique_ptr<Conexao> ConexaoSeparada::Abre() const {
    auto conexao = std::make_unique<Conexao>(arquivo, /*somenteLeitura*/ true, /*criar*/ false, esperaMs);
    std::lock_guard trava(gMutexObservador);
    if (gObservador) gObservador(conexao->handle(), arquivo);
    return conexao;
}

void DefineObservadorConexaoSeparada(ObservadorConexaoSeparada observador) {
    std::lock_guard trava(gMutexObservador);
    gObservador = std::move(observador);
}

} // namespace zov::engine
