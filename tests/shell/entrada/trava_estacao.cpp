// Another station on the unit whose folder is the first argument, holding a record's lock while the
// test's station works. It says "pronto", then answers each line of its input with one line, "ok" or
// "erro <number>":
//   trava <sql>    opens the rows of the query and starts editing the first: its record lock is held
//   solta          gives that lock back
//   escreve <sql>  runs the statement on the main database, outside any transaction
//   vez            takes the stations' turn at the numbering (as a station drawing a number holds it)
//   passa          gives that turn to the next station
#include "apoio/EstacaoDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/FilaSequencial.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>

#include <iostream>
#include <memory>
#include <string>

using namespace zov;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    if (argc < 2) return 2;
    core::teste::EntraComoEstacao(QString::fromLocal8Bit(argv[1]));
    if (!core::AbreBancos(true)) return 3;
    std::unique_ptr<engine::Recordset> travado;
    core::FilaSequencial fila(core::CaminhoBanco(0));
    std::cout << "pronto" << std::endl;
    for (std::string linha; std::getline(std::cin, linha);) {
        const QString texto = QString::fromStdString(linha);
        const QString comando = texto.section(u' ', 0, 0);
        const QString sql = texto.section(u' ', 1);
        try {
            if (comando == QStringLiteral("trava")) {
                travado = core::gBD[0]->OpenRecordset(sql, engine::dbOpenDynaset);
                travado->Edit();
            } else if (comando == QStringLiteral("solta")) {
                if (travado) travado->CancelUpdate();
                travado.reset();
            } else if (comando == QStringLiteral("escreve")) {
                core::gBD[0]->Execute(sql);
            } else if (comando == QStringLiteral("vez")) {
                fila.Entra([](int) { return true; });
            } else if (comando == QStringLiteral("passa")) {
                fila.Sai();
            }
            std::cout << "ok" << std::endl;
        } catch (const engine::DbError& e) {
            std::cout << "erro " << e.numero() << std::endl;
        }
    }
    travado.reset();
    core::FechaBancos();
    return 0;
}
