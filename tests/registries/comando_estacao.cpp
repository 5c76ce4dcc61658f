// Another station writing to the unit whose folder is the first argument: it opens the databases
// as a station does and runs the statement of the second argument on the main database. Exit 0
// when the statement ran.
#include "core/bancos/AbreBancos.h"
#include "core/base/Recursos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>

#include <iostream>

using namespace zov;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    if (argc < 3) return 2;
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    core::CarregaChaves(pasta + QStringLiteral("/ZOV.INI"));
    for (int i = 0; i < core::kNumBancos; ++i) core::gDirBancos[i] = pasta + u'/';
    core::gArqIni = pasta + QStringLiteral("/estacao3.ini");
    core::gEstacao = QStringLiteral("ESTACAO3 - ");
    core::gIdentificacao = 78;
    if (core::RecursosDoPrograma().AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR "/")))
        core::RecursosDoPrograma().DefineChave(QStringLiteral("PYQ"));
    if (!core::AbreBancos(true)) return 3;
    try {
        core::gBD[0]->Execute(QString::fromLocal8Bit(argv[2]));
    } catch (const engine::DbError& e) {
        std::cerr << e.what() << std::endl;
        return 4;
    }
    return 0;
}
