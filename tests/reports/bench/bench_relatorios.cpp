// Benchmark (not a test): each report on a unit's data, the time to its first preview page and to
// its whole PDF (median of --vezes runs, 5 by default), at the widest criteria a user would pick. It leaves each report's
// PDF and criteria in --saida so that anyone can look at the pages it made. Under each report, its PDF
// time over its floor (its own statements run alone through SQLite plus its own pages drawn again
// alone, see PisoRelatorio.h), in both orders, beside the goals and the machine's load, and for a
// report over a period the first page of its first month. The floor's
// pages are the report's recorded items drawn again alone, into <janela>.replica.pdf beside the
// report's PDF (the two read the same under pdftotext). A body is made with its criteria before
// any clock starts: finding a criterion is the benchmark's query, not the report's.
//
//   bench_relatorios [--pasta DIR] [--escala E] [--saida OUT] [--relatorio frmRelNNNNN] [--vezes N] [--captura]
//                   [--um-mes] [--razoes] [--instrucoes]
//
// --pasta: a unit's data folder (its VEICULO.MDB, CLIENTES.MDB, XAL.MDB are copied, never written);
// without it, the generated municipality (seed 1, year 2026) at scale --escala (1 by default).
// --captura: no timing; each PDF is written once with a fixed issue date and time, so that two runs
// on the same data give the same pages (scripts/captura-relatorios.sh compares their text).
// --um-mes: the reports read in stages over January alone (a year's first page is measured
// against theirs); with --instrucoes, their statements over January.
// --razoes: only each period report's first page and its first month's (the entry's umMes, or its
// entry in EntradasDeUmMes), and the table of their ratios, which a plain run prints at its end too.
// --primeira: only each report's first page (the median of --vezes runs), with the machine's load.
// --instrucoes: no report timing; each statement of one run with its time run alone.
// --memoria: no timing; the process's peak memory with each report's preview shown page by page
// to its 100th, to its 999th and to its last page, each in a process of its own, every stage of
// the run read and its lines prepared in all, and the growth: what the pages viewed add.
#include "apoio/AjudaBench.h"
#include "apoio/CargaMaquina.h"
#include "apoio/DiaDoTeste.h"
#include "apoio/PicoMemoria.h"
#include "bench/EntradaBench.h"
#include "bench/PisoRelatorio.h"

#include "apoio/Medicao.h"
#include "apoio/UnidadeDeTeste.h"

#include "core/base/Relogio.h"
#include "core/sessao/Sessao.h"
#include "output/MolduraPagina.h"
#include "output/RodaCorpo.h"
#include "output/SuperficiePagina.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace zov;

namespace {

// The first page as the preview draws it. The body is made with its criteria before the clock
// starts: finding a criterion (the vehicle with the most fill-ups) is the benchmark's own query,
// which a user picks in the window before pressing OK, not the report's.
// One run goes untimed before the others: the process's first preview of a report pays for its
// fonts and pictures (15-20 ms), which the period's run, timed first, would carry and its first
// month's would not.
double PrimeiraPagina(const std::function<std::unique_ptr<output::CorpoRelatorio>()>& faz, int vezes) {
    std::unique_ptr<output::CorpoRelatorio> corpo;
    const auto pagina = [&] {
        corpo->vgDataEmissao = core::Agora();
        output::MolduraPagina moldura(*corpo);
        output::SuperficieImagem figura(corpo->PapelRelatorio());
        moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro);
    };
    const auto novo = [&] { corpo = faz(); };
    novo();
    pagina();
    return teste::Mede(vezes, pagina, novo);
}

// The body of a report's first month: its entry's narrowing (umMes), else the report's entry over
// one month (EntradasDeUmMes: the reports read in stages, whose month is a body of its own); none
// for a report over no period.
std::function<std::unique_ptr<output::CorpoRelatorio>()> CorpoDoPrimeiroMes(const bench::EntradaBench& e) {
    if (e.umMes)
        return [&e] {
            auto corpo = e.corpo();
            e.umMes(*corpo);
            return corpo;
        };
    for (const bench::EntradaBench& m : bench::EntradasDeUmMes())
        if (m.janela == e.janela) return m.corpo;
    return {};
}

// A period's first page beside its first month's, for the table at the end of the run.
struct RazaoDoMes {
    QString janela;
    double periodoMs = 0, mesMs = 0;
};

