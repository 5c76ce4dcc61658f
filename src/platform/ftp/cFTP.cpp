/*
 * Runs FTP jobs one at a time over a single SessaoCurl: a request prepares the shared handle, sets
 * its own options and executes it, and ReportError or ReportText keeps the message for the user in
 * m_ultimoErro. OpenConnection must succeed first; after that m_pasta prefixes relative names.
 * Uploads and downloads go through Envia and Recebe, whose libcurl callbacks run the Qt event
 * loop, so the window can call back into this object in mid-transfer. m_emTransferencia makes a
 * second request refuse, while Cancela and CloseConnection then only raise flags that the
 * callbacks and the end of the transfer act on.
 */
#include "platform/ftp/cFTP.h"

#include "platform/arquivo/ArquivoAoLado.h"
#include "platform/ftp/LeitorListagem.h"
#include "platform/ftp/SessaoCurl.h"

#include "engine/motivo/MotivoDoSistema.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace zov::platform {

namespace {

// Suffix of the remote name an upload is written under until it is complete.
const QString kSufixoParcial = QStringLiteral(".parcial");

// libcurl failures whose cause is the server's refusal: its reply is added to the text.
bool EhRecusaDoServidor(CURLcode codigo) {
    switch (codigo) {
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
        return true;
    default:
        return false;
    }
}

// Failures that mean the server can no longer be reached on this connection.
bool EhConexaoPerdida(CURLcode codigo) {
    // CURLE_PARTIAL_FILE is not in this list because alone it does not tell whether the server is
    // gone; ReportError settles that with ServidorResponde.
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        return true;
    default:
        return false;
    }
}

// What the user is told of a failure, in words of the job at hand: no library names.
QString TextoDaFalha(CURLcode codigo, const QString& servidor) {
    // For the codes in EhConexaoPerdida the specific texts below show only while connecting. On an
    // open connection ReportError asks for the CURLE_RECV_ERROR text instead, so a timeout reads
    // "deixou de responder" during OpenConnection and "foi perdida" later.
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("O servidor %1 não foi encontrado. Verifique o endereço e a conexão com a internet.")
            .arg(servidor);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível conectar ao servidor %1: ele não respondeu ou recusou a conexão.")
            .arg(servidor);
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return QStringLiteral("O servidor %1 deixou de responder. Tente de novo ou escolha a conexão passiva.")
            .arg(servidor);
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("O arquivo chegou incompleto do servidor e foi recusado.");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        return QStringLiteral("A conexão com o servidor %1 foi perdida.").arg(servidor);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("O servidor recusou o usuário ou a senha.");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("O servidor recusou o acesso a este arquivo ou pasta.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QStringLiteral("O arquivo ou pasta não existe no servidor.");
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("O servidor recusou gravar o arquivo enviado.");
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("O servidor recusou a operação.");
    case CURLE_FTP_COULDNT_SET_TYPE:
        return QStringLiteral("O servidor recusou o tipo de transferência.");
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
        return QStringLiteral("O servidor não aceitou a conexão ativa. Escolha a conexão passiva.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("O certificado de segurança do servidor %1 não pôde ser confirmado: a conexão foi "
                              "interrompida antes do envio da senha.")
            .arg(servidor);
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
        return QStringLiteral("Erro ao ler ou gravar o arquivo neste computador.");
    // A code without a text of its own still shows its number, so the user has something to quote.
    default:
        return QStringLiteral("Falha na comunicação com o servidor %1 (código %2).").arg(servidor).arg(int(codigo));
    }
}

// A name that could smuggle a second command into an FTP command line.
bool TemQuebraDeLinha(const QString& nome) {
    return nome.contains(QLatin1Char('\r')) || nome.contains(QLatin1Char('\n')) || nome.contains(QChar(0));
}

} // namespace

