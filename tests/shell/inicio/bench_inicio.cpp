// Times the main window's answer to the first click of the day on the generated municipality
// (scale 1): with the day's maintenance run at start-up under its progress window (as the program
// does), and, for comparison, with the maintenance left to the first activation. The two ways
// alternate, each starting first in turn. Run by hand, never a test:
//   QT_QPA_PLATFORM=offscreen build/tests/bench_inicio [vezes]
#include "apoio/Medicao.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "shell/inicio/ServicosSessao.h"
#include "shell/principal/mdiZOV.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace zov;

namespace {

QString MarcaDoDia() {
    return QDate::currentDate().toString(QStringLiteral("dd_MM_yyyy")) + QStringLiteral(".DTS");
}

// From the click on the main window, with another window active, until the main window is active
// and has done its first activation's work; ms.
double PrimeiroClique(shell::mdiZOV& janela, QWidget& outra) {
    outra.activateWindow();
    (void)QTest::qWaitForWindowActive(&outra);
    QElapsedTimer relogio;
    relogio.start();
    janela.activateWindow();
    QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, janela.rect().center());
    while (core::gPrimeiraVez || !janela.isActiveWindow())
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int vezes = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    core::teste::UnidadeDeTeste u;
    u.usaMunicipio(1.0, 1, 2026);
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
    QWidget outra;
    outra.resize(200, 100);
    outra.show();
    janela.show();
    (void)QTest::qWaitForWindowExposed(&janela);

    std::vector<double> manutencao, depoisDoInicio, naAtivacao;
    for (int i = 0; i < 2 * vezes; ++i) {
        const bool noInicio = (i % 2 == 0) == (i / 2 % 2 == 0); // ABBA: each way runs first in turn
        QDir(u.pasta()).remove(MarcaDoDia());
        core::gPrimeiraVez = true;
        if (noInicio) {
            QElapsedTimer relogio;
            relogio.start();
            servicos.manutencaoDoDia();
            manutencao.push_back(relogio.nsecsElapsed() / 1e6);
            depoisDoInicio.push_back(PrimeiroClique(janela, outra));
        } else {
            naAtivacao.push_back(PrimeiroClique(janela, outra));
        }
    }
    std::printf("Day's maintenance at start-up, under its progress window: %.1f ms (median of %d)\n",
                teste::Mediana(manutencao), vezes);
    std::printf("First click to the main window answering, maintenance done at start-up: %.1f ms "
                "(aim: within 100 ms; median of %d)\n",
                teste::Mediana(depoisDoInicio), vezes);
    std::printf("First click to the main window answering, maintenance left to the first activation: %.1f ms "
                "(median of %d, for comparison)\n",
                teste::Mediana(naAtivacao), vezes);
    return 0;
}
