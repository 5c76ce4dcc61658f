// bench_tce: times the audit court's export of one month on a copy of a unit's VEICULO.MDB, through
// the code the export window runs (check, build, write). A benchmark, run by hand:
//   bench_tce --pasta DIR --mes MMYYYY --saida OUTDIR [--vezes 3] [--exportados MMYYYY,...]
// Prints the critique rows when the month has findings; otherwise leaves the six files in OUTDIR.
// A month's postings go out only for vehicles whose month of sending was built: --exportados checks
// and builds those months on the copy first (untimed), as the unit did month after month.
// Then the month's whole export (check and files) beside its floor: the statements it started, run
// again alone through SQLite (piso/PisoSql.h), in both orders, medians of five, with the machine's
// load. Its last line holds the medians of the three steps in milliseconds.

#include "apoio/AjudaBench.h"
#include "apoio/CargaMaquina.h"
#include "apoio/DiaDoTeste.h"
#include "piso/PisoSql.h"
#include "audit_export/arquivos/ExportacaoTCE.h"

#include "core/base/Relogio.h"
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
#include <functional>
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

// The month's export as the window runs it: the check, then the six files.
void Exporta(audit_export::ExportacaoTCE& run, const audit_export::MesEnvio& envio, const QString& pasta) {
    const auto feita = run.VerificaInformacoes(envio, core::Hoje());
    run.GeraArquivosSIM(envio, pasta, feita.marca);
}

double MsDe(const std::function<void()>& f) {
    QElapsedTimer relogio;
    relogio.start();
    f();
    return relogio.nsecsElapsed() / 1e6;
}