// The state of one block transfer, reached from libcurl's callbacks.
struct cFTP::Transferencia {
    // One of origem and destino is set, and Bloco and Andamento tell the direction by it. The
    // object lives on the stack of Envia or Recebe, so the handle may use it only during their own
    // Executa.
    cFTP* dono = nullptr;
    QFile* origem = nullptr;     // upload
    ArquivoAoLado* destino = nullptr; // download
    // The local file's size for an upload, the size the server gave for a download.
    qint64 total = 0;
    qint64 feitos = 0;
    qint64 enviados = 0; // upload: bytes libcurl has sent on the connection
    bool comProgresso = false;
    // Lets Envia and Recebe name the disk's cause; libcurl's own code would only say that a
    // callback stopped the transfer.
    bool falhaLocal = false;

    // A local file that failed: its cause is kept for the message and the caller.
    void FalhaLocal(const QFileDevice& arquivo) {
        falhaLocal = true;
        dono->m_erroLocal = engine::ErrnoDoArquivo(arquivo);
        dono->m_falhouLocal = true;
        dono->m_motivoLocal = engine::MotivoDoArquivo(arquivo);
    }
    void FalhaLocal(const ArquivoAoLado& arquivo) {
        falhaLocal = true;
        dono->m_erroLocal = arquivo.Errno();
        dono->m_falhouLocal = true;
        dono->m_motivoLocal = arquivo.Motivo();
    }

    // After every block: the event (a download's; an upload's comes from Andamento), then the
    // window's pending events; false to stop.
    bool Bloco() {
        // The handlers run inside libcurl's callback, so the m_cancelar test comes last: a cancel
        // clicked during this very block already stops the transfer.
        if (comProgresso && destino) emit dono->FileTransferProgress(feitos, total);
        QCoreApplication::processEvents();
        return !dono->m_cancelar;
    }

    // Feeds libcurl the next block of the local file. Returning 0 means the end of the file, so an
    // error or a cancel must return CURL_READFUNC_ABORT instead, or a cut file would pass for a
    // finished one.
    static size_t Le(char* buffer, size_t tamanho, size_t n, void* eu) {
        auto* t = static_cast<Transferencia*>(eu);
        if (t->dono->m_cancelar) return CURL_READFUNC_ABORT;
        const qint64 lidos = t->origem->read(buffer, static_cast<qint64>(tamanho * n));
        // Tested before the cast to size_t, which would turn -1 into a huge count.
        if (lidos < 0) {
            t->FalhaLocal(*t->origem);
            return CURL_READFUNC_ABORT;
        }
        if (lidos == 0) return 0;
        t->feitos += lidos;
        if (!t->Bloco()) return CURL_READFUNC_ABORT;
        return static_cast<size_t>(lidos);
    }

    // Takes one received block. libcurl goes on only when the return value equals the bytes it
    // handed over, so returning 0 for a block with data ends the transfer with an error.
    static size_t Grava(char* dados, size_t tamanho, size_t n, void* eu) {
        auto* t = static_cast<Transferencia*>(eu);
        const qint64 bytes = static_cast<qint64>(tamanho * n);
        if (t->dono->m_cancelar) return 0;
        if (!t->destino->Escreve(QByteArrayView(dados, bytes))) {
            t->FalhaLocal(*t->destino);
            return 0;
        }
        t->feitos += bytes;
        if (!t->Bloco()) return 0;
        return static_cast<size_t>(bytes);
    }

    // Also called while no data moves (connecting, a stalled server): keeps the window live. An
    // upload counts the bytes sent on the connection, never the last one: the whole file counts
    // only once the server has confirmed holding it (Envia).
    static int Andamento(void* eu, curl_off_t, curl_off_t, curl_off_t, curl_off_t enviadosAgora) {
        auto* t = static_cast<Transferencia*>(eu);
        // libcurl calls this often with an unchanged count; only growth gives an event. For a file
        // of 1000 bytes the count stops at 999 here even when all 1000 were sent, and
        // ConfirmaEnvio emits 1000 of 1000. An empty file gives no event here, which also keeps
        // total - 1 from being negative.
        if (t->origem && t->comProgresso && t->total > 0 && enviadosAgora > t->enviados) {
            t->enviados = enviadosAgora;
            emit t->dono->FileTransferProgress(qMin<qint64>(enviadosAgora, t->total - 1), t->total);
        }
        QCoreApplication::processEvents();
        // Any value other than 0 makes libcurl abort, so a cancel works even while no block
        // arrives.
        return t->dono->m_cancelar ? 1 : 0;
    }
};

