#pragma once

#include "output/mail/RelatorioEMail.h"

#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QSslSocket;
class QTreeWidget;

namespace zov::core {
class cTooltips;
}
namespace zov::platform {
class TarvoBotao;
}
namespace zov::platform::mail {
class clsEnviaEMail;
}

namespace zov::output {

// The window in which the user mails the output of a report: a recipient list (name, e-mail,
// To/Cc/Bcc), the way of sending (the desktop's mail program or straight to an SMTP server), the
// sender, subject and an additional message. Sending has the report export itself into the
// temporary folder and sends the files as attachments, showing the progress. Settings and
// recipients live in the unit's INI, section "E-Mail" (the SMTP password scrambled).
class frmEnviaEMail : public QWidget {
    Q_OBJECT

public:
    // arquivoIni: the unit's INI file; chave: the scrambler key for the stored password.
    frmEnviaEMail(QString arquivoIni, QString chave, QWidget* parent = nullptr);
    ~frmEnviaEMail() override;

    RelatorioEMail* frmRel = nullptr;
    void SetProp(RelatorioEMail* vgForm) { frmRel = vgForm; }

    // Hooks for the message boxes (defaults: QMessageBox with the program's title).
    std::function<void(QMessageBox::Icon, const QString&)> mensagem;
    std::function<bool(const QString&)> pergunta;
    // The desktop mail command used by the desktop way (tests point it elsewhere).
    QString programaCorreio = QStringLiteral("xdg-email");

    // Controls (names as the design gives them).
    QGroupBox* fraRem = nullptr;
    QGroupBox* fraDest = nullptr;
    QGroupBox* fraFormato = nullptr;
    QGroupBox* fraEMail = nullptr;
    QGroupBox* fraProgresso = nullptr;
    QLineEdit* txtFrom[2] = {};
    QLabel* labFrom[2] = {};
    QLineEdit* txtTo[2] = {};
    QLabel* labTo[3] = {};
    QComboBox* cboTipoDest = nullptr;
    QTreeWidget* lstDest = nullptr;
    platform::TarvoBotao* botInclui = nullptr;
    platform::TarvoBotao* botSalva = nullptr;
    platform::TarvoBotao* botCancela = nullptr;
    platform::TarvoBotao* botExclui = nullptr;
    QRadioButton* optFormato[2] = {};
    QLabel* labSmtp = nullptr;
    QLineEdit* txtSmtp = nullptr;
    QLabel* labUsuario = nullptr;
    QLineEdit* txtUsuario = nullptr;
    QLabel* labSenha = nullptr;
    QLineEdit* txtSenha = nullptr;
    QLabel* labAssunto = nullptr;
    QLineEdit* txtAssunto = nullptr;
    QLabel* labMensagem = nullptr;
    QPlainTextEdit* txtMensagem = nullptr;
    platform::TarvoBotao* botEnviaEMail = nullptr;
    QLabel* labEnvia = nullptr;
    QListWidget* lstProgresso = nullptr;
    QProgressBar* pbgEnvia = nullptr;
    QLabel* labEnviaProg = nullptr;
    platform::TarvoBotao* botConcluido = nullptr;
    platform::TarvoBotao* botAborta = nullptr;

    int vgSituacao = 1; // 1 browsing, 2 adding, 3 editing a recipient
    int vgPriVez = 0;   // -1 while the window fills the recipient fields itself

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void MontaControles();
    void LeConfiguracao();
    void GravaConfiguracao();
    void HabilitaControles();
    void MostraItem();
    void CampoMudou();
    void botInclui_Click();
    void botSalva_Click();
    void botCancela_Click();
    void botExclui_Click();
    void botEnviaEMail_Click();
    bool DestinatariosCompletos();
    void ExecutaEnvio();
    // True when the desktop's mail program took the message.
    bool EnviaPeloDesktop(const QStringList& arquivos);
    void EnviaDireto(const QStringList& arquivos);
    void Mensagem(QMessageBox::Icon icone, const QString& texto);
    QString SenhaGuardada() const;
    void GuardaSenha(const QString& senha);

    QString m_arquivoIni;
    QString m_chave;
    std::unique_ptr<core::cTooltips> vgTooltips;
    QSslSocket* wskRef = nullptr;
    std::unique_ptr<platform::mail::clsEnviaEMail> poSendMail;
    bool m_gravado = false;
};

} // namespace zov::output