// The export beside its floor, five rounds in each order; prints both lines.
void ComparaComPiso(audit_export::ExportacaoTCE& run, const audit_export::MesEnvio& envio, const QString& pasta) {
    std::vector<bench::InstrucaoCapturada> instrucoes;
    {
        bench::CapturaInstrucoes captura;
        Exporta(run, envio, pasta);
        instrucoes = captura.instrucoes();
    }
    for (const bool exportaPrimeiro : {true, false}) {
        std::vector<double> exportacao, piso;
        for (int i = 0; i < 5; ++i) {
            const auto mede = [&] { exportacao.push_back(MsDe([&] { Exporta(run, envio, pasta); })); };
            if (exportaPrimeiro) mede();
            piso.push_back(bench::ReexecutaMs(instrucoes));
            if (!exportaPrimeiro) mede();
        }
        const double e = Mediana(exportacao), p = Mediana(piso);
        std::printf("%s: exportação %.1f ms / piso %.1f ms (%zu instruções) = %.2f (meta <= 1.3); carga %.1f\n",
                    exportaPrimeiro ? "exportação antes" : "piso antes      ", e, p, instrucoes.size(), p > 0 ? e / p : 0,
                    teste::CargaDaMaquina());
    }
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_tce --pasta DIR --mes MMYYYY --saida OUTDIR [--vezes N] [--exportados MMYYYY,...]\n"
    "Mede a exportação do mês para o tribunal de contas numa cópia do VEICULO.MDB da unidade, pelo\n"
    "código da janela de exportação (verificação, montagem, gravação). Imprime as críticas quando o mês\n"
    "as tem; senão deixa os seis arquivos em OUTDIR. Depois, a exportação inteira (verificação e arquivos)\n"
    "ao lado do seu piso: as instruções que ela mandou ao SQLite, rodadas sozinhas (nas duas ordens,\n"
    "medianas de cinco, com a carga da máquina). A última linha traz as medianas dos três passos (ms).\n"
    "  --pasta DIR     pasta de dados da unidade (o VEICULO.MDB é copiado, nunca gravado)\n"
    "  --mes MMYYYY    mês de envio\n"
    "  --saida OUTDIR  pasta dos seis arquivos\n"
    "  --vezes N       rodadas (padrão 3)\n"
    "  --exportados M  meses (MMYYYY, separados por vírgula) verificados e montados na cópia antes do\n"
    "                  mês medido, sem tempo: os lançamentos de um mês só saem para veículos cujo mês\n"
    "                  de envio já foi montado (no município gerado, 012026)\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    // One day throughout, whenever the run starts or ends: the checks and headings read "today".
    zov::teste::FixaDiaDoTeste();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta de dados da unidade."), QStringLiteral("pasta"));
    const QCommandLineOption mes(QStringLiteral("mes"), QStringLiteral("Mês de envio, MMYYYY."), QStringLiteral("mes"));
    const QCommandLineOption saida(QStringLiteral("saida"), QStringLiteral("Pasta dos seis arquivos."), QStringLiteral("pasta"));
    const QCommandLineOption vezes(QStringLiteral("vezes"), QStringLiteral("Rodadas (padrão 3)."), QStringLiteral("n"),
                                   QStringLiteral("3"));
    const QCommandLineOption exportados(QStringLiteral("exportados"),
                                        QStringLiteral("Meses montados na cópia antes do medido (MMYYYY,...)."),
                                        QStringLiteral("meses"));
    p.addOptions({pasta, mes, saida, vezes, exportados});
    p.process(app);
    if (!p.isSet(pasta) || !p.isSet(mes) || !p.isSet(saida))
        return Falha(QStringLiteral("Informe --pasta, --mes e --saida."));
    const auto envio = audit_export::MesEnvio::DoDigitado(p.value(mes));
    if (!envio) return Falha(QStringLiteral("Mês inválido: use MMYYYY."));
    std::vector<audit_export::MesEnvio> anteriores;
    for (const QString& m : p.value(exportados).split(u',', Qt::SkipEmptyParts)) {
        const auto anterior = audit_export::MesEnvio::DoDigitado(m.trimmed());
        if (!anterior) return Falha(QStringLiteral("Mês exportado inválido: ") + m);
        anteriores.push_back(*anterior);
    }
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
        // As the program holds it, so that the floor's capture sees its statements.
        core::gBD[0] = ws.OpenDatabase(banco, false, false, senha.isEmpty() ? QString() : QStringLiteral(";PWD=") + senha);
        audit_export::ExportacaoTCE run(*core::gBD[0]);
        for (const audit_export::MesEnvio& anterior : anteriores)
            if (const auto criticas = run.VerificaInformacoes(anterior, core::Hoje()).criticas; !criticas.isEmpty())
                return Falha(QStringLiteral("%1 críticas no mês exportado %2: nenhum arquivo seria gerado")
                                 .arg(criticas.size())
                                 .arg(anterior.digitado()));
        std::vector<double> verificacao, construcao, gravacao;
        const int n = std::max(1, p.value(vezes).toInt());
        for (int i = 0; i < n; ++i) {
            audit_export::TemposTCE tempos;
            const auto feita = run.VerificaInformacoes(*envio, core::Hoje(), &tempos);
            const auto& criticas = feita.criticas;
            if (!criticas.isEmpty()) {
                for (const auto& c : criticas)
                    std::printf("%s | %s | %s | %s\n", qPrintable(c.tabela), qPrintable(c.placa), qPrintable(c.campo),
                                qPrintable(c.critica));
                std::printf("%lld críticas: nenhum arquivo gerado\n", static_cast<long long>(criticas.size()));
                return 2;
            }
            QElapsedTimer relogio;
            relogio.start();
            const QStringList arquivos = run.GeraArquivosSIM(*envio, p.value(saida), feita.marca);
            gravacao.push_back(relogio.nsecsElapsed() / 1e6);
            verificacao.push_back(tempos.verificacao);
            construcao.push_back(tempos.construcao);
            if (i == 0) std::printf("arquivos: %s\n", qPrintable(arquivos.join(QStringLiteral(" "))));
        }
        ComparaComPiso(run, *envio, p.value(saida));
        std::printf("medianas de %d rodadas: verificação %.0f ms, construção %.0f ms, gravação %.0f ms\n", n,
                    Mediana(verificacao), Mediana(construcao), Mediana(gravacao));
        core::gBD[0].reset();
    } catch (const engine::DbError& e) {
        return Falha(QStringLiteral("Erro %1: %2").arg(e.numero()).arg(e.descricao()));
    } catch (const std::exception& e) {
        return Falha(QString::fromUtf8(e.what()));
    }
    return 0;
}