cFTP::cFTP(QObject* parent) : QObject(parent) {}

QString cFTP::SufixoParcial() {
    return kSufixoParcial;
}

cFTP::~cFTP() = default;

bool cFTP::Conectado() const {
    return m_sessao != nullptr;
}

// Replaces the connection: the old session and its folder go first, then a request without a body
// on the login folder makes libcurl connect and log in. The session is kept only when that
// succeeds, so Conectado() is true just for a login that worked.
bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword) {
    if (m_emTransferencia) {
        ReportText(QStringLiteral("Há uma transferência em andamento."));
        return false;
    }
    CloseConnection();
    m_conexaoPerdida = false;
    auto sessao = std::make_unique<SessaoCurl>();
    if (!sessao->Valida()) {
        ReportText(QStringLiteral("Não foi possível iniciar a biblioteca de rede."));
        return false;
    }
    m_servidor = sServer.trimmed();
    m_usuario = sUser;
    m_senha = sPassword;
    m_sessao = std::move(sessao);
    m_sessao->Prepara({m_servidor, m_usuario, m_senha, m_autoridades, m_passivo, false}, QString());
    curl_easy_setopt(m_sessao->Handle(), CURLOPT_NOBODY, 1L);
    const CURLcode codigo = m_sessao->Executa();
    if (codigo != CURLE_OK) {
        // The flag also keeps ReportError from closing the session, whose last reply it may still
        // add to the text.
        m_conectando = true; // never connected: nothing is lost
        ReportError(codigo);
        m_conectando = false;
        m_sessao.reset();
        return false;
    }
    return true;
}

// During a transfer the session is in use by the Executa further up the call stack and must not be
// destroyed. The transfer is told to stop instead, and FechaSeAdiado closes when Envia or Recebe
// is done.
void cFTP::CloseConnection() {
    if (m_emTransferencia) {
        m_cancelar = true;
        m_fecharAposTransferencia = true;
        return;
    }
    m_sessao.reset();
    m_pasta.clear();
}

void cFTP::FechaSeAdiado() {
    if (!m_fecharAposTransferencia) return;
    // Cleared before closing, and called only once m_emTransferencia is false; otherwise
    // CloseConnection would just put the close off again.
    m_fecharAposTransferencia = false;
    CloseConnection();
}

// Without a transfer the call does nothing, so a late click leaves no flag behind.
void cFTP::Cancela() {
    if (m_emTransferencia) m_cancelar = true;
}

// Plain joining is enough because m_pasta is either empty (the login folder) or ends in "/": with
// "/a/", the name "b.txt" gives "/a/b.txt", while "/c.txt" stays as it is.
QString cFTP::CaminhoRemoto(const QString& nome) const {
    if (nome.startsWith(QLatin1Char('/'))) return nome;
    return m_pasta + nome;
}

