// A second station for the backup and restore tests, on the unit whose folder is the first argument:
//   escreve              opens database 0, says "pronto", then posts fill-ups one by one (each its own
//                        commit) and writes the number of each after its commit, until the file
//                        "PARAR" appears in the unit's folder;
//   segura               opens database 0, says "pronto" and keeps it open until its input ends;
//   unidade <nome> <pasta> [etapa] says "pronto", creates the unit from database 0 and writes each
//                        step; at the step given ("odometros", inside the roll-over's unit of work,
//                        when none is) it waits for a line first;
//   restaura <arquivo> [etapa] [sem-troca] says "pronto", restores the archive over database 0,
//                        writing each step and waiting for a line at the one given, and says "feito"
//                        (or "recusado <mensagem>"); "sem-troca": the swap's last rename (the
//                        restored file onto the database's name) fails with EIO;
//   backup <arquivo>     says "pronto", writes the backup archive of database 0, says "gravando" and
//                        waits for a line the first time the packing is past 0% and short of 100%,
//                        and says "feito";
//   pasta <tipo> [clone] makes a work folder of that kind in the unit's folder, writes its path and
//                        keeps it until its input ends; "clone": as a station installed from this
//                        one's disk image would, its owner file naming the same machine and station
//                        in another boot.
#include "admin/backup/PastaTrabalho.h"
#include "admin/gestao/Backup.h"
#include "admin/gestao/Costuras.h"
#include "admin/gestao/NovaUnidade.h"
#include "apoio/EstacaoDeTeste.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <iostream>
#include <string>

using namespace zov;

namespace {

// Waits for one line of the test (which most often kills this process meanwhile).
void EsperaLinha() {
    std::string linha;
    std::getline(std::cin, linha);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    const QString pasta = args[1] + u'/';
    core::teste::EntraComoEstacao(pasta);
    const QString modo = args[2];
    try {
        if (modo == QStringLiteral("unidade")) {
            core::gDirAplicacao = pasta;
            std::cout << "pronto" << std::endl;
            const QString espera = args.value(5, QStringLiteral("odometros"));
            admin::NovaUnidade::Cria(args.value(3), args.value(4), [&espera](const QString& etapa) {
                std::cout << etapa.toStdString() << std::endl;
                if (etapa == espera) EsperaLinha();
            });
            std::cout << "feito" << std::endl;
            return 0;
        }
        if (modo == QStringLiteral("pasta")) {
            admin::PastaTrabalho trabalho(pasta, args.value(3));
            if (args.value(4) == QStringLiteral("clone")) {
                // Written through another opening of the file: the owner's lock stays with its own.
                QFile dono(trabalho.filePath(QStringLiteral(".dono")));
                if (!dono.open(QIODevice::ReadWrite)) return 2;
                QString texto = QString::fromUtf8(dono.readAll());
                texto.replace(QRegularExpression(QStringLiteral("boot=[^\n]*")), QStringLiteral("boot=boot-do-clone"));
                if (!dono.resize(0) || !dono.seek(0) || dono.write(texto.toUtf8()) <= 0) return 2;
            }
            std::cout << "pronto" << std::endl;
            std::cout << trabalho.path().toStdString() << std::endl;
            for (std::string linha; std::getline(std::cin, linha);) {
            }
            return 0;
        }
        if (modo == QStringLiteral("restaura")) {
            core::gDirAplicacao = QStringLiteral(ZOV_PROGRAM_DIR "/"); // the schema text the restore checks against
            const auto entidade = admin::EntidadeBackup::DoBanco(core::CaminhoBanco(0), core::ConexaoBanco(0));
            std::cout << "pronto" << std::endl;
            const QString espera = args.value(4);
            const QString banco = core::CaminhoBanco(0);
            const QString restaurado = core::TrocaCompactacao::Restaurado(banco);
            using Falha = decltype(admin::costuras::FalhaDeArquivo)::Funcao;
            const auto falha = admin::costuras::FalhaDeArquivo.EmTeste(
                args.value(5) != QStringLiteral("sem-troca")
                    ? Falha()
                    : Falha([banco, restaurado](const QString& operacao, const QString& arquivo,
                                                const QString& destino) {
                          return operacao == QStringLiteral("renomear") && arquivo == restaurado &&
                                 destino == banco;
                      }));
            admin::Backup::Restaura(args.value(3), banco, core::ConexaoBanco(0), entidade, {},
                                    [&espera](const QString& etapa) {
                                        std::cout << etapa.toStdString() << std::endl;
                                        if (etapa == espera) EsperaLinha();
                                    });
            std::cout << "feito" << std::endl;
            return 0;
        }
        if (modo == QStringLiteral("backup")) {
            std::cout << "pronto" << std::endl;
            bool parou = false;
            admin::Backup::Gera(core::CaminhoBanco(0), core::ConexaoBanco(0), args.value(3), [&parou](const QString& m) {
                const int p = admin::PercentualZip(m);
                if (!parou && admin::AcaoZip(m) == admin::AcaoZipCodigo::Zipando && p > 0 && p < 100) {
                    parou = true;
                    std::cout << "gravando" << std::endl;
                    EsperaLinha();
                }
                return true;
            });
            std::cout << "feito" << std::endl;
            return 0;
        }
        auto db = core::gDBEngine().Workspaces(0).OpenDatabase(core::CaminhoBanco(0), false, false,
                                                               core::ConexaoBanco(0));
        std::cout << "pronto" << std::endl;
        if (modo == QStringLiteral("segura")) {
            for (std::string linha; std::getline(std::cin, linha);) {
            }
            return 0;
        }
        if (modo == QStringLiteral("escreve")) {
            for (int n = 1; !QFileInfo::exists(pasta + QStringLiteral("PARAR"));) {
                try {
                    db->Execute(QStringLiteral("INSERT INTO [Abastecimento] ([Data abastece], [Numero abastece], "
                                               "[Veiculo], [Kmrodados]) VALUES (?, ?, ?, ?)"),
                                {QDate(2024, 3, 5), QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')),
                                 QStringLiteral("001"), double(n)});
                    std::cout << n << std::endl;
                    ++n;
                    // A station posts one fill-up after another, not in a loop that never lets go
                    // of the file: 2 ms between commits, hundreds of posts a second still.
                    QThread::usleep(2000);
                } catch (const engine::DbError& e) {
                    // The backup's read keeps the file busy for a moment: the post is tried again.
                    if (e.numero() != engine::Erro::TravaTabela && e.numero() != engine::Erro::TravaRegistro) throw;
                }
            }
            return 0;
        }
    } catch (const admin::ErroUnidade& e) {
        std::cout << "recusado " << e.mensagem().toStdString() << std::endl;
        return 0;
    } catch (const admin::ErroBackup& e) {
        std::cout << "recusado " << e.mensagem().toStdString() << std::endl;
        return 0;
    } catch (const engine::DbError& e) {
        std::cerr << e.numero() << " " << e.what() << std::endl;
        return 3;
    }
    return 2;
}
