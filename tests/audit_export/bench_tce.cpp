// bench_tce: times the audit court's export of one month on a copy of a unit's VEICULO.MDB, through
// the code the export window runs (check, build, write). A benchmark, run by hand:
//   bench_tce --pasta DIR --mes MMYYYY --saida OUTDIR [--vezes 3]
// Prints the critique rows when the month has findings; otherwise leaves the six files in OUTDIR.
// Its last line holds the medians of the three steps in milliseconds.

#include "apoio/AjudaBench.h"
#include "audit_export/arquivos/ExportacaoTCE.h"

#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zov;

namespace {

int Falha(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    return 1;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_tce --pasta DIR --mes MMYYYY --saida OUTDIR [--vezes N]\n"
    "Mede a exportação do mês para o tribunal de contas numa cópia do VEICULO.MDB da unidade, pelo\n"
    "código da janela de exportação (verificação, montagem, gravação). Imprime as críticas quando o mês\n"
    "as tem; senão deixa os seis arquivos em OUTDIR. A última linha traz as medianas dos três passos (ms).\n"
    "  --pasta DIR     pasta de dados da unidade (o VEICULO.MDB é copiado, nunca gravado)\n"
    "  --mes MMYYYY    mês de envio\n"
    "  --saida OUTDIR  pasta dos seis arquivos\n"
    "  --vezes N       rodadas (padrão 3)\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta de dados da unidade."), QStringLiteral("pasta"));
    const QCommandLineOption mes(QStringLiteral("mes"), QStringLiteral("Mês de envio, MMYYYY."), QStringLiteral("mes"));
    const QCommandLineOption saida(QStringLiteral("saida"), QStringLiteral("Pasta dos seis arquivos."), QStringLiteral("pasta"));
    const QCommandLineOption vezes(QStringLiteral("vezes"), QStringLiteral("Rodadas (padrão 3)."), QStringLiteral("n"),
                                   QStringLiteral("3"));
    p.addOptions({pasta, mes, saida, vezes});
    p.process(app);
    if (!p.isSet(pasta) || !p.isSet(mes) || !p.isSet(saida))
        return Falha(QStringLiteral("Informe --pasta, --mes e --saida."));
    const auto envio = audit_export::MesEnvio::DoDigitado(p.value(mes));
    if (!envio) return Falha(QStringLiteral("Mês inválido: use MMYYYY."));
    if (!QDir().mkpath(p.value(saida))) return Falha(QStringLiteral("Não foi possível criar ") + p.value(saida));
    core::CarregaChaves(QStringLiteral(ZOV_PROGRAM_DIR "/ZOV.INI"));

    // A copy, so that the unit's own tables stay as they are.
    QTemporaryDir copia;
    const QString banco = copia.filePath(core::gBancos[0]);
    if (!QFile::copy(QDir(p.value(pasta)).filePath(core::gBancos[0]), banco))
        return Falha(QStringLiteral("Sem ") + core::gBancos[0] + QStringLiteral(" em ") + p.value(pasta));
    try {
        engine::Workspace ws(core::gDBEngine());
        const QString senha = core::gSenhaBancos[0];
        auto db = ws.OpenDatabase(banco, false, false, senha.isEmpty() ? QString() : QStringLiteral(";PWD=") + senha);
        audit_export::ExportacaoTCE run(*db);
        std::vector<double> verificacao, construcao, gravacao;
        const int n = std::max(1, p.value(vezes).toInt());
        for (int i = 0; i < n; ++i) {
            audit_export::TemposTCE tempos;
            const auto criticas = run.VerificaInformacoes(*envio, QDate::currentDate(), &tempos);
            if (!criticas.isEmpty()) {
                for (const auto& c : criticas)
                    std::printf("%s | %s | %s | %s\n", qPrintable(c.tabela), qPrintable(c.placa), qPrintable(c.campo),
                                qPrintable(c.critica));
                std::printf("%lld críticas: nenhum arquivo gerado\n", static_cast<long long>(criticas.size()));
                return 2;
            }
            QElapsedTimer relogio;
            relogio.start();
            const QStringList arquivos = run.GeraArquivosSIM(*envio, p.value(saida));
            gravacao.push_back(relogio.nsecsElapsed() / 1e6);
            verificacao.push_back(tempos.verificacao);
            construcao.push_back(tempos.construcao);
            if (i == 0) std::printf("arquivos: %s\n", qPrintable(arquivos.join(QStringLiteral(" "))));
        }
        std::printf("medianas de %d rodadas: verificação %.0f ms, construção %.0f ms, gravação %.0f ms\n", n,
                    Mediana(verificacao), Mediana(construcao), Mediana(gravacao));
    } catch (const engine::DbError& e) {
        return Falha(QStringLiteral("Erro %1: %2").arg(e.numero()).arg(e.descricao()));
    } catch (const std::exception& e) {
        return Falha(QString::fromUtf8(e.what()));
    }
    return 0;
}
