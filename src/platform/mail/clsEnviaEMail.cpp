/*
 * Sends a mail message over SMTP on one socket, with an optional POP3 log-in beforehand, STARTTLS,
 * AUTH LOGIN and MIME or uuencoded attachments. The setters tidy and check their values and gather
 * error texts in m_erros; send does not start while that list holds any. Sending is written as
 * straight-line code: a step writes a command and then runs a local event loop until a socket slot
 * sets the awaited flag, the time runs out or m_abortado is set. FalhaEnvio ends a failed sending:
 * it raises SendFailed and closes the connection. As events run during the waits, application code
 * can re-enter the object.
 */
#include "platform/mail/clsEnviaEMail.h"

#include "platform/mail/CodificacaoMime.h"
#include "platform/mail/EnderecosEMail.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace zov::platform::mail {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kErroRemetente = QStringLiteral("E-mail do remetente ausente ou inválido");
const QString kErroPara = QStringLiteral("E-mail de destinatário (Para) ausente ou inválido");
const QString kErroCc = QStringLiteral("E-mail de destinatário em cópia (Cc) inválido");
const QString kErroBcc = QStringLiteral("E-mail de destinatário em cópia oculta (Cco) inválido");
const QString kErroAnexo = QStringLiteral("O arquivo a anexar não existe");
const QString kErroSmtp = QStringLiteral("Servidor SMTP ausente ou inválido");
const QString kErroPop3 = QStringLiteral("Servidor POP3 ausente ou inválido");
const QString kErroPorta = QStringLiteral("Porta do servidor inválida");
const QString kErroTempo = QStringLiteral("Tempo esgotado: o servidor SMTP não respondeu");
const QString kErroSemTls =
    QStringLiteral("O servidor SMTP não oferece conexão cifrada (STARTTLS): a senha não foi enviada");
const QString kErroPop3SemTls =
    QStringLiteral("O login POP3 enviaria a senha por uma conexão sem cifra: não foi feito");

constexpr int kMaxDestinatarios = 100;
// Counted in file bytes: 57 bytes make one line of 76 characters, and 11400 / 57 = 200 lines. As
// 11400 is also a multiple of 3, a full block needs no base64 padding, so padding can occur only
// in a file's last block.
constexpr int kBlocoBase64 = 11400;    // 200 lines of 76 base64 characters
constexpr int kLinhaUU = 45;
constexpr int kLinhasUUPorPausa = 50;
constexpr int kEsperaBlocoS = 2;
constexpr int kEsperaAuthS = 5;
constexpr int kEsperaQuitS = 2;
constexpr qint64 kLimiteFluxo = 4096;

bool ContemPalavra(const QString& resposta, const QString& capacidade, const QString& palavra)
{
    // A capability line "250-AUTH PLAIN LOGIN" (or "250 AUTH ...") lists the mechanisms as words.
    for (const QString& linha : resposta.split(kCrLf)) {
        // mid(4) drops the code and its separator: "250-AUTH PLAIN LOGIN" gives the words AUTH,
        // PLAIN and LOGIN. The first must be the capability and a later one the mechanism. The
        // form "AUTH=LOGIN" is a single word and does not match.
        const QStringList palavras = linha.mid(4).simplified().split(QLatin1Char(' '));
        if (palavras.value(0).compare(capacidade, Qt::CaseInsensitive) == 0) {
            for (int i = 1; i < palavras.size(); ++i)
                if (palavras[i].compare(palavra, Qt::CaseInsensitive) == 0)
                    return true;
        }
    }
    return false;
}

} // namespace

clsEnviaEMail::clsEnviaEMail(QObject* parent) : QObject(parent) {}

clsEnviaEMail::~clsEnviaEMail()
{
    if (m_socket && State() != Fechado) {
        // AoErroSocket and TrataResposta report no failure while m_fechando is set, so none is
        // raised from an object being destroyed. QUIT is flushed without waiting for the reply.
        m_fechando = true;
        if (State() == Conectado) {
            m_socket->write("QUIT\r\n");
            m_socket->flush();
        }
        m_socket->abort();
    }
}

// Takes the caller's socket or creates one owned by this object, and ties its signals to the flags
// that the waits poll. Call it once per socket, since each call adds the connections again.
void clsEnviaEMail::Inicia(QSslSocket* WinSockRef)
{
    m_erros.clear();
    m_socket = WinSockRef ? WinSockRef : new QSslSocket(this);
    connect(m_socket, &QSslSocket::connected, this, [this] { m_conectado = true; });
    connect(m_socket, &QSslSocket::disconnected, this, [this] { m_conectado = false; });
    connect(m_socket, &QSslSocket::encrypted, this, [this] { m_cifrado = true; });
    connect(m_socket, &QSslSocket::readyRead, this, &clsEnviaEMail::AoLerDados);
    connect(m_socket, &QSslSocket::bytesWritten, this, &clsEnviaEMail::AoEnviarBytes);
    connect(m_socket, &QSslSocket::errorOccurred, this, &clsEnviaEMail::AoErroSocket);
    // The errors are only listed here, not ignored, so the handshake fails; AoErroSocket then ends
    // the sending, and FalhaEnvio joins these texts with the socket's own.
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& erros) {
        // The connection is refused by the socket itself; the texts say why.
        for (const QSslError& e : erros) {
            switch (e.error()) {
            case QSslError::HostNameMismatch:
                AdicionaErro(QStringLiteral("O certificado do servidor não corresponde ao nome \"%1\"").arg(m_smtpHost));
                break;
            case QSslError::CertificateExpired:
                AdicionaErro(QStringLiteral("O certificado do servidor está vencido"));
                break;
            case QSslError::CertificateNotYetValid:
                AdicionaErro(QStringLiteral("O certificado do servidor ainda não é válido"));
                break;
            case QSslError::CertificateRevoked:
                AdicionaErro(QStringLiteral("O certificado do servidor foi revogado"));
                break;
            default:
                AdicionaErro(QStringLiteral("O certificado do servidor não é de uma autoridade confiável"));
                break;
            }
        }
    });
}

// ---- lists and checks ----

