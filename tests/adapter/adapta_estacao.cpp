// A second process that adapts a folder's VEICULO.MDB and, once it is copying rows, says
// "copiando" on its output and waits for its input: the test kills it there.
#include "CenarioAdapta.h"

#include "adapter/AdaptaBanco.h"
#include "engine/DBEngine.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    if (argc < 2) return 2;
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    zov::engine::DBEngine motor;
    cenario::Respostas respostas;
    respostas.aoProcessar = [](int eventos) {
        if (eventos != 8) return; // a few rows into the copy
        std::cout << "copiando" << std::endl;
        std::string linha;
        std::getline(std::cin, linha);
    };
    zov::adapter::AdaptaBanco adapta(motor.Workspaces(0), respostas);
    const auto r = adapta.Executa({pasta, QDir(pasta).filePath(QStringLiteral("VEICULO.MDB")), cenario::kSenha,
                                   cenario::kChave});
    return r == zov::adapter::AdaptaBanco::Resultado::Concluido ? 0 : 1;
}
