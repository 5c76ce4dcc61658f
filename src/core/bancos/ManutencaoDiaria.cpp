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

#include <QFileInfo>

#include <chrono>
#include <future>
#include <optional>
#include <utility>
#include <vector>

namespace zov::core {

using engine::DbError;

namespace {

constexpr int kTextoBancoEmUso = 130;
constexpr int kTextoErroInesperado = 120;

constexpr auto kIntervaloAndamento = std::chrono::milliseconds(50);

// Compacts database i on a thread of its own; meanwhile the caller hears how far its copy has
// grown. The compaction's DbError comes back here.
void CompactaAcompanhando(int i, const AcompanhaManutencao& acompanha) {
    const QString arquivo = CaminhoBanco(i);
    if (acompanha.compacta) acompanha.compacta(i, arquivo, QFileInfo(arquivo).size());
    const QString conexao = ConexaoBanco(i);
    std::future<void> feita =
        std::async(std::launch::async, [arquivo, conexao] { TrocaCompactacao(arquivo, conexao).Compacta(); });
    const QString copia = TrocaCompactacao::Companheiro(arquivo, QStringLiteral("PAK"));
    // Only the size of the copy is read here: opening the database file from this thread would drop
    // the locks the compaction holds on it.
    while (feita.wait_for(kIntervaloAndamento) != std::future_status::ready)
        if (acompanha.andamento) acompanha.andamento(i, QFileInfo(copia).size());
    feita.get();
}

// The error that stopped the compactions; none when all three were compacted.
std::optional<DbError> CompactaTodos(const AcompanhaManutencao& acompanha) {
    for (int i = 0; i < kNumBancos; ++i) {
        try {
            CompactaAcompanhando(i, acompanha);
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
    // The compaction's own words name the file and the cause (a rename or a flush the system refused).
    AvisaBancos(kTextoErroInesperado, erro.descricao() + QStringLiteral(" (%1)").arg(erro.numero()));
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

bool ManutencaoDiaria(const AcompanhaManutencao& acompanha) {
    FechaBancos();
    const std::optional<DbError> falha = CompactaTodos(acompanha);
    if (acompanha.reabre) acompanha.reabre();
    if (falha) AvisaFalha(*falha);
    if (!AbreBancos(false)) {
        EncerraProgramaBancos();
        return false;
    }
    // The entity's row is open again: whatever was written while the databases were closed (the
    // main window's caption, activated during the progress window's repaints) names it again.
    AtualizaEntidade();
    if (falha) return false;
    AtualizaPermissoesBancos(-1, -1);
    ReiniciaSequencias();
    return true;
}

} // namespace zov::core
