// A station printing the vehicle control sheet, for the tests with several processes:
//   estacao_controle <pasta> <veiculo> <inicio dd/MM/yyyy> <fim dd/MM/yyyy> <arquivo> <vezes>
// enters the unit in <pasta> as a station of its own, says "pronto", waits for a line, then prints
// the sheet of that vehicle <vezes> times into <arquivo>1.pdf, <arquivo>2.pdf... It prints one line
// per run ("<pages>" or "sem dados" or the error), then "fim".
#include "apoio/EstacaoDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Recursos.h"
#include "output/RodaCorpo.h"
#include "reports/consumption/CorpoControleVeiculo.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QDate>

#include <iostream>

using namespace zov;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    if (argc < 7) return 2;
    core::teste::EntraComoEstacao(QString::fromLocal8Bit(argv[1]));
    if (core::RecursosDoPrograma().AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR "/")))
        core::RecursosDoPrograma().DefineChave(QStringLiteral("PYQ"));
    if (!core::AbreBancos(true)) return 3;
    const QString veiculo = QString::fromLocal8Bit(argv[2]);
    const QDate inicio = QDate::fromString(QString::fromLocal8Bit(argv[3]), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(QString::fromLocal8Bit(argv[4]), QStringLiteral("dd/MM/yyyy"));
    const QString arquivo = QString::fromLocal8Bit(argv[5]);
    const int vezes = QString::fromLocal8Bit(argv[6]).toInt();
    core::teste::AguardaLargada();
    // One body for every run, as one window keeps its body: each run empties and fills its Tempo.
    reports::CorpoControleVeiculo corpo;
    corpo.vgVeiculo = veiculo;
    corpo.vgInicio = inicio;
    corpo.vgFim = fim;
    corpo.vgComPercurso = true;
    for (int i = 1; i <= vezes; ++i) {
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
