// A second station for the database tests, on the unit whose folder is the first argument:
//   numeros <n> <ms>         opens the databases, says "pronto", waits for a line, then draws n numbers
//                            of Motorista.Codigo_m, ms milliseconds apart, and writes one per line;
//   segura <i>               opens database i and keeps it open until its input ends;
//   trava <tabela> <campo>   opens the databases and keeps that sequence row locked until its input ends;
//   rajada <n>               opens the databases, says "pronto", waits for a line, draws n numbers of
//                            Motorista.Codigo_m as fast as it can, one per line, then "lento <ms>",
//                            the slowest draw in milliseconds;
//   posta <tabela> <campo>   opens the databases, begins a transaction on XAL in a workspace of its
//                            own, draws one number while it is open and writes it after "pronto",
//                            keeps the transaction open until its input ends, then rolls it back;
//   abre                     opens the databases and closes them; when the opening fails, writes its
//                            message to the error output and ends with 1;
//   proximo|desfaz <tabela> <campo> <estacao> <sessao>
//                            draws one number (written after "pronto") or gives the last one back, as
//                            station <estacao> in session <sessao>.
#include "apoio/EstacaoDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/bancos/Sequencial.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Workspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

using namespace zov::core;

namespace {

void Pronto() {
    std::cout << "pronto" << std::endl;
}

void EsperaEntrada() {
    for (std::string linha; std::getline(std::cin, linha);) {
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    const QString pasta = args[1] + u'/';
    zov::core::teste::EntraComoEstacao(pasta);
    int esperas = 0;
    Ganchos().AguardaSequencial = [&esperas](int tentativa) {
        if (tentativa > 0) ++esperas;
        return true;
    };
    try {
        const QString modo = args[2];
        if (modo == QStringLiteral("segura")) {
            const int i = args.value(3).toInt();
            auto db = gDBEngine().Workspaces(0).OpenDatabase(CaminhoBanco(i), false, false, ConexaoBanco(i));
            Pronto();
            EsperaEntrada();
            return 0;
        }
        if (modo == QStringLiteral("proximo") || modo == QStringLiteral("desfaz")) {
            gEstacao = args.value(5) + QStringLiteral(" - ");
            gIdentificacao = args.value(6).toDouble();
        }
        if (modo == QStringLiteral("abre")) {
            std::optional<zov::engine::DbError> falha;
            if (AbreBancos(falha)) return 0;
            std::cerr << falha->descricao().toStdString() << std::endl;
            return 1;
        }
        if (!AbreBancos(true)) return 3;
        if (modo == QStringLiteral("proximo")) {
            Pronto();
            std::cout << ProximoSequencial(0, args.value(3), args.value(4)).toString().toStdString()
                      << std::endl;
        } else if (modo == QStringLiteral("desfaz")) {
            Pronto();
            DesfazSequencial(0, args.value(3), args.value(4));
        } else if (modo == QStringLiteral("trava")) {
            gTbSequencial->Seek(QStringLiteral("="), {gBancos[0], args.value(3), args.value(4)});
            gTbSequencial->Edit();
            Pronto();
            EsperaEntrada();
        } else if (modo == QStringLiteral("rajada")) {
            Pronto();
            std::string vai;
            std::getline(std::cin, vai);
            qint64 lento = 0;
            QElapsedTimer relogio;
            for (int k = args.value(3).toInt(); k > 0; --k) {
                relogio.start();
                const QString numero =
                    ProximoSequencial(0, QStringLiteral("Motorista"), QStringLiteral("Codigo_m")).toString();
                lento = std::max(lento, relogio.nsecsElapsed());
                std::cout << numero.toStdString() << '\n';
            }
            std::cout << "lento " << lento / 1000000.0 << std::endl;
        } else if (modo == QStringLiteral("posta")) {
            // A posting on the third database, in a workspace of its own.
            zov::engine::Workspace ws(gDBEngine());
            auto xal = ws.OpenDatabase(CaminhoBanco(2), false, false, ConexaoBanco(2));
            ws.BeginTrans();
            const QString numero = ProximoSequencial(0, args.value(3), args.value(4)).toString();
            Pronto();
            std::cout << numero.toStdString() << std::endl;
            EsperaEntrada();
            ws.Rollback();
        } else if (modo == QStringLiteral("numeros")) {
            Pronto();
            std::string vai;
            std::getline(std::cin, vai);
            const int n = args.value(3).toInt();
            const int pausa = args.value(4).toInt();
            for (int k = 0; k < n; ++k) {
                if (k > 0) QThread::msleep(pausa);
                std::cout << ProximoSequencial(0, QStringLiteral("Motorista"), QStringLiteral("Codigo_m"))
                                 .toString()
                                 .toStdString()
                          << std::endl;
            }
            std::cerr << "esperas " << esperas << std::endl;
        }
        FechaBancos();
        return 0;
    } catch (const zov::engine::DbError& e) {
        std::cerr << e.numero() << " " << e.what() << std::endl;
        return 1;
    }
}