QString clsEnviaEMail::Join2(const QStringList& lista) const
{
    const QString sep = m_delimitador.isEmpty() ? QStringLiteral(" ") : m_delimitador;
    QString texto;
    for (const QString& e : lista) {
        if (!texto.isEmpty())
            texto += sep;
        texto += e;
    }
    return texto;
}

QStringList clsEnviaEMail::DivideTexto(const QString& valor) const
{
    if (valor.isEmpty())
        return {};
    QStringList partes = m_delimitador.isEmpty() ? QStringList{valor}
                                                 : valor.split(m_delimitador, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    return partes;
}

QStringList clsEnviaEMail::LimpaLista(QStringList lista)
{
    for (QString& e : lista) {
        e = e.trimmed();
        // A CRLF pair is removed whole before UmaLinha runs; otherwise a line break inside an
        // entry would leave two blanks in the address.
        e.remove(kCrLf);
        e.remove(QLatin1Char('\t'));
        e = UmaLinha(e);
    }
    return lista;
}

// No CR or LF may reach a command or a header line: a value holding one could add commands or
// headers of its own.
QString clsEnviaEMail::UmaLinha(const QString& v)
{
    QString t = v;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

void clsEnviaEMail::AdicionaErro(const QString& texto)
{
    if (!m_erros.contains(texto))
        m_erros << texto;
}

// Removes the text, also when it was listed with the value that failed after it ("text: value").
void clsEnviaEMail::RemoveErro(const QString& texto)
{
    m_erros.removeIf([&](const QString& e) {
        return e.compare(texto, Qt::CaseInsensitive) == 0 || e.startsWith(texto + QStringLiteral(": "), Qt::CaseInsensitive);
    });
}

void clsEnviaEMail::ValidaEnderecos(const QString& valor, const QString& texto)
{
    // The former complaint goes first, so that a corrected list clears it. Only validation mode 1
    // checks addresses, and an empty list passes here: send tests that there is at least one
    // recipient.
    RemoveErro(texto);
    if (m_validaEndereco != 1 || valor.isEmpty())
        return;
    for (const QString& peca : valor.split(m_delimitador.isEmpty() ? QStringLiteral(" ") : m_delimitador)) {
        if (!IsValidEmailAddress(peca.trimmed())) {
            // The address itself is named, so that the user knows which one to mend.
            AdicionaErro(texto + QStringLiteral(": ") + (peca.trimmed().isEmpty() ? QStringLiteral("(vazio)") : peca.trimmed()));
            return;
        }
    }
}

void clsEnviaEMail::Recipient(const QString& v)
{
    m_para = LimpaLista(DivideTexto(v));
    ValidaEnderecos(DivideTexto(v).join(m_delimitador), kErroPara);
}

void clsEnviaEMail::CcRecipient(const QString& v)
{
    m_cc = LimpaLista(DivideTexto(v));
    ValidaEnderecos(DivideTexto(v).join(m_delimitador), kErroCc);
}

void clsEnviaEMail::BccRecipient(const QString& v)
{
    m_bcc = LimpaLista(DivideTexto(v));
    ValidaEnderecos(DivideTexto(v).join(m_delimitador), kErroBcc);
}

void clsEnviaEMail::from(const QString& v)
{
    m_from = UmaLinha(v).trimmed();
    RemoveErro(kErroRemetente);
    if (m_validaEndereco == 1 && !IsValidEmailAddress(m_from))
        AdicionaErro(kErroRemetente);
}

void clsEnviaEMail::message(const QString& v)
{
    // The text as given is kept apart from the prepared body. message and AsHTML both prepare
    // again from it, so they may be called in either order.
    m_textoCorpo = v;
    PreparaMensagem();
}

void clsEnviaEMail::AsHTML(bool v)
{
    m_asHtml = v;
    PreparaMensagem();
}

void clsEnviaEMail::PreparaMensagem()
{
    m_corpo = PreparaCorpo(m_textoCorpo, m_asHtml);
    m_oitoBits = TemOitoBits(m_corpo);
    m_corpoUtf8 = PrecisaUtf8(m_corpo);
}

void clsEnviaEMail::ConnectRetry(int v)
{
    if (v >= 1 && v <= 20)
        m_connectRetry = v;
}

void clsEnviaEMail::ConnectTimeout(int v)
{
    if (v >= 1 && v <= 120)
        m_connectTimeout = v;
}

void clsEnviaEMail::ContentBase(const QString& v)
{
    m_contentBase = NormalizaContentBase(UmaLinha(v));
}

void clsEnviaEMail::Priority(int v)
{
    m_prioridade = v;
    if (v == 3)
        m_textoPrioridade = QStringLiteral("Normal");
    else if (v == 1)
        m_textoPrioridade = QStringLiteral("High");
    else if (v == 5)
        m_textoPrioridade = QStringLiteral("Low");
}

void clsEnviaEMail::SMTPPort(int v)
{
    if (v >= 1 && v <= 65535) {
        m_smtpPort = v;
        RemoveErro(kErroPorta);
    } else {
        AdicionaErro(kErroPorta);
    }
}

// Applies the validation mode to a host name and may rewrite it: mode 1 checks the syntax, mode 2
// tries a TCP connection, mode 3 resolves the name, and other modes accept it unchecked. An empty
// name passes in every mode, because an empty SMTP host makes ConectaServidor look up a mail
// exchanger.
bool clsEnviaEMail::HostAceito(QString& valor)
{
    valor.remove(QChar(0));
    valor = UmaLinha(valor);
    if (valor.isEmpty())
        return true;
    switch (m_validaHost) {
    case 1:
        return DominioValido(valor);
    case 2: {
        QString rtt, tamanho;
        bool confere = false;
        // On success Ping replaces valor with the dotted address, so the address and not the name
        // is what the caller stores.
        return mail::Ping(valor, rtt, tamanho, confere, quint16(m_smtpPort));
    }
    case 3:
        if (mail::GetIPAddress(valor).isEmpty())
            return false;
        valor = valor.trimmed();
        return true;
    default:
        return true;
    }
}

void clsEnviaEMail::SMTPHost(const QString& v)
{
    QString valor = v;
    if (HostAceito(valor)) {
        RemoveErro(kErroSmtp);
        m_smtpHost = valor;
    } else {
        AdicionaErro(kErroSmtp);
    }
}

void clsEnviaEMail::POP3Host(const QString& v)
{
    QString valor = v;
    if (HostAceito(valor)) {
        RemoveErro(kErroPop3);
        m_pop3Host = valor;
    } else {
        AdicionaErro(kErroPop3);
    }
}

void clsEnviaEMail::SMTPHostValidation(int v)
{
    m_validaHost = v;
    if (!m_smtpHost.isEmpty())
        SMTPHost(m_smtpHost);
}

void clsEnviaEMail::Attachment(const QString& v)
{
    m_caminhos = DivideTexto(v);
    m_tamanhoTotal = 0;
    m_tamanhoNomes = 0;
    RemoveErro(kErroAnexo);
    // Names and embedded marks run parallel to m_caminhos by index and are sized before the loop,
    // so each index exists even when the loop stops at the first missing file. The sizes feed
    // CalculaTamanhoMensagem.
    m_nomesArquivos = QStringList(m_caminhos.size(), QString());
    m_embutidos = QVector<bool>(m_caminhos.size(), false);
    for (int i = 0; i < m_caminhos.size(); ++i) {
        const QFileInfo info(m_caminhos[i]);
        if (!info.isFile()) {
            AdicionaErro(kErroAnexo);
            break;
        }
        m_nomesArquivos[i] = UmaLinha(info.fileName());
        m_tamanhoTotal += info.size();
        m_tamanhoNomes += int(m_nomesArquivos[i].size());
    }
}

// ---- public host routines ----

QString clsEnviaEMail::GetContentType(const QString& strFile, const QString& strDefault) const
{
    return mail::GetContentType(strFile, strDefault);
}

QString clsEnviaEMail::GetIPAddress(const QString& sHostName) const { return mail::GetIPAddress(sHostName); }
QString clsEnviaEMail::GetIPHost() const { return mail::GetIPHost(); }
bool clsEnviaEMail::IsValidEmailAddress(const QString& AddressString) const
{
    return mail::IsValidEmailAddress(AddressString);
}

QString clsEnviaEMail::MXQuery(const QString& IPDomain)
{
    return m_dns.MXQuery(IPDomain, [this](const QString& linha) { emit Status(linha); });
}

bool clsEnviaEMail::Ping(QString& Address, QString& RoundTripTime, QString& DataSize, bool& DataMatch)
{
    return mail::Ping(Address, RoundTripTime, DataSize, DataMatch, quint16(m_smtpPort));
}

// ---- waits and closing ----

int clsEnviaEMail::State() const
{
    // No socket counts as closed. Looking up, connecting and closing all give 3, so "not Fechado"
    // does not mean that data can be written; only Conectado does.
    if (!m_socket)
        return Fechado;
    switch (m_socket->state()) {
    case QAbstractSocket::UnconnectedState:
        return Fechado;
    case QAbstractSocket::ConnectedState:
        return Conectado;
    default:
        return 3;
    }
}

void clsEnviaEMail::EnviaDados(const QByteArray& dados)
{
    // Data is dropped without an error when the connection is down; the caller notices by its wait
    // running out or by its own State test.
    if (m_socket && State() == Conectado)
        m_socket->write(dados);
}

void clsEnviaEMail::Bombeia()
{
    // Runs events for about 10 ms. Socket slots run here, and so do the application's own, so
    // Aborta or a setter may be called in the middle of send.
    QEventLoop laco;
    QTimer::singleShot(10, &laco, &QEventLoop::quit);
    laco.exec();
}

// Deadlines on a monotonic clock, so that a wait across midnight lasts its full time.
bool clsEnviaEMail::AguardaResposta(const bool& flag, int segundos, bool relata)
{
    if (segundos <= 0)
        return false;
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        // flag refers to a member that the socket slots set during Bombeia, so it is read afresh
        // in each round. It is tested before the clock and m_abortado: a reply that has already
        // come counts, even after an abort, which is why EnviaComando tests m_abortado as well.
        if (flag)
            return true;
        if (relogio.elapsed() >= qint64(segundos) * 1000) {
            if (relata)
                ErroTempoEsgotado();
            return false;
        }
        if (m_abortado)
            return false;
        Bombeia();
    }
}

void clsEnviaEMail::ErroTempoEsgotado()
{
    AdicionaErro(kErroTempo);
    FalhaEnvio();
}

void clsEnviaEMail::FalhaEnvio()
{
    QString explicacao;
    for (const QString& e : std::as_const(m_erros))
        explicacao += e + kCrLf;
    // Set before the signal and the closing, so that a running wait ends and AoErroSocket reports
    // nothing further. The texts are already copied, and the list is emptied so that the next send
    // does not stop on old errors.
    m_abortado = true;
    m_erros.clear();
    emit SendFailed(explicacao);
    if (State() != Fechado)
        FechaConexao();
}

void clsEnviaEMail::FechaConexao()
{
    if (State() != Fechado)
        emit Status(QStringLiteral("Encerrando a conexão..."));
    // From here until the end, error replies from the SMTP server and socket errors are not
    // reported as failures.
    m_fechando = true;
    if (State() == Conectado) {
        m_respostaOk = false;
        EnviaTexto(QStringLiteral("QUIT") + kCrLf);
        const bool abortado = m_abortado;
        // After a failure m_abortado is already true and would end the wait at once, so it is
        // lowered while the reply to QUIT is awaited, for at most 2 seconds, and then restored. An
        // abort raised during the wait is kept by the OR.
        m_abortado = false;
        AguardaResposta(m_respostaOk, kEsperaQuitS, false);
        m_abortado = abortado || m_abortado;
    }
    if (m_socket)
        m_socket->abort();
    m_conectado = false;
    m_cifrado = false;
    m_fechando = false;
}

bool clsEnviaEMail::EnviaComando(const QString& comando, bool& flag, int segundos)
{
    // Lowered before the command is written, so that an earlier reply cannot pass for this one. A
    // refusal reaches TrataResposta, which fails the sending and sets m_abortado; a time-out
    // raises the failure in the wait. Either way the caller only has to return.
    flag = false;
    EnviaTexto(comando + kCrLf);
    return AguardaResposta(flag, segundos, true) && !m_abortado;
}

// ---- connection ----

bool clsEnviaEMail::AbreConexao(const QString& host, int porta)
{
    m_conectado = false;
    m_cifrado = false;
    m_recebido.clear();
    m_linhasResposta.clear();
    if (State() != Fechado)
        m_socket->abort();
    // Each attempt has the full time-out: 3 attempts of 20 seconds can take a minute. AoErroSocket
    // sets m_falhaConexao, which ends an attempt early.
    for (int tentativa = 0; tentativa < m_connectRetry; ++tentativa) {
        if (State() == Conectado) {
            m_conectado = true;
            break;
        }
        if (State() == Fechado) {
            m_falhaConexao = false;
            m_socket->connectToHost(host, quint16(porta));
        }
        QElapsedTimer relogio;
        relogio.start();
        while (!m_conectado && !m_falhaConexao && !m_abortado
               && relogio.elapsed() < qint64(m_connectTimeout) * 1000)
            Bombeia();
        if (m_conectado)
            break;
        if (m_abortado)
            return false;
        m_socket->abort();
    }
    return m_conectado;
}

bool clsEnviaEMail::LogaPop3()
{
    emit Status(QStringLiteral("Conectando ao servidor POP3 (") + m_pop3Host + QStringLiteral(")..."));
    m_abortado = false;
    m_pop3Logado = false;
    m_passoPop3 = 0;
    if (m_pop3Host.isEmpty()) {
        AdicionaErro(kErroPop3);
        FalhaEnvio();
        return false;
    }
    // This POP3 session has no encryption step, so it needs the explicit permission to send a
    // password in the clear.
    if (!m_permiteSenhaSemTls) {
        AdicionaErro(kErroPop3SemTls);
        FalhaEnvio();
        return false;
    }
    // While this is set, AoLerDados hands its lines to TrataPop3, which answers them and carries
    // the log-in; no command is written from here.
    m_modoPop3 = true;
    AbreConexao(m_pop3Host, m_pop3Port);
    AguardaResposta(m_pop3Logado, m_connectTimeout, false);
    m_modoPop3 = false;
    // The socket is shared with the SMTP session that follows, so it is dropped here, with
    // m_fechando keeping AoErroSocket quiet. Bombeia lets leftover events run before it is used
    // again.
    m_fechando = true;
    m_socket->abort();
    m_fechando = false;
    Bombeia();
    if (m_abortado)
        return false;
    emit Status(QStringLiteral("Autenticação POP3 concluída..."));
    return true;
}

bool clsEnviaEMail::Cumprimenta()
{
    // EHLO learns whether the server offers STARTTLS; a server that refuses it gets HELO.
    m_respostaOk = false;
    m_ehloRecusado = false;
    m_aguardaEhlo = true;
    const QString dominio = m_from.contains(QLatin1Char('@')) ? m_from.mid(m_from.indexOf(QLatin1Char('@')) + 1) : m_from;
    EnviaTexto(QStringLiteral("EHLO ") + dominio + kCrLf);
    QElapsedTimer relogio;
    relogio.start();
    // AguardaResposta watches one flag only; this wait can end with acceptance or with refusal.
    // m_aguardaEhlo makes TrataResposta treat a 5xx reply as a refusal of EHLO and not as a
    // failure.
    while (!m_respostaOk && !m_ehloRecusado && !m_abortado && relogio.elapsed() < qint64(m_connectTimeout) * 1000)
        Bombeia();
    m_aguardaEhlo = false;
    if (m_ehloRecusado)
        return EnviaComando(QStringLiteral("HELO ") + dominio, m_respostaOk, m_connectTimeout);
    if (!m_respostaOk && !m_abortado)
        ErroTempoEsgotado();
    return m_respostaOk && !m_abortado;
}

bool clsEnviaEMail::IniciaTls()
{
    emit Status(QStringLiteral("Iniciando a conexão cifrada..."));
    if (!EnviaComando(QStringLiteral("STARTTLS"), m_respostaOk, m_connectTimeout))
        return false;
    QSslConfiguration config = m_socket->sslConfiguration();
    if (!m_certificados.isEmpty()) {
        QList<QSslCertificate> autoridades = config.caCertificates();
        autoridades << m_certificados;
        config.setCaCertificates(autoridades);
    }
    // The authorities, the verify mode and the name must be set before startClientEncryption,
    // whose handshake uses them.
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setSslConfiguration(config);
    m_socket->setPeerVerifyName(m_smtpHost);
    m_cifrado = false;
    // Text received before the encryption starts must not be read as part of the encrypted
    // session.
    m_recebido.clear();
    m_socket->startClientEncryption();
    if (!AguardaResposta(m_cifrado, m_connectTimeout, true) || m_abortado)
        return false;
    // What was offered in the clear no longer counts: after the handshake EHLO is sent again and
    // sets these flags anew. m_ofereceAuthLogin in particular decides in Autentica whether the
    // log-in takes place.
    m_ofereceAuthLogin = m_ofereceAuthIgualLogin = m_ofereceTls = false;
    return Cumprimenta();
}

bool clsEnviaEMail::Autentica()
{
    // Normally set by the EHLO reply already, so the wait returns at once; otherwise it lasts 5
    // seconds and the sending goes on without a log-in.
    AguardaResposta(m_ofereceAuthLogin, kEsperaAuthS, false);
    if (!m_ofereceAuthLogin) {
        emit Status(QStringLiteral("O servidor não oferece login, continuando..."));
        return true;
    }
    emit Status(QStringLiteral("Enviando o login..."));
    m_loginAceito = false;
    EnviaTexto(QStringLiteral("AUTH LOGIN") + kCrLf);
    // The user name and password are sent by TrataResposta, in answer to the 334 prompts, while
    // this waits; only code 235 sets m_loginAceito. The 5 seconds cover the whole exchange.
    if (!AguardaResposta(m_loginAceito, kEsperaAuthS, false)) {
        emit Status(QStringLiteral("Falha no login!"));
        // A refused log-in must reach the caller as a failure, not only as a status line.
        if (!m_abortado) {
            AdicionaErro(QStringLiteral("O servidor SMTP recusou o usuário ou a senha"));
            FalhaEnvio();
        }
        return false;
    }
    emit Status(QStringLiteral("Login aceito!"));
    return !m_abortado;
}

bool clsEnviaEMail::ConectaServidor()
{
    if (State() == Conectado)
        return true;
    if (State() != Fechado)
        m_socket->abort();
    // Without a host the mail exchanger of the local domain is looked up; the answer stays in
    // m_smtpHost for later sendings.
    if (m_smtpHost.isEmpty())
        m_smtpHost = MXQuery(QString());
    if (m_smtpHost.isEmpty()) {
        AdicionaErro(kErroSmtp);
        return false;
    }
    if (m_usaPop && !LogaPop3())
        return false;

    // Replies and offers of an earlier session must not answer for this one. They are lowered
    // before connecting, because the greeting may raise m_respostaOk as soon as the connection
    // stands.
    m_respostaOk = m_prontoDados = m_ofereceAuthLogin = m_ofereceAuthIgualLogin = m_ofereceTls = m_loginAceito = false;
    m_abortado = false;
    emit Status(QStringLiteral("Conectando ao servidor SMTP (") + m_smtpHost + QStringLiteral(")..."));
    m_erroConexao.clear();
    const bool conectou = AbreConexao(m_smtpHost, m_smtpPort);
    if (m_abortado)
        return false;
    if (!conectou && !m_erroConexao.isEmpty()) {
        // A server that is down or refuses the port is said as such, not also as a time-out.
        AdicionaErro(QStringLiteral("Não foi possível conectar ao servidor SMTP %1, porta %2: %3")
                         .arg(m_smtpHost).arg(m_smtpPort).arg(m_erroConexao));
        FalhaEnvio();
        return false;
    }
    // The server speaks first: its 220 greeting sets m_respostaOk, and EHLO goes out only after
    // it.
    if (!conectou || !AguardaResposta(m_respostaOk, m_connectTimeout, false)) {
        if (!m_abortado)
            ErroTempoEsgotado();
        return false;
    }
    emit Status(QStringLiteral("Iniciando a comunicação..."));
    if (!Cumprimenta())
        return false;
    // Encryption is used whenever it is offered. Without it the message can still go, but a log-in
    // is refused unless it was permitted.
    if (m_ofereceTls) {
        if (!IniciaTls())
            return false;
    } else if (m_usaAutenticacao && !m_permiteSenhaSemTls) {
        AdicionaErro(kErroSemTls);
        FalhaEnvio();
        return false;
    }
    if (m_usaAutenticacao && !Autentica())
        return false;
    return !m_abortado;
}

bool clsEnviaEMail::Connect()
{
    m_manterConexao = true;
    m_abortado = false;
    return ConectaServidor();
}

void clsEnviaEMail::Disconnect()
{
    m_manterConexao = false;
    FechaConexao();
}

void clsEnviaEMail::Aborta()
{
    if (m_abortado || State() == Fechado)
        return;
    AdicionaErro(QStringLiteral("Envio interrompido pelo usuário"));
    FalhaEnvio();
}

// ---- socket events ----

void clsEnviaEMail::AoLerDados()
{
    m_recebido += m_socket->readAll();
    // Replies are taken line by line: a reply split over several arrivals, or several replies in
    // one arrival, is read as the server meant it.
    for (;;) {
        const int fim = int(m_recebido.indexOf('\n'));
        if (fim < 0)
            return;
        QString linha = QString::fromLatin1(m_recebido.left(fim + 1));
        m_recebido.remove(0, fim + 1);
        linha.chop(linha.endsWith(kCrLf) ? 2 : 1);
        // A failure in an earlier line may have closed the connection inside this loop; the lines
        // left are then discarded.
        if (State() != Conectado)
            continue;
        if (m_modoPop3) {
            TrataPop3(linha);
            continue;
        }
        m_linhasResposta << linha;
        // A hyphen after the code marks a reply that goes on: "250-SIZE" is kept, and "250 HELP"
        // completes it, so TrataResposta gets both lines as one text.
        if (linha.size() >= 4 && linha[3] == QLatin1Char('-'))
            continue;
        const QString resposta = m_linhasResposta.join(kCrLf) + kCrLf;
        m_linhasResposta.clear();
        TrataResposta(resposta);
    }
}

void clsEnviaEMail::TrataResposta(const QString& resposta)
{
    const QString codigo = resposta.left(3);
    if (codigo == QLatin1String("220") || codigo == QLatin1String("221") || codigo == QLatin1String("251")) {
        m_respostaOk = true;
    } else if (codigo == QLatin1String("250")) {
        // The offers are only raised here, not lowered: other 250 replies list no capabilities and
        // must not undo what EHLO told.
        if (ContemPalavra(resposta, QStringLiteral("AUTH"), QStringLiteral("LOGIN")))
            m_ofereceAuthLogin = true;
        if (resposta.contains(QLatin1String("auth=login"), Qt::CaseInsensitive))
            m_ofereceAuthIgualLogin = true;
        // Multiline mode lets the pattern match at each line of the reply; the blanks allowed at
        // its end take up the carriage return before the line feed.
        static const QRegularExpression starttls(QStringLiteral("^250[- ]STARTTLS\\s*$"),
                                                 QRegularExpression::MultilineOption
                                                     | QRegularExpression::CaseInsensitiveOption);
        if (resposta.contains(starttls))
            m_ofereceTls = true;
        m_respostaOk = true;
    } else if (codigo == QLatin1String("235")) {
        m_loginAceito = true;
    } else if (codigo == QLatin1String("334")) {
        QString desafio = resposta.mid(3).trimmed();
        desafio.remove(kCrLf);
        // The prompt tells which value is wanted, so no step counter is needed. Removing blanks
        // changes the text in place and serves both tests. An empty value is still answered, with
        // a bare line end; for any other prompt "*" is sent, which cancels the log-in.
        QString decodificado = DecodeBase64String(desafio);
        // Servers word the prompts differently ("Username:", "User Name").
        if (decodificado.remove(QLatin1Char(' ')).contains(QLatin1String("username"), Qt::CaseInsensitive))
            EnviaTexto(CodificaBase64(m_usuario).isEmpty() ? kCrLf : CodificaBase64(m_usuario));
        else if (decodificado.contains(QLatin1String("password"), Qt::CaseInsensitive))
            EnviaTexto(CodificaBase64(m_senha).isEmpty() ? kCrLf : CodificaBase64(m_senha));
        else
            EnviaTexto(kCrLf + QLatin1Char('*') + kCrLf);
    } else if (codigo == QLatin1String("354")) {
        m_prontoDados = true;
    } else if (codigo == QLatin1String("211") || codigo == QLatin1String("214")) {
        return;
    } else if (m_aguardaEhlo && codigo.startsWith(QLatin1Char('5'))) {
        m_ehloRecusado = true;
    } else if (!m_fechando) {
        // Any code not handled above is a failure, temporary ones such as 450 included. The line
        // break that AoLerDados put at the end is cut off before the reply is shown.
        AdicionaErro(QStringLiteral("O servidor SMTP respondeu: ") + resposta.chopped(kCrLf.size()));
        FalhaEnvio();
    }
}

void clsEnviaEMail::TrataPop3(const QString& linha)
{
    if (linha.startsWith(QLatin1String("+OK"), Qt::CaseInsensitive)) {
        static const char* const comandos[] = {"USER ", "PASS ", "QUIT"};
        // The greeting is answered with USER, the next +OK with PASS and the one after with QUIT,
        // which takes m_passoPop3 from 0 to 3. The fourth +OK, the answer to QUIT, completes the
        // log-in.
        if (m_passoPop3 < 3) {
            const QString argumento = m_passoPop3 == 0 ? m_usuario : m_passoPop3 == 1 ? m_senha : QString();
            EnviaTexto(QLatin1String(comandos[m_passoPop3]) + argumento + kCrLf);
            ++m_passoPop3;
        } else {
            m_pop3Logado = true;
            m_passoPop3 = 0;
        }
        return;
    }
    if (linha.startsWith(QLatin1String("-ER"), Qt::CaseInsensitive)) {
        m_pop3Logado = false;
        m_passoPop3 = 0;
        m_abortado = true;
    }
    AdicionaErro(QStringLiteral("O servidor POP3 respondeu: ") + linha);
    FalhaEnvio();
}

void clsEnviaEMail::AoEnviarBytes(qint64 bytes)
{
    m_blocoConfirmado = true;
    m_bytesEnviados += bytes;
    int percentual = 0;
    // With 2048 bytes estimated, 512 sent give 25. The total is an estimate that may fall short,
    // hence the cap at 100 below.
    if (m_tamanhoEstimado > 0)
        percentual = int(std::lround(float(m_bytesEnviados) / float(m_tamanhoEstimado) * 100.0f));
    percentual = std::min(percentual, 100);
    if (percentual != m_ultimoPercentual) {
        m_ultimoPercentual = percentual;
        if (State() == Conectado)
            emit Progress(percentual);
    }
    // Over TLS, data waits first unencrypted and then encrypted, so both buffers count.
    // AguardaFluxo watches this value.
    m_bytesPendentes = m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite();
}

void clsEnviaEMail::AoErroSocket()
{
    if (m_fechando || m_abortado)
        return;
    // The peer closing after QUIT, or a refused connection that the connection attempts retry,
    // is not a failure of its own.
    if (!m_conectado) {
        // Read by AbreConexao, which tries again; ConectaServidor reports the text only when the
        // attempts are used up.
        m_falhaConexao = true;
        m_erroConexao = TextoErroSocket(m_socket->error());
        return;
    }
    AdicionaErro(TextoErroSocket(m_socket->error()));
    FalhaEnvio();
}

QString clsEnviaEMail::TextoErroSocket(QAbstractSocket::SocketError erro)
{
    switch (erro) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("o servidor recusou a conexão (fora do ar ou porta errada)");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("o servidor encerrou a conexão");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("servidor não encontrado (confira o nome)");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("tempo esgotado na conexão com o servidor");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("falha da rede");
    case QAbstractSocket::SslHandshakeFailedError:
        return QStringLiteral("a negociação da conexão cifrada (TLS) falhou");
    default:
        return QStringLiteral("falha na comunicação com o servidor (erro %1)").arg(int(erro));
    }
}