// Every report's first page over its period over its first month's, in one table: a page that
// needs only its first month's rows takes about as long over a year (aim: at most twice).
void ImprimeRazoes(const std::vector<RazaoDoMes>& razoes) {
    if (razoes.empty()) return;
    std::printf("\n1ª página: o período sobre o primeiro mês (meta <= 2); carga %.1f\n", teste::CargaDaMaquina());
    std::printf("%-14s %12s %12s %8s\n", "relatório", "período ms", "1º mês ms", "razão");
    for (const RazaoDoMes& r : razoes)
        std::printf("%-14s %12.1f %12.1f %8.2f\n", qPrintable(r.janela), r.periodoMs, r.mesMs,
                    r.periodoMs / std::max(0.001, r.mesMs));
}

struct PdfInteiro {
    double ms = 0;
    output::ResultadoCorpo resultado;
};

// The whole PDF; the body is made before the clock starts, as for the first page.
PdfInteiro PdfCompleto(const bench::EntradaBench& e, const QString& arquivo, int vezes) {
    PdfInteiro p;
    std::unique_ptr<output::CorpoRelatorio> corpo;
    p.ms = teste::Mede(
        vezes, [&] { p.resultado = output::GravaPdf(*corpo, arquivo); }, [&] { corpo = e.corpo(); });
    return p;
}

// The issue date and time a capture prints on every report: fixed, so that the pages of two runs
// differ only where the reports do.
const QDateTime kEmissaoCaptura(QDate(2026, 12, 31), QTime(12, 0));

// The whole report into arquivo once, at the capture's issue date (the audit line is not written).
output::ResultadoCorpo PdfCaptura(const bench::EntradaBench& e, const QString& arquivo) {
    auto corpo = e.corpo();
    corpo->vgDataEmissao = kEmissaoCaptura;
    output::MolduraPagina moldura(*corpo);
    output::SuperficieImpressora pdf(QString(), arquivo);
    output::ResultadoCorpo r;
    r.erro = moldura.ProssegueExecucao(pdf, 0, output::Exporta::Nenhum, QString(), false);
    r.semDados = moldura.vgNenhumaPagina == 1;
    r.paginas = moldura.paginasProduzidas;
    return r;
}

// The whole PDF beside the report's floor (PisoRelatorio.h): its own statements run alone plus its
// own pages drawn again alone. In both orders (whichever runs second finds the caches warmer):
// vezes rounds of each, medians.
struct PdfEPiso {
    double pdfMs[2] = {};      // [0]: the PDF ran first; [1]: the floor ran first
    double sqlMs[2] = {};      // the statements alone
    double replicaMs[2] = {};  // the report's own pages drawn again alone (ReplicaPaginas.h)
    int instrucoes = 0;
};

PdfEPiso MedeComPiso(const bench::EntradaBench& e, const QString& arquivo, int vezes) {
    std::vector<bench::InstrucaoCapturada> instrucoes;
    std::vector<bench::PaginaGravada> gravadas;
    output::Papel papel;
    {
        auto corpo = e.corpo();
        papel = corpo->PapelRelatorio();
        bench::CapturaInstrucoes captura;
        bench::GravaPaginas grava;
        output::GravaPdf(*corpo, arquivo);
        instrucoes = captura.instrucoes();
        gravadas = grava.paginas();
    }
    // The replay's PDF beside the report's: their text is the same (pdftotext).
    const QString arquivoReplica = arquivo.chopped(4) + QStringLiteral(".replica.pdf"); // <janela>.replica.pdf
    std::vector<double> pdf[2], sql[2], replica[2];
    for (int rodada = 0; rodada < 2 * vezes; ++rodada) {
        const int ordem = rodada % 2;
        auto relatorio = [&] {
            auto corpo = e.corpo(); // its criteria found before the clock starts
            QElapsedTimer t;
            t.start();
            output::GravaPdf(*corpo, arquivo);
            pdf[ordem].push_back(t.nsecsElapsed() / 1e6);
        };
        auto sozinho = [&] {
            sql[ordem].push_back(bench::ReexecutaMs(instrucoes));
            replica[ordem].push_back(bench::ReplicaMs(gravadas, papel, arquivoReplica));
        };
        if (ordem == 0)
            relatorio(), sozinho();
        else
            sozinho(), relatorio();
    }
    PdfEPiso r;
    r.instrucoes = int(instrucoes.size());
    for (int o = 0; o < 2; ++o) {
        r.pdfMs[o] = teste::Mediana(pdf[o]);
        r.sqlMs[o] = teste::Mediana(sql[o]);
        r.replicaMs[o] = teste::Mediana(replica[o]);
    }
    return r;
}