// Turns a libcurl code into the user's message and decides whether the connection survives. It may
// destroy m_sessao through CloseConnection, so a caller has to test the pointer again before using
// it.
void cFTP::ReportError(int codigo) {
    const auto c = static_cast<CURLcode>(codigo);
    // A transfer cut short may be the server's doing or a sign that it is gone: it is asked.
    const bool perdida = m_sessao && !m_conectando && (EhConexaoPerdida(c) || (c == CURLE_PARTIAL_FILE && !ServidorResponde()));
    QString texto = perdida ? TextoDaFalha(CURLE_RECV_ERROR, m_servidor) : TextoDaFalha(c, m_servidor);
    // Only a refusal gets the server's words; after a lost connection the last reply may belong to
    // an earlier command.
    if (!perdida && m_sessao && EhRecusaDoServidor(c) && !m_sessao->UltimaResposta().isEmpty())
        texto += QStringLiteral(" Resposta do servidor: ") + m_sessao->UltimaResposta();
    m_ultimoErro = texto;
    // Nothing more can be done on this connection; the window offers a new one.
    if (perdida) {
        m_conexaoPerdida = true;
        if (m_emTransferencia) m_fecharAposTransferencia = true;
        else CloseConnection();
    }
}

// Tries a request without a body on the current folder. A refusal also counts as an answer, since
// only the codes of EhConexaoPerdida mean that nobody is there. libcurl may open a new control
// connection for it, so the result tells whether the server can be reached, not whether the old
// connection still stands.
bool cFTP::ServidorResponde() {
    if (!m_sessao || m_emTransferencia) return false;
    m_sessao->Prepara({m_servidor, m_usuario, m_senha, m_autoridades, m_passivo, false}, m_pasta);
    curl_easy_setopt(m_sessao->Handle(), CURLOPT_NOBODY, 1L);
    return !EhConexaoPerdida(m_sessao->Executa());
}

void cFTP::ReportText(const QString& texto) {
    m_ultimoErro = texto;
}

// --- Transfers ---------------------------------------------------------------------------------

bool cFTP::FTPUploadFile(const QString& sLocal, const QString& sRemote) {
    return Envia(sLocal, sRemote, true);
}

bool cFTP::FTPDownloadFile(const QString& sLocal, const QString& sRemote) {
    return Recebe(sLocal, sRemote, true);
}

// Uploads in three steps: the data goes to the remote name plus kSufixoParcial, ConfirmaEnvio
// checks what arrived, and a rename gives it the final name. A transfer that fails therefore
// leaves an existing remote file of that name as it was.
bool cFTP::Envia(const QString& sLocal, const QString& sRemote, bool comProgresso) {
    m_erroLocal = 0;
    m_falhouLocal = false;
    const QString local = sLocal.trimmed();
    const QString remoto = sRemote.trimmed();
    // An empty name returns false without a message of its own.
    if (local.isEmpty() || remoto.isEmpty()) return false;
    if (!m_sessao || m_emTransferencia || TemQuebraDeLinha(remoto)) {
        ReportText(!m_sessao ? QStringLiteral("Não há conexão com o servidor.")
                             : m_emTransferencia ? QStringLiteral("Há uma transferência em andamento.")
                                                 : QStringLiteral("Nome de arquivo inválido."));
        return false;
    }
    QFile origem(local);
    if (!origem.open(QIODevice::ReadOnly)) {
        m_erroLocal = engine::ErrnoDoArquivo(origem);
        m_falhouLocal = true;
        ReportText(QStringLiteral("Não foi possível ler o arquivo %1: %2.").arg(local, engine::MotivoDoArquivo(origem)));
        return false;
    }
    const QString final = CaminhoRemoto(remoto);
    const QString parcial = final + kSufixoParcial;

    Transferencia t;
    t.dono = this;
    t.origem = &origem;
    t.total = origem.size();
    t.comProgresso = comProgresso;
    // Prepara clears the handle, so it has to come before the options below. For the same reason
    // the pointers to t set here do not reach the next request.
    m_sessao->Prepara({m_servidor, m_usuario, m_senha, m_autoridades, m_passivo, m_ascii}, parcial);
    CURL* h = m_sessao->Handle();
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    // The size is the one read at opening; it is also what ConfirmaEnvio compares with the
    // server's.
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(t.total));
    curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, 65536L); // bytes per block
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &Transferencia::Le);
    curl_easy_setopt(h, CURLOPT_READDATA, &t);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Transferencia::Andamento);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);

    // Raised just around Executa. The size query, the rename and the delete that follow would all
    // be refused while it is set.
    m_emTransferencia = true;
    m_cancelar = false;
    const CURLcode codigo = m_sessao->Executa();
    m_emTransferencia = false;
    // m_cancelada keeps the outcome after m_cancelar is cleared for the next job.
    m_cancelada = m_cancelar;
    origem.close();

    bool ok = codigo == CURLE_OK && !t.falhaLocal;
    if (ok) {
        ok = ConfirmaEnvio(parcial, final, remoto, t.total, comProgresso);
    } else if (m_cancelada) {
        ReportText(QStringLiteral("Transferência cancelada."));
    } else if (t.falhaLocal) {
        // Comes before the libcurl code, which for a failed local read would only report the
        // aborted callback.
        ReportText(QStringLiteral("Erro ao ler o arquivo %1: %2.").arg(local, m_motivoLocal));
    } else {
        ReportError(codigo);
        // The count shown ends at what the server holds of the cut file, when it can still say.
        if (comProgresso && m_sessao && !m_fecharAposTransferencia) {
            // The size query may fail and write a message of its own, so the real cause is saved
            // and put back. ReportError may have closed the session, hence the test of m_sessao
            // above.
            const QString erro = m_ultimoErro;
            const qint64 noServidor = GetFTPFileSize(parcial);
            m_ultimoErro = erro;
            if (noServidor >= 0) emit FileTransferProgress(qMin(noServidor, t.total), t.total);
        }
    }
    // With a close pending no further command is sent and the partial file stays on the server.
    if (m_cancelada && !m_fecharAposTransferencia) {
        // The cut file has no use on the server; its removal is only tidying, so a refusal of the
        // server changes nothing for the user (it is replaced by the next upload of that name).
        const QString erro = m_ultimoErro;
        Comando({QStringLiteral("DELE ") + parcial});
        m_ultimoErro = erro;
    }
    m_cancelar = false;
    // Comes last because it may destroy the session that the requests above still use.
    FechaSeAdiado();
    return ok;
}

