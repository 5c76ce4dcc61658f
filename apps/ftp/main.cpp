/*
 * Starts the FTP utility: prepares the application, reads the connection settings for the
 * executable's folder and opens the main window with them. Settings found missing are listed in a
 * warning, and the window opens all the same.
 */
#include "ftp_utility/ConfiguracaoFtp.h"
#include "ftp_utility/ProgramaFtp.h"
#include "ftp_utility/frmMain.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    zov::ftp::PreparaPrograma(app);
    QStringList faltando;
    const auto config = zov::ftp::ConfiguracaoFtp::DoPrograma(QApplication::applicationDirPath(), &faltando);
    if (!faltando.isEmpty())
        QMessageBox::warning(nullptr, QStringLiteral("UTILITARIO FTP"),
                             QStringLiteral("Faltam em ZOV.INI, seção [Chaves], os dados da conexão: %1.")
                                 .arg(faltando.join(QStringLiteral(", "))));
    zov::ftp::frmMain janela(config);
    // Centres the window by its size before it is shown, within the part of the screen that panels
    // leave free.
    janela.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, janela.size(),
                                           QApplication::primaryScreen()->availableGeometry()));
    janela.show();
    return QApplication::exec();
}
