// A second station for the export tests, on the unit whose folder is the first argument: opens the
// databases and runs the check and build of the month given as second argument ("MMYYYY"); as
// soon as the build has written a row of the month (after the checks deleted them) it writes "construindo" and waits for its input
// to end (the test kills it there). With "seguido" as third argument it runs the check to its end
// without stopping and waits for no lock (another station holding the file makes it fail at once,
// exit 5): "fim" once its check is committed. With "gera" as third argument and a folder as fourth,
// it checks and builds the month to its end, then writes the month's files into that folder:
// "gerados" once written (exit 0), or the refusal's text (exit 6).
#include "apoio/DiaDoTeste.h"
#include "audit_export/arquivos/ExportacaoTCE.h"
#include "audit_export/arquivos/GeradorArquivosSIM.h"

#include "apoio/EstacaoDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"

#include <QCoreApplication>
#include <QDate>

#include <iostream>
#include <stdexcept>
#include <string>

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

using namespace zov;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    const bool gera = args.value(3) == QStringLiteral("gera");
    const bool seguido = gera || args.value(3) == QStringLiteral("seguido");
    core::teste::EntraComoEstacao(args[1] + u'/');
    if (seguido && !gera) core::gDBEngine().defineEsperaMs(0);
    if (!core::AbreBancos(true)) return 3;
    const auto mes = audit_export::MesEnvio::DoDigitado(args[2]);
    if (!mes) return 4;
    engine::Database& db = *core::gBD[0];
    // The month's rows go away at the start of the checks and come back in the build.
    bool apagado = false, avisou = false;
    auto progresso = [&](const QString&, int) {
        if (avisou || seguido) return;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS n FROM Tabela_989 WHERE Envio = ?"),
                                   {mes->anoMes()});
        const bool vazio = rs->Fields(0).Value().toInt() == 0;
        apagado = apagado || vazio;
        if (vazio || !apagado) return;
        avisou = true;
        std::cout << "construindo" << std::endl;
        for (std::string linha; std::getline(std::cin, linha);) {
        }
    };
    try {
        const audit_export::VerificacaoFeitaTCE feita =
            audit_export::ExportacaoTCE(db, progresso).VerificaInformacoes(*mes, zov::core::Hoje());
        if (gera) {
            audit_export::GeradorArquivosSIM(db).Gera(*mes, args.value(4), feita.marca);
            std::cout << "gerados" << std::endl;
            return 0;
        }
    } catch (const engine::DbError& e) {
        std::cerr << e.what() << std::endl;
        return 5;
    } catch (const std::runtime_error& e) {
        std::cout << e.what() << std::endl;
        return 6;
    }
    std::cout << "fim" << std::endl;
    return 0;
}