bool cFTP::ConfirmaEnvio(const QString& parcial, const QString& final, const QString& remoto, qint64 total,
                         bool comProgresso) {
    // What counts as sent is what the server holds: one that kept less than it confirmed (a full
    // disk, a quota) is caught here, before the file takes its name. In ASCII the server may change
    // line ends, so only its having the file is checked.
    const qint64 noServidor = GetFTPFileSize(parcial);
    // Only -1 needs a text here; for -2 GetFTPFileSize has already reported the failure.
    if (noServidor == -1) ReportText(QStringLiteral("O arquivo %1 não ficou no servidor.").arg(remoto));
    if (noServidor < 0) return false;
    if (!m_ascii && noServidor != total) {
        // With 5000 bytes to send and 4096 on the server, the window goes back to 4096 of 5000 and
        // the partial file is deleted.
        if (comProgresso) emit FileTransferProgress(qMin(noServidor, total), total);
        // Reported after the delete, because a refused DELE would write its own message over this
        // one.
        const QString erro = QStringLiteral("O servidor guardou só %1 dos %2 bytes de %3: o envio não se completou.")
                                 .arg(noServidor)
                                 .arg(total)
                                 .arg(remoto);
        Comando({QStringLiteral("DELE ") + parcial}); // of no use; a refusal changes nothing for the user
        ReportText(erro);
        return false;
    }
    // The complete file takes its own name only now, replacing the old one in one step.
    if (!Comando({QStringLiteral("RNFR ") + parcial, QStringLiteral("RNTO ") + final})) return false;
    // This is the event that shows the upload as complete, held back until the rename has worked.
    if (comProgresso) emit FileTransferProgress(total, total);
    return true;
}

