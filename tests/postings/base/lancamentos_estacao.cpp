// Another station drawing daily posting numbers, on the unit whose folder is the first argument:
//   lancamentos_estacao <pasta> <contador 0-3> <dd/MM/yyyy> <n>
// opens the databases, says "pronto", waits for a line, then draws n numbers of that counter and
// day as fast as it can and writes one per line. A database error ends it with code 1.
#include "apoio/EstacaoDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "postings/base/ContadorDiario.h"

#include <QCoreApplication>
#include <QDate>

#include <iostream>
#include <string>
#include <unistd.h>

using namespace zov::core;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) return 2;
    const QString pasta = args[1] + u'/';
    zov::core::teste::EntraComoEstacao(pasta);
    Ganchos().AguardaSequencial = [](int) { return true; };
    try {
        if (!AbreBancos(true)) return 3;
        const auto contador = static_cast<zov::lancamentos::Contador>(args[2].toInt());
        const QDate data = QDate::fromString(args[3], QStringLiteral("dd/MM/yyyy"));
        zov::core::teste::AguardaLargada();
        for (int k = args[4].toInt(); k > 0; --k)
            std::cout << zov::lancamentos::GeraNumeroLancamento(contador, data).toStdString() << '\n';
        std::cout.flush();
        FechaBancos();
        return 0;
    } catch (const zov::engine::DbError& e) {
        std::cerr << e.numero() << " " << e.what() << std::endl;
        return 1;
    }
}