// ---- message ----

QString clsEnviaEMail::TextoEndereco(const QString& endereco, const QString& nome) const
{
    const QString peca = !nome.trimmed().isEmpty() ? CodificaCabecalho(nome, true)
                                                   : QLatin1Char('"') + endereco.trimmed() + QLatin1Char('"');
    return peca + QStringLiteral(" <") + endereco + QLatin1Char('>');
}

QStringList clsEnviaEMail::LinhasCabecalho(const QString& textoPara, const QString& textoCc,
                                          const QString& fronteira) const
{
    const bool mime = m_encodeType == 0;
    const bool comAnexos = !m_caminhos.isEmpty();
    const QString remetente = TextoEndereco(m_from, m_fromNome);
    QStringList l;
    l << QStringLiteral("From: ") + remetente;
    l << QStringLiteral("To: ") + textoPara;
    if (!textoCc.isEmpty())
        l << QStringLiteral("Cc: ") + textoCc;
    l << QStringLiteral("Subject: ") + CodificaCabecalho(m_assunto, false);
    if (!m_replyTo.isEmpty())
        l << QStringLiteral("Reply-to: <") + m_replyTo + QLatin1Char('>');
    l << QStringLiteral("Date: ") + LinhaData(QDateTime::currentDateTime());
    l << QStringLiteral("Message-ID: ") + IdentificadorMensagem(m_from);
    if (mime) {
        l << QStringLiteral("MIME-Version: 1.0");
        if (m_prioridade != 3) {
            l << QStringLiteral("X-Priority: ") + QString::number(m_prioridade);
            l << QStringLiteral("X-MSMail-Priority: ") + m_textoPrioridade;
        }
        if (m_receipt)
            l << QStringLiteral("Disposition-Notification-To: ") + remetente;
        if (comAnexos) {
            l << (m_relacionado ? QStringLiteral("Content-Type: multipart/related;")
                                : QStringLiteral("Content-Type: multipart/mixed;"));
            // The caller adds one line end to each entry, so the extra one here makes the empty
            // line that ends the message header. What follows is the preamble and, from the first
            // boundary on, the header of the text part.
            l << QStringLiteral("\tboundary=\"") + fronteira + QStringLiteral("\"") + kCrLf;
            l << QStringLiteral("This is a multi-part message in MIME format.") + kCrLf;
            l << QStringLiteral("--") + fronteira;
        }
        l << (m_asHtml ? QStringLiteral("Content-Type: text/html;") : QStringLiteral("Content-Type: text/plain;"));
        l << (m_corpoUtf8 ? QStringLiteral("\tcharset=\"utf-8\"") : QStringLiteral("\tcharset=\"iso-8859-1\""));
        l << QStringLiteral("Content-Transfer-Encoding: ") + (m_oitoBits ? QStringLiteral("8bit") : QStringLiteral("7bit"));
        if (m_asHtml && !m_contentBase.isEmpty())
            l << QStringLiteral("Content-Base: \"") + m_contentBase + QLatin1Char('"');
    }
    return l;
}