// Downloads into an ArquivoAoLado and lets it take the local name only after the count is checked.
// The size is asked before anything is created here, so a missing or empty remote file leaves the
// local side untouched.
bool cFTP::Recebe(const QString& sLocal, const QString& sRemote, bool comProgresso) {
    m_erroLocal = 0;
    m_falhouLocal = false;
    const QString local = sLocal.trimmed();
    const QString remoto = sRemote.trimmed();
    if (local.isEmpty() || remoto.isEmpty()) return false;
    if (!m_sessao || m_emTransferencia) {
        ReportText(!m_sessao ? QStringLiteral("Não há conexão com o servidor.")
                             : QStringLiteral("Há uma transferência em andamento."));
        return false;
    }
    const qint64 tamanho = GetFTPFileSize(remoto);
    if (tamanho <= 0) {
        // -2 needs no text, as GetFTPFileSize has reported it. An empty remote file is refused as
        // well.
        if (tamanho == -1) ReportText(QStringLiteral("O arquivo %1 não existe no servidor.").arg(remoto));
        if (tamanho == 0) ReportText(QStringLiteral("O arquivo %1 está vazio no servidor.").arg(remoto));
        return false;
    }
    // Written beside the final name and renamed over it only when complete and on the disk.
    ArquivoAoLado destino(local);
    if (!destino.Abre()) {
        m_erroLocal = destino.Errno();
        m_falhouLocal = true;
        m_motivoLocal = destino.Motivo();
        ReportText(QStringLiteral("Não foi possível criar o arquivo %1: %2.").arg(local, m_motivoLocal));
        return false;
    }
    Transferencia t;
    t.dono = this;
    t.destino = &destino;
    t.total = tamanho;
    t.comProgresso = comProgresso;
    m_sessao->Prepara({m_servidor, m_usuario, m_senha, m_autoridades, m_passivo, m_ascii}, CaminhoRemoto(remoto));
    CURL* h = m_sessao->Handle();
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transferencia::Grava);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Transferencia::Andamento);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);

    m_emTransferencia = true;
    m_cancelar = false;
    const CURLcode codigo = m_sessao->Executa();
    m_emTransferencia = false;
    m_cancelada = m_cancelar;
    m_cancelar = false;

    // In binary the byte count must match the size; in ASCII the server may change line ends.
    const bool completo = codigo == CURLE_OK && !t.falhaLocal && (m_ascii || t.feitos == tamanho);
    bool ok = false;
    // With a size of 1000 and 990 bytes received, binary mode refuses the file even on CURLE_OK,
    // while ASCII mode accepts it.
    if (completo) {
        ok = destino.Conclui(); // writes what the file still buffers: a full disk may show only here
        if (!ok) {
            t.FalhaLocal(destino);
            ReportText(QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(local, m_motivoLocal));
        }
    } else {
        destino.Descarta();
        // The order picks the truest cause: a cancel and a disk failure both end Executa with an
        // error code too, so that code is used only when neither happened.
        if (m_cancelada) ReportText(QStringLiteral("Transferência cancelada."));
        else if (t.falhaLocal)
            ReportText(QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(local, m_motivoLocal));
        else if (codigo == CURLE_OK)
            ReportText(QStringLiteral("O arquivo %1 chegou incompleto (%2 de %3 bytes) e foi recusado.")
                           .arg(remoto)
                           .arg(t.feitos)
                           .arg(tamanho));
        else ReportError(codigo);
    }
    // In ASCII the bytes counted may differ from the size, so this last event brings the count to
    // the full size.
    if (ok && comProgresso) emit FileTransferProgress(tamanho, tamanho);
    FechaSeAdiado();
    return ok;
}

// --- Commands and folders ----------------------------------------------------------------------