// Lines under the report's: its figure over its floor in each order, beside the goals. The floor
// is exact: the report's own statements and its own pages, each alone (a floor estimated from a
// plain list's page or item rate said one thing while the report's own pages said another).
// umMesMs: the first page of the period's first month (negative: the report reads no period).
void ImprimePiso(const PdfEPiso& p, double primeiraMs, double umMesMs) {
    constexpr double kMetaRazao = 1.3, kMetaPrimeiraMs = 300;
    for (int o = 0; o < 2; ++o) {
        const double piso = p.sqlMs[o] + p.replicaMs[o];
        std::printf("    %s: PDF %.1f ms / piso %.1f ms (SQL %.1f ms, %d instruções + páginas próprias %.1f ms) = %.2f "
                    "(meta <= %.1f)\n",
                    o == 0 ? "PDF antes " : "piso antes", p.pdfMs[o], piso, p.sqlMs[o], p.instrucoes, p.replicaMs[o],
                    p.pdfMs[o] / std::max(0.001, piso), kMetaRazao);
    }
    std::printf("    1ª pág. %.1f ms (meta <= %.0f ms); carga %.1f\n", primeiraMs, kMetaPrimeiraMs,
                teste::CargaDaMaquina());
    if (umMesMs >= 0)
        std::printf("    1ª pág. do primeiro mês %.1f ms: o período dá %.2f vezes (meta <= 2)\n", umMesMs,
                    primeiraMs / std::max(0.001, umMesMs));
}

// The report's preview shown page by page up to its page `ate` (or its last), still open when the
// peak is read: the pages shown, the process's peak, the peak while the pages were shown and the
// heap in use at the end (MB), for the parent process to read. The second is measured from the
// memory held once the run is open (the peak brought down to it): the opening's own high mark
// would hide what the pages add beneath it. Every stage of a staged run is read and prepared at
// once, as it is by the time a user pages past its first month: otherwise a short look would
// leave the later stages' lines out of its peak, and the difference between a short and a long
// look would be the run's lines, not what the pages add.
void PicoDaPrevia(const bench::EntradaBench& e, int ate) {
    auto corpo = e.corpo();
    output::MolduraPagina moldura(*corpo);
    output::SuperficieImagem figura(corpo->PapelRelatorio());
    moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro);
    corpo->LeTudo();
    figura.Imagem();
    const double picoDaAbertura = teste::PicoMemoriaMb();
    const bool reiniciado = teste::ReiniciaPicoMemoria();
    while (moldura.preview.podeAvancar && moldura.preview.vgContaPg < ate) {
        moldura.ProssegueExecucao(figura, output::Navega::Proxima);
        figura.Imagem(); // the picture the preview paints
    }
    const double picoDasPaginas = reiniciado ? teste::PicoMemoriaMb() : -1;
    std::printf("%d %.1f %.1f %.1f\n", moldura.preview.vgContaPg, std::max(picoDaAbertura, teste::PicoMemoriaMb()),
                picoDasPaginas, teste::HeapEmUsoMb());
}

