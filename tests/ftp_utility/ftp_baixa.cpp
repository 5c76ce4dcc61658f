// A second FTP program for the tests, fetching one file through the utility's window (offscreen):
//   ftp_baixa <server> <user> <password> <local folder> <remote name>
// says "recebendo" when the first bytes have arrived and then holds the transfer, reading its
// input, until the test kills it (what a station switched off mid-fetch leaves behind).
#include "ftp_utility/ConfiguracaoFtp.h"
#include "ftp_utility/Costuras.h"
#include "ftp_utility/frmMain.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 6) return 2;
    zov::ftp::ConfiguracaoFtp config;
    config.servidor = args[1];
    config.usuario = args[2];
    config.senha = args[3];
    config.pastaLocal = args[4];
    const auto aviso = zov::ftp::costuras::Aviso.EmTeste(
        [](QWidget*, QMessageBox::Icon, const QString&, const QString& texto) {
            std::cout << texto.toStdString() << std::endl;
        });
    const auto pergunta =
        zov::ftp::costuras::Pergunta.EmTeste([](QWidget*, const QString&, const QString&) { return true; });
    zov::ftp::frmMain janela(config);
    janela.show();
    QObject::connect(&janela.mFTP(), &zov::platform::cFTP::FileTransferProgress, [](qint64 recebidos, qint64) {
        if (recebidos <= 0) return;
        std::cout << "recebendo" << std::endl;
        std::string linha;
        std::getline(std::cin, linha); // the test kills it meanwhile
        std::_Exit(0);
    });
    janela.findChild<QRadioButton*>(QStringLiteral("Option3"))->click();
    janela.findChild<QPushButton*>(QStringLiteral("cmdConnect"))->click();
    auto* lista = janela.findChild<QTreeWidget*>(QStringLiteral("lv"));
    const auto achados = lista->findItems(args[5], Qt::MatchExactly);
    if (achados.size() != 1) return 3;
    lista->setCurrentItem(achados.first());
    janela.findChild<QPushButton*>(QStringLiteral("cmdDownload"))->click();
    return 0;
}
