#pragma once

#include "platform/ftp/cDirList.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace zov::platform {

class SessaoCurl;

// An FTP client over libcurl holding one connection at a time. Operations answer with a success
// flag and leave the reason of a failure in GetLastErrorMessage (kept until the next failure);
// none of them shows anything.
//
// Security: the client asks the server for TLS before sending the user and password (explicit
// FTPS); a server that offers TLS gets everything encrypted and must present a certificate that
// verifies, or the connection fails; only a server that refuses TLS is spoken to in clear.
//
// Transfers run on the caller's thread and process pending window events after every block, so a
// window repaints and stays live during them; FileTransferProgress is raised after every block and
// once at the end. Cancela() (from a window event handled then) makes the transfer fail at its next
// block.
//
// A download is written to a temporary file beside the local name and renamed over it only when
// every byte has arrived; an upload goes to a temporary remote name and is renamed to its own
// name only when the server holds all of it. An upload's progress counts the bytes sent and
// reaches the whole file only once the server has confirmed holding it. A failed or cancelled transfer therefore never leaves a cut file under
// the final name and never replaces a good one.
class cFTP : public QObject {
    Q_OBJECT
public:
    explicit cFTP(QObject* parent = nullptr);
    ~cFTP() override;

    // The last listing; empty when none is held.
    const cDirList& Directory() const { return m_directory; }
    QString GetLastErrorMessage() const { return m_ultimoErro; }

    // Connects and logs in to sServer ("host" or "host:port"; port 21 by default). A held
    // connection is closed first. Failure texts (as every other here) are Portuguese sentences
    // for the user; a refusal of the server ends with its reply ("Resposta do servidor: 530 ...").
    bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword);
    // Closes the connection; during a transfer the transfer is cancelled and the connection
    // closed when it returns.
    void CloseConnection();
    bool Conectado() const;
    // The connection ended because the server could not be reached during an operation (the
    // server went away, the network fell); cleared by the next OpenConnection.
    bool ConexaoPerdida() const { return m_conexaoPerdida; }

    // Transfers with progress events (bytes so far, total bytes).
    bool FTPUploadFile(const QString& sLocal, const QString& sRemote);
    // Fails when the remote file is missing or empty.
    bool FTPDownloadFile(const QString& sLocal, const QString& sRemote);

    bool RenameFTPFile(const QString& sExisting, const QString& sNewName);
    bool CreateFTPDirectory(const QString& sDirectory);
    bool RemoveFTPDirectory(const QString& sDirectory);
    bool DeleteFTPFile(const QString& sRemote);

    // The remote current folder ("/public_html/backup/"); empty on failure.
    QString GetFTPDirectory();
    // Makes sDir (absolute, or relative to the current folder) the current folder after checking
    // that the server has it.
    bool SetFTPDirectory(const QString& sDir);

    // Size in bytes of a remote file of the current folder; -1 when it is missing (the failure
    // text is left as it was), -2 on any other failure.
    qint64 GetFTPFileSize(const QString& sFile);

    // Lists the current folder into Directory, keeping the names that match sFilter ("*.*" and
    // "*" keep everything; otherwise * and ? wildcards). Returns &Directory(), or nullptr when the
    // folder holds nothing (Directory() is then empty) or on failure.
    const cDirList* GetDirectoryListing(const QString& sFilter);

    void SetTransferASCII() { m_ascii = true; }
    void SetTransferBinary() { m_ascii = false; }
    // The mode counts at the next connection.
    void SetModeActive() { m_passivo = false; }
    void SetModePassive() { m_passivo = true; }

    // Cancels the transfer in progress (nothing when none is).
    void Cancela();
    bool EmTransferencia() const { return m_emTransferencia; }
    // The last transfer ended because it was cancelled.
    bool FoiCancelada() const { return m_cancelada; }
    // The errno of the local file's failure in the last transfer (ENOSPC: the local disk filled);
    // 0 when the local file did not fail or its cause cannot be told.
    int ErroLocal() const { return m_erroLocal; }
    // The local file failed in the last transfer (whether or not its cause can be told: a short
    // write sets no errno).
    bool FalhouLocal() const { return m_falhouLocal; }

    // The suffix of the remote name an upload is written under until the server holds all of it
    // (".parcial"): a name that ends so is an upload that did not finish.
    static QString SufixoParcial();

    // Certificate authorities (PEM file) that a TLS server's certificate is checked against,
    // besides the system's.
    void DefineAutoridades(const QString& arquivoPem) { m_autoridades = arquivoPem; }

signals:
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    friend class SessaoCurl;
    struct Transferencia;

    bool Envia(const QString& sLocal, const QString& sRemote, bool comProgresso);
    bool Recebe(const QString& sLocal, const QString& sRemote, bool comProgresso);
    // After an upload to parcial: the server must hold all of it (in binary, every byte) before it
    // is renamed to final; the last progress event is what the server holds.
    bool ConfirmaEnvio(const QString& parcial, const QString& final, const QString& remoto, qint64 total,
                       bool comProgresso);
    bool Comando(const QStringList& comandos);
    // The absolute remote path of a name given relative to the current folder (or absolute).
    QString CaminhoRemoto(const QString& nome) const;
    // The Portuguese text of a libcurl failure; a connection lost on the way also ends the
    // connection (Conectado() false, ConexaoPerdida() true).
    void ReportError(int codigo);
    void ReportText(const QString& texto);
    // Whether the server still answers on this connection.
    bool ServidorResponde();
    void FechaSeAdiado();

    std::unique_ptr<SessaoCurl> m_sessao;
    cDirList m_directory;
    QString m_ultimoErro;
    QString m_motivoLocal; // the local file's cause of failure, in Portuguese
    int m_erroLocal = 0;
    bool m_falhouLocal = false;
    QString m_servidor;
    QString m_usuario;
    QString m_senha;
    QString m_pasta; // absolute, ending in "/"; empty until known
    QString m_autoridades;
    bool m_ascii = true;
    bool m_passivo = false;
    bool m_emTransferencia = false;
    bool m_cancelar = false;
    bool m_cancelada = false;
    bool m_fecharAposTransferencia = false;
    bool m_conexaoPerdida = false;
    bool m_conectando = false; // OpenConnection's own failure is being reported
};

} // namespace zov::platform
