// Times the main window's answer to the first click of the day on the generated municipality
// (scale 1), from its showing after the login: with the day's maintenance run at start-up under its
// progress window (as the program does), and, for comparison, with the maintenance left to the
// first activation. The two ways
// alternate, each starting first in turn. Every round is the first start of a day of its own (the
// program's clock is set a day on for each): the program tries a day's maintenance once per day and
// unit while it runs, so a second round on the same day would find it tried and skip it, timing a
// first activation without it. Each round's marker is checked absent before it and written after it:
// both ways ran the maintenance in every round. Run by
// hand, never a test:
//   QT_QPA_PLATFORM=offscreen build/tests/bench_inicio [vezes [escala]]
#include "apoio/AjudaBench.h"
#include "apoio/Medicao.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/base/Costuras.h"
#include "core/sessao/Sessao.h"
#include "shell/inicio/ServicosSessao.h"
#include "shell/principal/mdiZOV.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTime>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace zov;

namespace {

QString MarcaDoDia(const QDate& dia) {
    return dia.toString(QStringLiteral("dd_MM_yyyy")) + QStringLiteral(".DTS");
}

struct Tempos {
    double pronta = -1; // from its showing until its first activation's work is done
    double clique = -1; // then from a click until the window has handled it and its event loop turns
};

// The main window shown after the login (hidden meanwhile, the login dialog active, as the start-up
// leaves it), then clicked; ms.
Tempos PrimeiroClique(shell::mdiZOV& janela, QWidget& login) {
    Tempos t;
    QElapsedTimer relogio;
    relogio.start();
    login.hide();
    janela.show();
    janela.activateWindow();
    while (core::gPrimeiraVez && relogio.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    if (core::gPrimeiraVez) {
        std::fprintf(stderr, "the first activation never came\n");
        return t;
    }
    QApplication::processEvents();
    t.pronta = relogio.nsecsElapsed() / 1e6;
    relogio.restart();
    bool respondeu = false;
    QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, janela.rect().center());
    QTimer::singleShot(0, [&] { respondeu = true; });
    while (!respondeu)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    t.clique = relogio.nsecsElapsed() / 1e6;
    return t;
}

} // namespace

// What --help prints.
const char* const kAjuda =
    "Uso: QT_QPA_PLATFORM=offscreen bench_inicio [vezes [escala]]\n"
    "Mede a resposta da janela principal ao primeiro clique do dia no município gerado, desde que ela\n"
    "aparece após o login: com a manutenção do dia feita na entrada sob a janela de progresso e, para\n"
    "comparar, com a manutenção deixada para a primeira ativação. As duas formas se alternam; cada\n"
    "rodada é o primeiro início de um dia (o relógio do programa avança um dia a cada uma), e as duas\n"
    "formas fazem a manutenção do dia.\n"
    "  vezes   rodadas de cada forma (padrão 5)\n"
    "  escala  escala do município (padrão 1; 0: uma unidade vazia, para experimentar)\n";

int main(int argc, char** argv) {
    if (zov::teste::PedeAjuda(argc, argv, kAjuda)) return 0;
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    const int vezes = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const double escala = argc > 2 ? atof(argv[2]) : 1.0; // 0: an empty unit, to try the benchmark out
    core::teste::UnidadeDeTeste u;
    if (escala > 0) u.usaMunicipio(escala, 1, 2026);
    if (!u.abre()) return 1;
    core::gDirAplicacao = u.pasta() + QLatin1Char('/');
    std::printf("VEICULO.MDB: %.1f MB\n", QFileInfo(u.arquivo(0)).size() / (1024.0 * 1024.0));

    // Information boxes of the first activation (contracts ending soon) are answered at once.
    QTimer respondeCaixas;
    QObject::connect(&respondeCaixas, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caixa = qobject_cast<QMessageBox*>(w); caixa && caixa->isVisible()) caixa->accept();
    });
    respondeCaixas.start(1);

    shell::ServicosSessao servicos = shell::ServicosPadrao();
    shell::mdiZOV janela(servicos.principal);
    QWidget login; // the login dialog, active while the main window is hidden
    login.resize(300, 120);

    // The day each round runs on: a new one each time (see the top of this file).
    QDate dia(2026, 6, 15);
    const auto relogio = core::costuras::Relogio.EmTeste([&dia] { return QDateTime(dia, QTime(8, 0)); });

    std::vector<double> manutencao, prontaDepoisDoInicio, cliqueDepoisDoInicio, prontaNaAtivacao, cliqueNaAtivacao;
    for (int i = 0; i < 2 * vezes; ++i) {
        dia = dia.addDays(1);
        const QString marca = QDir(u.pasta()).filePath(MarcaDoDia(dia));
        if (QFileInfo(marca).exists()) {
            std::fprintf(stderr, "round %d: the day's maintenance is marked done before it starts\n", i + 1);
            return 1;
        }
        const bool noInicio = (i % 2 == 0) == (i / 2 % 2 == 0); // ABBA: each way runs first in turn
        login.show();
        login.activateWindow();
        (void)QTest::qWaitForWindowActive(&login);
        janela.hide();
        QApplication::processEvents();
        core::gPrimeiraVez = true;
        if (noInicio) {
            QElapsedTimer relogio;
            relogio.start();
            servicos.manutencaoDoDia();
            manutencao.push_back(relogio.nsecsElapsed() / 1e6);
            const Tempos t = PrimeiroClique(janela, login);
            prontaDepoisDoInicio.push_back(t.pronta);
            cliqueDepoisDoInicio.push_back(t.pronta + t.clique);
        } else {
            const Tempos t = PrimeiroClique(janela, login);
            prontaNaAtivacao.push_back(t.pronta);
            cliqueNaAtivacao.push_back(t.pronta + t.clique);
        }
        if (!QFileInfo(marca).isFile()) {
            std::fprintf(stderr, "round %d: the day's maintenance was not done (no marker %s)\n", i + 1,
                         qPrintable(MarcaDoDia(dia)));
            return 1;
        }
    }
    std::printf("Day's maintenance at start-up, under its progress window: %.1f ms (median of %d)\n",
                teste::Mediana(manutencao), vezes);
    std::printf("Maintenance done at start-up (as the program does):\n");
    std::printf("  main window shown until its first activation's work is done: %.1f ms (median of %d)\n",
                teste::Mediana(prontaDepoisDoInicio), vezes);
    std::printf("  a click made as the main window shows, until the window answers it: %.1f ms "
                "(aim: within 100 ms; median of %d)\n",
                teste::Mediana(cliqueDepoisDoInicio), vezes);
    std::printf("Maintenance left to the first activation (for comparison):\n");
    std::printf("  main window shown until its first activation's work is done: %.1f ms (median of %d)\n",
                teste::Mediana(prontaNaAtivacao), vezes);
    std::printf("  a click made as the main window shows, until the window answers it: %.1f ms (median of %d)\n",
                teste::Mediana(cliqueNaAtivacao), vezes);
    return 0;
}