// The peak with the preview at its 100th, at its 999th and at its last page, each in a fresh
// process with the same unit, beside the aim: a report of thousands of pages must stay flat to its
// end, not only to page 999.
void ComparaMemoria(const bench::EntradaBench& e, const QStringList& argumentosDaUnidade) {
    constexpr double kMetaMb = 120;
    constexpr int kEtapas = 3;
    double pico[kEtapas] = {}, picoPaginas[kEtapas] = {}, emUso[kEtapas] = {};
    int paginas[kEtapas] = {};
    const int ate[kEtapas] = {100, 999, std::numeric_limits<int>::max()};
    for (int k = 0; k < kEtapas; ++k) {
        const QList<QByteArray> saida = teste::PicoEmProcessoProprio(
            argumentosDaUnidade + QStringList{QStringLiteral("--relatorio"), e.janela, QStringLiteral("--pico-previa"),
                                              QString::number(ate[k])});
        if (saida.size() < 4) {
            std::printf("    memória: a prévia até a página %d não rodou\n", ate[k]);
            return;
        }
        paginas[k] = saida[0].toInt();
        pico[k] = saida[1].toDouble();
        picoPaginas[k] = saida[2].toDouble();
        emUso[k] = saida[3].toDouble();
    }
    std::printf("    memória: pico %.1f MB com %d páginas vistas, %.1f MB com %d, %.1f MB com %d (a última) "
                "(meta < %.0f MB, sem crescer: %+.1f MB até a última); carga %.1f\n",
                pico[0], paginas[0], pico[1], paginas[1], pico[2], paginas[2], kMetaMb, pico[2] - pico[0],
                teste::CargaDaMaquina());
    std::printf("    depois da abertura: pico %.1f MB com %d páginas, %.1f MB com %d, %.1f MB com %d (sem crescer: "
                "%+.1f MB até a última)\n",
                picoPaginas[0], paginas[0], picoPaginas[1], paginas[1], picoPaginas[2], paginas[2],
                picoPaginas[2] - picoPaginas[0]);
    // A heap freed by the opening stays the process's, and pages that fill it raise no peak: what
    // the pages hold shows in the heap in use.
    std::printf("    heap em uso: %.1f MB com %d páginas, %.1f MB com %d, %.1f MB com %d (sem crescer: %+.1f MB até a "
                "última)\n",
                emUso[0], paginas[0], emUso[1], paginas[1], emUso[2], paginas[2], emUso[2] - emUso[0]);
}

// Each statement of one whole run of the report, in the order it ran, with its time run alone
// (median of vezes) and its text as SQLite read it: where a report's SQL time goes.
void ImprimeInstrucoes(const bench::EntradaBench& e, const QString& arquivo, int vezes) {
    std::vector<bench::InstrucaoCapturada> instrucoes;
    {
        auto corpo = e.corpo();
        bench::CapturaInstrucoes captura;
        output::GravaPdf(*corpo, arquivo);
        instrucoes = captura.instrucoes();
    }
    for (const bench::InstrucaoCapturada& i : instrucoes) {
        std::vector<double> ms;
        for (int k = 0; k < vezes; ++k)
            ms.push_back(bench::ReexecutaMs({i}));
        std::printf("    %9.2f ms  [%d] %s\n", teste::Mediana(ms), i.banco, i.sql.constData());
    }
}

