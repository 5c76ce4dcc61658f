// A station printing the oil-change report, for the tests with several processes:
//   estacao_troca <pasta> <secretaria> <arquivo> <vezes>
// enters the unit in <pasta> as a station of its own, says "pronto", waits for a line, then prints
// the report of that secretariat <vezes> times into <arquivo>1.pdf, <arquivo>2.pdf... It prints one
// line per run ("<pages>" or "sem dados" or the error), then "fim".
#include "apoio/EstacaoDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Recursos.h"
#include "output/RodaCorpo.h"
#include "reports/lists/CorpoTroca.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>

#include <iostream>

using namespace zov;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    if (argc < 5) return 2;
    core::teste::EntraComoEstacao(QString::fromLocal8Bit(argv[1]));
    if (core::RecursosDoPrograma().AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR "/")))
        core::RecursosDoPrograma().DefineChave(QStringLiteral("PYQ"));
    if (!core::AbreBancos(true)) return 3;
    const QString secretaria = QString::fromLocal8Bit(argv[2]);
    const QString arquivo = QString::fromLocal8Bit(argv[3]);
    const int vezes = QString::fromLocal8Bit(argv[4]).toInt();
    core::teste::AguardaLargada();
    for (int i = 1; i <= vezes; ++i) {
        reports::CorpoTroca corpo(reports::TrocaOleo());
        corpo.secretaria = secretaria;
        const output::ResultadoCorpo r = output::GravaPdf(corpo, arquivo + QString::number(i) + QStringLiteral(".pdf"));
        if (!r.erro.isEmpty())
            std::cout << r.erro.toStdString() << std::endl;
        else if (r.semDados)
            std::cout << "sem dados" << std::endl;
        else
            std::cout << r.paginas << std::endl;
    }
    std::cout << "fim" << std::endl;
    core::FechaBancos();
    return 0;
}