QStringList clsEnviaEMail::LinhasAnexo(int i, const QString& fronteira) const
{
    const QString& nome = m_nomesArquivos[i];
    if (m_encodeType != 0)
        return {QStringLiteral("begin 600 ") + nome};
    QStringList l;
    l << QStringLiteral("--") + fronteira;
    l << QStringLiteral("Content-Type: ") + mail::GetContentType(nome, QStringLiteral("application/octet-stream")) + QLatin1Char(';');
    l << QLatin1Char('\t') + ParametroName(nome);
    l << QStringLiteral("Content-Transfer-Encoding: base64");
    l << QStringLiteral("Content-Disposition: attachment;");
    l << QLatin1Char('\t') + ParametroFilename(nome);
    if (m_relacionado && m_embutidos.value(i))
        l << QStringLiteral("Content-ID: <") + nome + QLatin1Char('>');
    l << QString();
    return l;
}

bool clsEnviaEMail::EnviaArquivoCodificado(const QString& caminho, int modo)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        AdicionaErro(QStringLiteral("Não foi possível ler o arquivo ") + QDir::toNativeSeparators(caminho));
        FalhaEnvio();
        m_abortado = true;
        return false;
    }
    // The size is fixed at the start: a file that shrinks meanwhile gives a short read and fails
    // the sending, and bytes added to it are not sent.
    qint64 restante = arquivo.size();
    int linhas = 0;
    while (restante > 0) {
        const qint64 n = std::min<qint64>(restante, modo == 0 ? kBlocoBase64 : kLinhaUU);
        const QByteArray bloco = arquivo.read(n);
        if (bloco.size() != n || State() != Conectado) {
            AdicionaErro(bloco.size() != n ? QStringLiteral("Não foi possível ler o arquivo ") + QDir::toNativeSeparators(caminho)
                                           : QStringLiteral("A conexão com o servidor não está aberta"));
            FalhaEnvio();
            m_abortado = true;
            return false;
        }
        restante -= n;
        if (modo == 0) {
            // Waiting up to 2 seconds for bytes to leave slows the reading to about the pace of
            // the network. Running out of time is no error: the next block is sent anyway, and an
            // abort stops the loop.
            m_blocoConfirmado = false;
            EnviaDados(CodificaBase64Bloco(bloco));
            AguardaResposta(m_blocoConfirmado, kEsperaBlocoS, false);
            if (m_abortado)
                return false;
        } else {
            EnviaDados(CodificaLinhaUU(bloco) + "\r\n");
            if (++linhas % kLinhasUUPorPausa == 0)
                QCoreApplication::processEvents();
        }
    }
    return true;
}

