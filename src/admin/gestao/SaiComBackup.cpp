#include "admin/gestao/SaiComBackup.h"

#include "admin/gestao/Backup.h"
#include "core/bancos/AbreBancos.h"
#include "core/base/Relogio.h"
#include "core/sessao/Sessao.h"
#include "shell/inicio/CaixaMensagem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QApplication>
#include <QProgressDialog>

namespace zov::admin {

namespace {

// Writes one archive while the progress window says which and how far it is. The window has no
// Cancel: the dated archive is written at every exit.
bool Grava(QProgressDialog& progresso, const QString& texto, const QString& arquivo) {
    progresso.setLabelText(texto + arquivo);
    progresso.setRange(0, 0); // the copy of the database first: no measure of it
    progresso.setValue(0);
    QCoreApplication::processEvents();
    try {
        Backup::Gera(core::CaminhoBanco(0), core::ConexaoBanco(0), arquivo, [&](const QString& mensagem) {
            progresso.setRange(0, 100);
            progresso.setLabelText(texto + arquivo + u'\n' + DescricaoAcaoZip(AcaoZip(mensagem)) + u' ' +
                                   ArquivoZip(mensagem) + QStringLiteral(" -> ") + QString::number(PercentualZip(mensagem)) +
                                   u'%');
            progresso.setValue(PercentualZip(mensagem));
            return true;
        });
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
        QProgressDialog progresso(QApplication::activeWindow());
        progresso.setObjectName(QStringLiteral("ProgressoSaida"));
        progresso.setWindowTitle(core::gTituloMsg);
        progresso.setCancelButton(nullptr);
        progresso.setMinimumDuration(0);
        progresso.setAutoClose(false); // one window for both archives
        progresso.setAutoReset(false);
        progresso.setWindowModality(Qt::ApplicationModal);
        progresso.show();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Grava(progresso, QStringLiteral("Gravando o backup diário em "),
              pasta.filePath(NomeArquivoDatado(entidade, core::Hoje())));
        bool rolanteGravado = false;
        const QString rolante = pasta.filePath(NomeArquivoRolante(entidade));
        if (sim) rolanteGravado = Grava(progresso, QStringLiteral("Gravando o backup em "), rolante);
        QGuiApplication::restoreOverrideCursor();
        progresso.hide();
        const QString saudacao = SaudacaoDoHorario(QTime::currentTime());
        if (rolanteGravado && !saudacao.isEmpty())
            shell::MostraMensagem(QMessageBox::Information, core::gTituloMsg,
                                  QStringLiteral("Backup executado com sucesso na pasta ") + rolante + u'\n' + saudacao);
    }
    core::FechaBancos();
    QCoreApplication::quit();
}

} // namespace zov::admin
