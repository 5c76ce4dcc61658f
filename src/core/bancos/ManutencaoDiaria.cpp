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

#include <optional>
#include <utility>
#include <vector>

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

bool ReiniciaSequencias() {
    std::vector<std::pair<QString, QString>> pares;
    for (const ParNumerado& par : kParesNumerados)
        pares.emplace_back(QString::fromUtf8(par.tabela), QString::fromUtf8(par.campo));
    try {
        RefazSequencias(pares);
        return true;
    } catch (const DbError& e) {
        MostraErroBancos(e);
        return false;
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