bool clsEnviaEMail::AguardaFluxo()
{
    while (m_bytesPendentes > kLimiteFluxo && !m_abortado) {
        // The clock starts again whenever the count of pending bytes changes, so the time-out
        // measures a standstill and not the whole transfer: a slow connection may take as long as
        // it needs while it moves.
        const qint64 antes = m_bytesPendentes;
        QElapsedTimer relogio;
        relogio.start();
        while (m_bytesPendentes == antes && m_bytesPendentes > kLimiteFluxo - 1 && !m_abortado) {
            if (relogio.elapsed() >= qint64(m_messageTimeout) * 1000) {
                ErroTempoEsgotado();
                return false;
            }
            Bombeia();
        }
    }
    return !m_abortado;
}

int clsEnviaEMail::CalculaTamanhoMensagem() const
{
    // The result is only the base of the percentage in AoEnviarBytes; an inexact term makes the
    // progress uneven but does not touch the message.
    qint64 t = 2 * m_from.size();
    if (m_usaAutenticacao) {
        t += m_from.size() + 118;
        if (!m_usuario.isEmpty()) t += m_usuario.size() * 4 / 3;
        if (!m_senha.isEmpty()) t += m_senha.size() * 4 / 3;
    } else {
        t += 93;
    }
    // Addresses count twice, for RCPT TO and for the header. A first recipient of 15 characters
    // adds 2 * 15 + 21 - 6 = 45, a second one 51. Bcc addresses count once below, as they appear
    // in no header.
    for (int i = 0; i < m_para.size(); ++i) t += 2 * m_para[i].size() + 21 - (i == 0 ? 6 : 0);
    for (const QString& n : m_nomesPara) t += n.size() + 11;
    for (int i = 0; i < m_cc.size(); ++i) t += 2 * m_cc[i].size() + 21 - (i == 0 ? 6 : 0);
    for (const QString& n : m_nomesCc) t += n.size() + 11;
    for (int i = 0; i < m_bcc.size(); ++i) t += m_bcc[i].size() + 21 - (i == 0 ? 6 : 0);
    if (!m_fromNome.isEmpty()) t += m_fromNome.size() + 3;
    if (!m_replyTo.isEmpty()) t += m_replyTo.size() + 14;
    t += m_assunto.size() + m_corpo.size();
    if (m_encodeType == 0) {
        t += (m_asHtml && !m_contentBase.isEmpty()) ? m_contentBase.size() + 82 : 64;
        if (m_receipt) t += m_fromNome.size() + m_from.size() + 36;
    }
    const qint64 n = m_caminhos.size();
    if (n > 0) {
        // Both codings turn 3 bytes into 4 characters and add some per line. For 5700 bytes,
        // base64 gives 7600 plus 2 for each of 100 lines, 7800; uuencoding gives 7600 plus 3 for
        // each of 126 full lines, 7978. Names and part headers come on top.
        const qint64 s = m_tamanhoTotal;
        if (m_encodeType == 1)
            t += s * 4 / 3 + (s / 45) * 3 + m_tamanhoNomes + 20 * n;
        else
            t += s * 4 / 3 + (s / 57) * 2 + 2 * m_tamanhoNomes + 182 * n + 332;
    }
    return int(std::min<qint64>(t, std::numeric_limits<int>::max()));
}

