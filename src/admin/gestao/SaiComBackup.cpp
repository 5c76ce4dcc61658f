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
#include <QStringList>

namespace zov::admin {

namespace {

// Writes one archive while the progress window says which and how far it is. The window has no
// Cancel: the dated archive is written at every exit. The reason the archive was not written, or
// an empty text when it was: the exit tells every outcome in one box once both are known.
QString Grava(QProgressDialog& progresso, const QString& texto, const QString& arquivo) {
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
        return {};
    } catch (const ErroBackup& e) {
        return e.mensagem();
    }
}

// The exit's closing box: what was written (the rolling archive when asked, else the day's when the
// rolling one failed) with the greeting, and each archive refused with its reason, so that a success
// never hides a failure nor a failure a success.
void DizOResultado(const QString& diario, const QString& falhaDiaria, bool pediuRolante, const QString& rolante,
                   const QString& falhaRolante) {
    const bool rolanteGravado = pediuRolante && falhaRolante.isEmpty();
    const bool falhou = !falhaDiaria.isEmpty() || !falhaRolante.isEmpty();
    const bool soODiario = !falhaRolante.isEmpty() && falhaDiaria.isEmpty();
    const QString saudacao = SaudacaoDoHorario(QTime::currentTime());
    if (!falhou && (!rolanteGravado || saudacao.isEmpty())) return;
    QStringList partes;
    if (rolanteGravado) partes << QStringLiteral("Backup executado com sucesso na pasta ") + rolante;
    if (soODiario) partes << QStringLiteral("O backup diário foi gravado em ") + diario;
    if (!falhaDiaria.isEmpty()) partes << QStringLiteral("O backup diário não foi gravado: ") + falhaDiaria;
    if (!falhaRolante.isEmpty()) partes << falhaRolante;
    QString texto = partes.join(QStringLiteral("\n\n"));
    const bool gravou = rolanteGravado || soODiario;
    if (gravou && !saudacao.isEmpty()) texto += u'\n' + saudacao;
    const QMessageBox::Icon icone =
        !falhou ? QMessageBox::Information : (gravou ? QMessageBox::Warning : QMessageBox::Critical);
    shell::MostraMensagem(icone, core::gTituloMsg, texto);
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
        const QString diario = pasta.filePath(NomeArquivoDatado(entidade, core::Hoje()));
        const QString falhaDiaria = Grava(progresso, QStringLiteral("Gravando o backup diário em "), diario);
        const QString rolante = pasta.filePath(NomeArquivoRolante(entidade));
        const QString falhaRolante = sim ? Grava(progresso, QStringLiteral("Gravando o backup em "), rolante) : QString();
        QGuiApplication::restoreOverrideCursor();
        progresso.hide();
        DizOResultado(diario, falhaDiaria, sim, rolante, falhaRolante);
    }
    core::FechaBancos();
    QCoreApplication::quit();
}

} // namespace zov::admin
