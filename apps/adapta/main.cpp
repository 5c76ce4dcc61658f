/*
 * Starts the ADAPTA program: loads the keys from ZOV.INI in the executable's folder, gathers the
 * databases, their passwords and the rights key into one structure, and runs the adapter window on
 * the engine's workspace 0. Missing keys bring a warning, and the window still opens.
 */
#include "adapter/frmAdapta.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zov::platform::DefineFonteDaAplicacao();
    QApplication::setApplicationName(QStringLiteral("ADAPTA"));
    const QString pasta = QApplication::applicationDirPath();
    const QStringList faltando = zov::core::CarregaChaves(QDir(pasta).filePath(QStringLiteral("ZOV.INI")));
    if (!faltando.isEmpty())
        QMessageBox::warning(nullptr, QStringLiteral("ATENÇÃO!"),
                             QStringLiteral("Faltam em ZOV.INI, seção [Chaves]: %1.").arg(faltando.join(QStringLiteral(", "))));
    zov::adapter::frmAdapta::Dados dados;
    dados.pastaPrograma = pasta;
    // Both lists grow in the same pass, so index i names one database in each.
    for (int i = 0; i < zov::core::kNumBancos; ++i) {
        dados.bancos << zov::core::gBancos[i];
        dados.senhas << zov::core::gSenhaBancos[i];
    }
    dados.chavePermissoes = zov::core::gChavePermissoes;
    zov::adapter::frmAdapta janela(zov::core::gDBEngine().Workspaces(0), dados);
    janela.show();
    janela.exec();
    return 0;
}
