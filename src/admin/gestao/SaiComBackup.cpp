#include "admin/gestao/SaiComBackup.h"

#include "admin/gestao/Backup.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "shell/inicio/CaixaMensagem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>

namespace zov::admin {

namespace {

bool Grava(const QString& arquivo) {
    try {
        Backup::Gera(core::CaminhoBanco(0), core::ConexaoBanco(0), arquivo);
        return true;
    } catch (const ErroBackup& e) {
        shell::MostraMensagem(QMessageBox::Critical, core::gTituloMsg, e.mensagem());
        return false;
    }
}

} // namespace

void SaiComBackup() {
    if (core::gBD[0]) {
        const bool sim = shell::PerguntaSimNao(QMessageBox::Question, core::gTituloMsg,
                                               core::gUsuario + QStringLiteral(" deseja fazer o backup agora?"));
        const EntidadeBackup entidade = EntidadeBackup::Atual();
        const QDir pasta(PastaBackup());
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Grava(pasta.filePath(NomeArquivoDatado(entidade, QDate::currentDate())));
        bool rolanteGravado = false;
        const QString rolante = pasta.filePath(NomeArquivoRolante(entidade));
        if (sim) rolanteGravado = Grava(rolante);
        QGuiApplication::restoreOverrideCursor();
        const QString saudacao = SaudacaoDoHorario(QTime::currentTime());
        if (rolanteGravado && !saudacao.isEmpty())
            shell::MostraMensagem(QMessageBox::Information, core::gTituloMsg,
                                  QStringLiteral("Backup executado com sucesso na pasta ") + rolante + u'\n' + saudacao);
    }
    core::FechaBancos();
    QCoreApplication::quit();
}

} // namespace zov::admin