// ---- the transaction ----

void clsEnviaEMail::send()
{
    if (!m_socket)
        Inicia();
    const int encodeType = m_encodeType;
    const qsizetype anexos = m_caminhos.size();
    if (m_from.isEmpty())
        AdicionaErro(kErroRemetente);
    if (m_asHtml && encodeType == 1)
        AdicionaErro(QStringLiteral("Mensagem em HTML exige a codificação MIME"));
    if (m_para.isEmpty() && m_cc.isEmpty() && m_bcc.isEmpty())
        AdicionaErro(QStringLiteral("Nenhum destinatário informado"));
    if (m_para.size() + m_cc.size() + m_bcc.size() > kMaxDestinatarios)
        AdicionaErro(QStringLiteral("Destinatários demais: no máximo 100 por mensagem"));
    while (m_nomesPara.size() < m_para.size()) m_nomesPara << QString();
    while (m_nomesCc.size() < m_cc.size()) m_nomesCc << QString();
    if (!m_erros.isEmpty()) {
        FalhaEnvio();
        return;
    }
    // Must run before the estimate and the headers: its result chooses multipart/related, and the
    // marks in m_embutidos decide which parts get a Content-ID.
    m_relacionado = anexos > 0 && EmbuteImagensHTML(m_corpo, m_nomesArquivos, m_embutidos);
    m_tamanhoEstimado = CalculaTamanhoMensagem();
    m_abortado = false;
    if (State() != Conectado && !ConectaServidor())
        return;
    m_bytesEnviados = 0;

    emit Status(QStringLiteral("Enviando o remetente..."));
    QString mailFrom = QStringLiteral("MAIL FROM: <") + m_from + QLatin1Char('>');
    if (m_ofereceAuthIgualLogin)
        mailFrom += QStringLiteral(" AUTH=") + m_from;
    if (!EnviaComando(mailFrom, m_respostaOk, m_messageTimeout))
        return;

    emit Status(QStringLiteral("Enviando os destinatários..."));
    const QString separador = QStringLiteral(", ") + kCrLf + QLatin1Char('\t');
    QStringList para, cc;
    for (int i = 0; i < m_para.size(); ++i) {
        if (!EnviaComando(QStringLiteral("RCPT TO: <") + m_para[i] + QLatin1Char('>'), m_respostaOk, m_messageTimeout))
            return;
        para << TextoEndereco(m_para[i], m_nomesPara[i]);
    }
    for (int i = 0; i < m_cc.size(); ++i) {
        if (!EnviaComando(QStringLiteral("RCPT TO: <") + m_cc[i] + QLatin1Char('>'), m_respostaOk, m_messageTimeout))
            return;
        cc << TextoEndereco(m_cc[i], m_nomesCc[i]);
    }
    // Bcc recipients appear only in these commands; they are not added to para or cc, so the
    // headers do not name them.
    for (const QString& bcc : std::as_const(m_bcc))
        if (!EnviaComando(QStringLiteral("RCPT TO: <") + bcc.trimmed() + QLatin1Char('>'), m_respostaOk, m_messageTimeout))
            return;

    emit Status(QStringLiteral("Enviando a mensagem..."));
    if (!EnviaComando(QStringLiteral("DATA"), m_prontoDados, m_messageTimeout))
        return;

    m_respostaOk = false;
    const QString fronteira = FronteiraMime(QDateTime::currentDateTime());
    for (const QString& linha : LinhasCabecalho(para.join(separador), cc.join(separador), fronteira))
        EnviaTexto(linha + kCrLf);
    // The first line end makes the empty line that closes the header, since each header line
    // already ended with its own.
    EnviaTexto(kCrLf + kCrLf);
    const QString corpo = m_corpo + kCrLf + kCrLf + kCrLf;
    // Uses the same flag as the charset line in LinhasCabecalho, so the bytes match the charset
    // declared there.
    EnviaDados(m_corpoUtf8 ? corpo.toUtf8() : corpo.toLatin1());
    for (int i = 0; i < anexos; ++i) {
        emit Status((m_embutidos.value(i) ? QStringLiteral("Enviando imagem embutida, ") : QStringLiteral("Enviando anexo, "))
                    + m_nomesArquivos[i] + QStringLiteral("..."));
        for (const QString& linha : LinhasAnexo(i, fronteira))
            EnviaTexto(linha + kCrLf);
        if (!EnviaArquivoCodificado(m_caminhos[i], encodeType) || m_abortado)
            return;
        EnviaTexto(encodeType == 0 ? kCrLf : QStringLiteral("end") + kCrLf);
        if (!AguardaFluxo())
            return;
    }
    if (anexos > 0 && encodeType == 0)
        EnviaTexto(QStringLiteral("--") + fronteira + QStringLiteral("--") + kCrLf);

    // A dot alone on a line ends the data. It needs a line end just before it, which the body and
    // the closing lines of the attachments provide. The 250 that follows means that the server has
    // accepted the message.
    if (!EnviaComando(QStringLiteral("."), m_respostaOk, m_messageTimeout))
        return;
    emit Progress(100);
    emit Status(QStringLiteral("Transmissão concluída..."));
    // The success signal comes after the closing, so a slot connected to it finds the connection
    // closed unless Connect asked to keep it.
    if (!m_manterConexao)
        FechaConexao();
    emit SendSuccesful();
}

} // namespace zov::platform::mail