bool cFTP::Comando(const QStringList& comandos) {
    if (!m_sessao || m_emTransferencia) {
        ReportText(!m_sessao ? QStringLiteral("Não há conexão com o servidor.")
                             : QStringLiteral("Há uma transferência em andamento."));
        return false;
    }
    // Every command is checked before the first is sent, so a bad second name cannot leave half of
    // the list carried out.
    for (const QString& comando : comandos) {
        if (TemQuebraDeLinha(comando)) {
            ReportText(QStringLiteral("Nome inválido."));
            return false;
        }
    }
    m_sessao->Prepara({m_servidor, m_usuario, m_senha, m_autoridades, m_passivo, false}, m_pasta);
    curl_easy_setopt(m_sessao->Handle(), CURLOPT_NOBODY, 1L);
    m_sessao->ComandosAntes(comandos);
    const CURLcode codigo = m_sessao->Executa();
    if (codigo != CURLE_OK) {
        ReportError(codigo);
        return false;
    }
    return true;
}

bool cFTP::RenameFTPFile(const QString& sExisting, const QString& sNewName) {
    return Comando({QStringLiteral("RNFR ") + CaminhoRemoto(sExisting), QStringLiteral("RNTO ") + CaminhoRemoto(sNewName)});
}

bool cFTP::CreateFTPDirectory(const QString& sDirectory) {
    return Comando({QStringLiteral("MKD ") + CaminhoRemoto(sDirectory)});
}

bool cFTP::RemoveFTPDirectory(const QString& sDirectory) {
    return Comando({QStringLiteral("RMD ") + CaminhoRemoto(sDirectory)});
}

bool cFTP::DeleteFTPFile(const QString& sRemote) {
    return Comando({QStringLiteral("DELE ") + CaminhoRemoto(sRemote)});
}

QString cFTP::GetFTPDirectory() {
    // Empty means that no folder was chosen since the connection opened; the answer is then the
    // login folder the session knows.
    if (!m_pasta.isEmpty()) return m_pasta;
    if (!m_sessao) {
        ReportText(QStringLiteral("Não há conexão com o servidor."));
        return {};
    }
    return m_sessao->PastaEntrada();
}

bool cFTP::SetFTPDirectory(const QString& sDir) {
    // The closing "/" makes libcurl treat the path as a folder and keeps the rule CaminhoRemoto
    // relies on.
    QString pasta = CaminhoRemoto(sDir.trimmed());
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    if (!m_sessao || m_emTransferencia || TemQuebraDeLinha(pasta)) {
        ReportText(!m_sessao ? QStringLiteral("Não há conexão com o servidor.")
                             : QStringLiteral("Pasta inválida ou transferência em andamento."));
        return false;
    }
    m_sessao->Prepara({m_servidor, m_usuario, m_senha, m_autoridades, m_passivo, false}, pasta);
    curl_easy_setopt(m_sessao->Handle(), CURLOPT_NOBODY, 1L);
    const CURLcode codigo = m_sessao->Executa();
    if (codigo != CURLE_OK) {
        ReportError(codigo);
        return false;
    }
    // Stored only after the server accepted the folder, so a refusal leaves the previous one in
    // force.
    m_pasta = pasta;
    return true;
}

// Returns the size in bytes, -1 when the server has no such file, or -2 for other failures. Only
// -2 comes with a message; for -1 the caller words it, since a missing file means different things
// to an upload and a download.
qint64 cFTP::GetFTPFileSize(const QString& sFile) {
    if (!m_sessao || m_emTransferencia) {
        ReportText(QStringLiteral("Não há conexão com o servidor."));
        return -2;
    }
    // Sizes are asked in binary: servers refuse or distort them in ASCII.
    m_sessao->Prepara({m_servidor, m_usuario, m_senha, m_autoridades, m_passivo, false}, CaminhoRemoto(sFile.trimmed()));
    curl_easy_setopt(m_sessao->Handle(), CURLOPT_NOBODY, 1L);
    const CURLcode codigo = m_sessao->Executa();
    if (codigo == CURLE_REMOTE_FILE_NOT_FOUND || codigo == CURLE_FTP_COULDNT_RETR_FILE) return -1;
    if (codigo != CURLE_OK) {
        ReportError(codigo);
        return -2;
    }
    // libcurl gives -1 when the size is unknown, which must not be returned as it is: here -1
    // means that the file does not exist.
    curl_off_t tamanho = -1;
    curl_easy_getinfo(m_sessao->Handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho);
    if (tamanho < 0) {
        ReportText(QStringLiteral("O servidor não informou o tamanho de %1.").arg(sFile));
        return -2;
    }
    return static_cast<qint64>(tamanho);
}

