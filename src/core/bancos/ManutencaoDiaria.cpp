#include "core/bancos/ManutencaoDiaria.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/bancos/Sequencial.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <optional>

namespace zov::core {

using engine::DbError;

namespace {

constexpr int kTextoBancoEmUso = 130;
constexpr int kTextoErroInesperado = 120;

// The error that stopped the compactions; none when all three were compacted.
std::optional<DbError> CompactaTodos() {
    for (int i = 0; i < kNumBancos; ++i) {
        try {
            TrocaCompactacao(CaminhoBanco(i), ConexaoBanco(i)).Compacta();
        } catch (const DbError& e) {
            return e;
        }
    }
    return std::nullopt;
}

void AvisaFalha(const DbError& erro) {
    if (erro.numero() == engine::Erro::AbertoExclusivo || erro.numero() == engine::Erro::BancoEmUso) {
        AvisaBancos(kTextoBancoEmUso, LeRecurso(kTextoBancoEmUso));
        return;
    }
    AvisaBancos(kTextoErroInesperado,
                LeRecurso(kTextoErroInesperado) + QStringLiteral(" (%1)").arg(erro.numero()));
}

} // namespace

void ReiniciaSequencias() noexcept {
    // One transaction: a station drawing a number meanwhile waits for the new rows instead of finding
    // its row deleted and starting the count again at 1, over codes the data already holds.
    engine::Workspace* ws = nullptr;
    try {
        ws = &gDBEngine().Workspaces(0);
        ws->BeginTrans();
    } catch (...) {
        ws = nullptr;
    }
    try {
        gBD[0]->Execute(QStringLiteral("DELETE * FROM [SYS~Sequencial]"));
    } catch (...) {
    }
    for (const ParNumerado& par : kParesNumerados) {
        try {
            AcertaSequencial(0, QString::fromUtf8(par.tabela), QString::fromUtf8(par.campo));
        } catch (...) {
        }
    }
    if (!ws) return;
    try {
        ws->CommitTrans();
    } catch (...) {
        try {
            ws->Rollback();
        } catch (...) {
        }
    }
}

bool ManutencaoDiaria() {
    FechaBancos();
    const std::optional<DbError> falha = CompactaTodos();
    if (falha) AvisaFalha(*falha);
    if (!AbreBancos(false)) {
        EncerraProgramaBancos();
        return false;
    }
    if (falha) return false;
    AtualizaPermissoesBancos(-1, -1);
    ReiniciaSequencias();
    return true;
}

} // namespace zov::core