bool CopiaUnidade(const QString& origem, const core::teste::UnidadeDeTeste& u) {
    for (int i = 0; i < core::kNumBancos; ++i) {
        const QString de = QDir(origem).filePath(core::gBancos[i]);
        if (!QFile::exists(de))
            continue; // the unit keeps the empty database of the delivered schema
        QFile::remove(u.arquivo(i));
        if (!QFile::copy(de, u.arquivo(i))) {
            std::fprintf(stderr, "Não foi possível copiar %s\n", qPrintable(de));
            return false;
        }
    }
    return true;
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: bench_relatorios [--pasta DIR] [--escala E] [--saida OUT] [--relatorio frmRelNNNNN] [--vezes N]\n"
    "                      [--captura | --memoria | --instrucoes]\n"
    "Mede cada relatório nos dados de uma unidade: o tempo até a primeira página da prévia e até o PDF\n"
    "inteiro (mediana), nos critérios mais amplos que um usuário escolheria. Deixa o PDF e os critérios\n"
    "de cada relatório em --saida para serem vistos. Sob cada relatório, a razão entre o PDF e o seu piso\n"
    "(as suas próprias instruções executadas sozinhas no SQLite mais as suas próprias páginas\n"
    "redesenhadas sozinhas em <janela>.replica.pdf), nas duas ordens, ao lado das metas e da carga; num\n"
    "relatório de período, também a primeira página só do primeiro mês.\n"
    "  --pasta DIR        pasta de dados da unidade (copiada, nunca gravada); sem ela, o município gerado\n"
    "  --escala E         escala do município gerado (padrão 1)\n"
    "  --saida OUT        pasta dos PDFs gerados (sem ela, uma pasta temporária)\n"
    "  --relatorio NOME   só este relatório (classe da janela)\n"
    "  --vezes N          execuções de cada medida (padrão 5)\n"
    "  --captura          sem medir: cada PDF uma vez, com data e hora de emissão fixas\n"
    "  --razoes           só a 1ª página de cada relatório de período e a do seu primeiro mês, e a razão\n"
    "                     entre elas (também impressa numa tabela ao fim de uma execução sem opções)\n"
    "  --primeira         só a 1ª página de cada relatório (mediana) e a carga da máquina\n"
    "  --um-mes           os relatórios lidos em etapas num só mês (janeiro), para comparar a 1ª página\n"
    "                     (com --instrucoes, as instruções desse mês)\n"
    "  --instrucoes       sem medir o relatório: cada instrução de uma execução, com o seu tempo sozinha\n"
    "  --memoria          sem medir o tempo: o pico de memória com a prévia vista página a página até a\n"
    "                     100ª, até a 999ª e até a última página, cada uma num processo próprio\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    // One day throughout, whenever the run starts or ends: the checks and headings read "today".
    zov::teste::FixaDiaDoTeste();
    // Pages are drawn into pictures and PDF files: no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    QCommandLineParser opcoes;
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("pasta"), QStringLiteral("Pasta de dados da unidade."), QStringLiteral("DIR")});
    opcoes.addOption({QStringLiteral("saida"), QStringLiteral("Pasta dos PDFs gerados."), QStringLiteral("OUT")});
    opcoes.addOption({QStringLiteral("relatorio"), QStringLiteral("Só este relatório (classe da janela)."), QStringLiteral("NOME")});
    opcoes.addOption({QStringLiteral("vezes"), QStringLiteral("Execuções de cada medida (mediana; 5 por omissão)."),
                      QStringLiteral("N"), QStringLiteral("5")});
    opcoes.addOption({QStringLiteral("escala"), QStringLiteral("Escala do município gerado (1 por omissão)."),
                      QStringLiteral("E"), QStringLiteral("1")});
    opcoes.addOption({QStringLiteral("captura"), QStringLiteral("Sem medir: cada PDF uma vez, com emissão fixa.")});
    opcoes.addOption({QStringLiteral("um-mes"), QStringLiteral("Os relatórios lidos em etapas, só em janeiro.")});
    opcoes.addOption({QStringLiteral("primeira"), QStringLiteral("Só a 1ª página de cada relatório.")});
    opcoes.addOption({QStringLiteral("razoes"), QStringLiteral("Só a 1ª página do período e a do primeiro mês.")});
    opcoes.addOption({QStringLiteral("instrucoes"), QStringLiteral("Cada instrução de uma execução e o seu tempo.")});
    opcoes.addOption({QStringLiteral("memoria"), QStringLiteral("O pico de memória com a prévia aberta.")});
    opcoes.addOption({QStringLiteral("pico-previa"), QStringLiteral("(interna) a prévia até esta página e o pico."),
                      QStringLiteral("N")});
    opcoes.process(app);
    const int vezes = std::max(1, opcoes.value(QStringLiteral("vezes")).toInt());

    core::teste::UnidadeDeTeste unidade;
    if (opcoes.isSet(QStringLiteral("pasta"))) {
        if (!CopiaUnidade(opcoes.value(QStringLiteral("pasta")), unidade))
            return 1;
    } else {
        unidade.usaMunicipio(opcoes.value(QStringLiteral("escala")).toDouble());
    }
    if (!unidade.abre()) {
        std::fprintf(stderr, "Não foi possível abrir os bancos da unidade.\n");
        return 1;
    }
    QTemporaryDir temporaria;
    const QString saida = opcoes.isSet(QStringLiteral("saida")) ? opcoes.value(QStringLiteral("saida")) : temporaria.path();
    QDir().mkpath(saida);

    const QString so = opcoes.value(QStringLiteral("relatorio"));
    if (opcoes.isSet(QStringLiteral("pico-previa"))) {
        for (const auto& e : bench::TodasEntradas())
            if (e.janela == so)
                PicoDaPrevia(e, opcoes.value(QStringLiteral("pico-previa")).toInt());
        return 0;
    }
    if (opcoes.isSet(QStringLiteral("memoria"))) {
        const QStringList unidade = opcoes.isSet(QStringLiteral("pasta"))
                                        ? QStringList{QStringLiteral("--pasta"), opcoes.value(QStringLiteral("pasta"))}
                                        : QStringList{QStringLiteral("--escala"), opcoes.value(QStringLiteral("escala"))};
        for (const auto& e : bench::TodasEntradas()) {
            if (!so.isEmpty() && e.janela != so)
                continue;
            std::printf("%s\n", qPrintable(e.janela));
            ComparaMemoria(e, unidade);
        }
        return 0;
    }
    if (opcoes.isSet(QStringLiteral("instrucoes"))) {
        for (const auto& e : opcoes.isSet(QStringLiteral("um-mes")) ? bench::EntradasDeUmMes() : bench::TodasEntradas()) {
            if (!so.isEmpty() && e.janela != so)
                continue;
            std::printf("%s (carga %.1f)\n", qPrintable(e.janela), teste::CargaDaMaquina());
            ImprimeInstrucoes(e, QDir(saida).filePath(e.janela + QStringLiteral(".pdf")), vezes);
        }
        return 0;
    }
    if (opcoes.isSet(QStringLiteral("primeira"))) {
        std::printf("%-14s %12s  carga\n", "relatório", "1ª pág. ms");
        for (const auto& e : bench::TodasEntradas())
            if (so.isEmpty() || e.janela == so) {
                const double ms = PrimeiraPagina(e.corpo, vezes);
                std::printf("%-14s %12.1f  %.1f\n", qPrintable(e.janela), ms, teste::CargaDaMaquina());
            }
        return 0;
    }
    if (opcoes.isSet(QStringLiteral("razoes"))) {
        std::vector<RazaoDoMes> razoes;
        for (const auto& e : bench::TodasEntradas()) {
            if (!so.isEmpty() && e.janela != so)
                continue;
            if (const auto doMes = CorpoDoPrimeiroMes(e))
                razoes.push_back({e.janela, PrimeiraPagina(e.corpo, vezes), PrimeiraPagina(doMes, vezes)});
        }
        ImprimeRazoes(razoes);
        return 0;
    }
    const bool captura = opcoes.isSet(QStringLiteral("captura"));
    const bool umMesSo = opcoes.isSet(QStringLiteral("um-mes"));
    std::vector<RazaoDoMes> razoes;
    std::printf("%-14s %12s %12s %8s  %s\n", "relatório", "1ª pág. ms", "PDF ms", "páginas", "critérios");
    for (const auto& e : umMesSo ? bench::EntradasDeUmMes() : bench::TodasEntradas()) {
        if (!so.isEmpty() && e.janela != so)
            continue;
        const QString arquivo = QDir(saida).filePath(e.janela + QStringLiteral(".pdf"));
        const double primeira = captura ? 0 : PrimeiraPagina(e.corpo, vezes);
        const PdfInteiro pdf = captura ? PdfInteiro{0, PdfCaptura(e, arquivo)} : PdfCompleto(e, arquivo, vezes);
        QFile txt(QDir(saida).filePath(e.janela + QStringLiteral(".txt")));
        if (txt.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream escrita(&txt);
            escrita << e.criterios << '\n';
            if (captura) // what the run gave, for the comparison of two captures
                escrita << "páginas: " << pdf.resultado.paginas << (pdf.resultado.semDados ? " (sem dados)" : "")
                        << (pdf.resultado.erro.isEmpty() ? QString() : QStringLiteral(" ERRO: ") + pdf.resultado.erro)
                        << '\n';
        }
        std::printf("%-14s %12.1f %12.1f %8d  %s%s\n", qPrintable(e.janela), primeira, pdf.ms, pdf.resultado.paginas,
                    qPrintable(e.criterios),
                    pdf.resultado.erro.isEmpty() ? (pdf.resultado.semDados ? " (sem dados)" : "")
                                                 : qPrintable(QStringLiteral(" ERRO: ") + pdf.resultado.erro));
        if (!captura) {
            const auto doMes = umMesSo ? nullptr : CorpoDoPrimeiroMes(e);
            const double umMes = doMes ? PrimeiraPagina(doMes, vezes) : -1;
            if (doMes) razoes.push_back({e.janela, primeira, umMes});
            ImprimePiso(MedeComPiso(e, arquivo, vezes), primeira, umMes);
        }
    }
    ImprimeRazoes(razoes);
    return 0;
}
