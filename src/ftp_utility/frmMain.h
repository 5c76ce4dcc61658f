#pragma once

#include "ftp_utility/ConfiguracaoFtp.h"
#include "platform/ftp/cFTP.h"

#include <QMessageBox>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace zov::ftp {

// The utility's one window: sends a backup to the backup server or fetches one from it, in
// active or passive mode, showing the remote folder and the transfer's progress.
// Esc, "Desconectar" and "Finalizar" cancel a transfer in progress; a cancelled or failed transfer
// leaves the files as they were. A backup archive always travels in binary (the ASCII choice
// applies to sends of other files only); every fetched file is a backup, whatever its name, and
// replaces the local one only when its size is the server's, it reads as a whole zip and its
// database passes the restore's checks (admin/backup/ConfereBackup). An upload that did not finish
// is listed as such and cannot be fetched. Replacing an existing file, here or on the server, is
// asked first. A lost connection ends the connection in the window too.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(ConfiguracaoFtp configuracao, QWidget* parent = nullptr);

    platform::cFTP& mFTP() { return m_ftp; }

    // Remote folder of the backups.
    static QString PastaBackup() { return QStringLiteral("/public_html/backup/"); }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Monta();
    void EscolheOperacao(QRadioButton* escolhida);
    void Conecta();
    void Desconecta();
    void RefreshListing();
    // A name the client gives an upload until the server holds all of it.
    static bool EnvioIncompleto(const QString& nome);
    void Baixa();
    // Removes the hidden "….parcial" files fetches killed half-way left in pasta.
    static void RemoveParciais(const QString& pasta);
    void Envia();
    void Finaliza();
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);
    // Shows the progress controls and guards the window while a transfer runs.
    void InicioTransferencia();
    void FimTransferencia();
    void ShowHourglass();
    void ShowDefaultCursor();
    // Writes the connection's server and user to the preferences file; the failure's words, or "".
    QString GravaPreferencias();
    void Erro(const QString& texto);
    // Binary for a backup archive whatever the user chose; the choice again afterwards.
    void TipoParaTransferencia(bool backup);
    void TipoEscolhido();
    // After an operation: a connection lost on the way ends the window's connection.
    bool VerificaConexao();
    // The hint line under the list, its folder shortened to fit the window.
    void AjustaDica();

    ConfiguracaoFtp m_config;
    platform::cFTP m_ftp;
    bool m_fechaAoTerminar = false;

    QLineEdit* txtServer = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* optActive = nullptr;
    QRadioButton* optPassive = nullptr;
    QRadioButton* optBin = nullptr;
    QRadioButton* optAscii = nullptr;
    QPushButton* cmdConnect = nullptr;
    QPushButton* cmdDisconnect = nullptr;
    QPushButton* cmdDownload = nullptr;
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdFinalizar = nullptr;
    QTreeWidget* lv = nullptr;
    QProgressBar* pb = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
};

} // namespace zov::ftp