// --- Listing -----------------------------------------------------------------------------------

namespace {

size_t JuntaListagem(char* dados, size_t tamanho, size_t n, void* destino) {
    static_cast<QByteArray*>(destino)->append(dados, static_cast<qsizetype>(tamanho * n));
    // Must be the number of bytes received, or libcurl stops with CURLE_WRITE_ERROR.
    return tamanho * n;
}

bool PassaFiltro(const QString& nome, const QString& filtro) {
    // "*.*" passes names without a dot too, such as "README", as in Windows; as a plain wildcard
    // it would demand the dot.
    if (filtro.isEmpty() || filtro == QLatin1String("*") || filtro == QLatin1String("*.*")) return true;
    const QRegularExpression padrao(QRegularExpression::wildcardToRegularExpression(
        filtro, QRegularExpression::UnanchoredWildcardConversion));
    // The whole name must match and case counts: "*.txt" takes "a.txt" but neither "a.txt.bak" nor
    // "A.TXT".
    return QRegularExpression(QRegularExpression::anchoredPattern(padrao.pattern())).match(nome).hasMatch();
}

} // namespace

// Fills m_directory again and returns a pointer to it, so the next call changes what an earlier
// pointer shows. nullptr stands for a failure as well as for a listing in which no entry passed
// the filter.
const cDirList* cFTP::GetDirectoryListing(const QString& sFilter) {
    m_directory.Clear();
    if (!m_sessao || m_emTransferencia) {
        ReportText(QStringLiteral("Não há conexão com o servidor."));
        return nullptr;
    }
    // MLSD gives exact sizes and times; servers without it get LIST in the Unix form.
    QByteArray texto;
    bool mlsd = true;
    // The null entry is the second try: without a custom request libcurl sends its default, LIST.
    for (const char* pedido : {"MLSD", static_cast<const char*>(nullptr)}) {
        // Drops what a failed MLSD may have left, which would mix two formats.
        texto.clear();
        m_sessao->Prepara({m_servidor, m_usuario, m_senha, m_autoridades, m_passivo, false}, m_pasta);
        CURL* h = m_sessao->Handle();
        if (pedido) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, pedido);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &JuntaListagem);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &texto);
        const CURLcode codigo = m_sessao->Executa();
        if (codigo == CURLE_OK) break;
        const int resposta = m_sessao->CodigoResposta();
        // A reply such as 500 or 502 to MLSD leads to LIST. 530 means not logged in, which LIST
        // would not cure, so it is reported at once, as is any failure of the second try.
        if (pedido && resposta >= 500 && resposta != 530) {
            mlsd = false;
            continue;
        }
        ReportError(codigo);
        return nullptr;
    }
    const QDateTime agora = QDateTime::currentDateTime();
    for (const QByteArray& linha : texto.split('\n')) {
        const auto e = mlsd ? LeitorListagem::LinhaMlsd(linha) : LeitorListagem::LinhaUnix(linha, agora);
        // A line the reader gives no entry for is skipped without failing the listing.
        if (!e || !PassaFiltro(e->nome, sFilter)) continue;
        // Add's result is ignored: of two entries with the same name, the first stays. The last
        // access time is left null.
        m_directory.Add(e->atributos, e->criacao, QDateTime(), e->modificacao, e->tamanho, e->nome);
    }
    return m_directory.Count() > 0 ? &m_directory : nullptr;
}

} // namespace zov::platform
