// A station printing the parts replacement summary, for the tests with several processes:
//   estacao_resumo <pasta> <inicio dd/MM/yyyy> <fim dd/MM/yyyy> <arquivo> <vezes>
// enters the unit in <pasta> as a station of its own, says "pronto", waits for a line, then prints
// the summary of that period <vezes> times into <arquivo>1.pdf, <arquivo>2.pdf... It prints one line
// per run ("<invoices> <value> <discount> <net>", or "sem dados", or the error), then "fim".
#include "apoio/EstacaoDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Recursos.h"
#include "output/RodaCorpo.h"
#include "reports/vehicles/CorpoPecasResumido.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QDate>

#include <iostream>

using namespace zov;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    if (argc < 6) return 2;
    core::teste::EntraComoEstacao(QString::fromLocal8Bit(argv[1]));
    if (core::RecursosDoPrograma().AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR "/")))
        core::RecursosDoPrograma().DefineChave(QStringLiteral("PYQ"));
    if (!core::AbreBancos(true)) return 3;
    const QDate inicio = QDate::fromString(QString::fromLocal8Bit(argv[2]), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(QString::fromLocal8Bit(argv[3]), QStringLiteral("dd/MM/yyyy"));
    const QString arquivo = QString::fromLocal8Bit(argv[4]);
    const int vezes = QString::fromLocal8Bit(argv[5]).toInt();
    core::teste::AguardaLargada();
    // One body for every run, as one window keeps its body: each run empties and fills its Relnota.
    reports::CorpoPecasResumido corpo;
    corpo.vgInicio = inicio;
    corpo.vgFim = fim;
    for (int i = 1; i <= vezes; ++i) {
        const output::ResultadoCorpo r = output::GravaPdf(corpo, arquivo + QString::number(i) + QStringLiteral(".pdf"));
        if (!r.erro.isEmpty())
            std::cout << r.erro.toStdString() << std::endl;
        else if (r.semDados)
            std::cout << "sem dados" << std::endl;
        else
            std::cout << corpo.Linhas().size() - 1 << ' ' << corpo.TotalValor().format(2, u'.').toStdString() << ' '
                      << corpo.TotalDesconto().format(2, u'.').toStdString() << ' '
                      << corpo.TotalLiquido().format(2, u'.').toStdString() << std::endl;
    }
    std::cout << "fim" << std::endl;
    core::FechaBancos();
    return 0;
}
