#pragma once

#include "platform/mail/ConsultaMX.h"

#include <QList>
#include <QAbstractSocket>
#include <QObject>
#include <QSslCertificate>
#include <QStringList>
#include <QVector>

class QSslSocket;

namespace zov::platform::mail {

// Sends one message with its attachments to an SMTP server and reports what it does through its
// four signals (status lines, percent done, success, failure with the collected error texts).
// Everything runs on the user-interface thread: each wait pumps the window events every 10 ms.
//
// Property writes are checked at once; a refused value lists its error text and the next send
// fails with every listed text. STARTTLS is used whenever the server offers it (the certificate is
// verified against SMTPHost); a password is only sent over an encrypted connection unless
// PermiteSenhaSemTLS is set (off by default).
class clsEnviaEMail : public QObject {
    Q_OBJECT

public:
    explicit clsEnviaEMail(QObject* parent = nullptr);
    ~clsEnviaEMail() override;

    // Takes the socket (owned by the caller's window; nullptr: the object makes its own) and sets
    // every property to its default.
    void Inicia(QSslSocket* WinSockRef = nullptr);

    bool AsHTML() const { return m_asHtml; }
    // True sends the body as text/html (its line breaks become "<br>"), False as text/plain.
    void AsHTML(bool v);
    QString Attachment() const { return Join2(m_caminhos); }
    void Attachment(const QString& v);
    QString BccRecipient() const { return Join2(m_bcc); }
    void BccRecipient(const QString& v);
    QString CcDisplayName() const { return Join2(m_nomesCc); }
    void CcDisplayName(const QString& v) { m_nomesCc = LimpaLista(DivideTexto(v)); }
    QString CcRecipient() const { return Join2(m_cc); }
    void CcRecipient(const QString& v);
    int ConnectRetry() const { return m_connectRetry; }
    void ConnectRetry(int v);
    int ConnectTimeout() const { return m_connectTimeout; }
    void ConnectTimeout(int v);
    QString ContentBase() const { return m_contentBase; }
    void ContentBase(const QString& v);
    QString Delimiter() const { return m_delimitador; }
    void Delimiter(const QString& v) { m_delimitador = v.left(1); }
    int EmailAddressValidation() const { return m_validaEndereco; }
    void EmailAddressValidation(int v) { m_validaEndereco = v; }
    int EncodeType() const { return m_encodeType; }
    void EncodeType(int v) { m_encodeType = v; }
    QString from() const { return m_from; }
    void from(const QString& v);
    QString FromDisplayName() const { return m_fromNome; }
    void FromDisplayName(const QString& v) { m_fromNome = UmaLinha(v).trimmed(); }
    QString message() const { return m_corpo; }
    void message(const QString& v);
    int MessageTimeout() const { return m_messageTimeout; }
    void MessageTimeout(int v) { m_messageTimeout = std::abs(v); }
    QString Password() const { return m_senha; }
    void Password(const QString& v) { m_senha = v; }
    int Priority() const { return m_prioridade; }
    void Priority(int v);
    bool Receipt() const { return m_receipt; }
    void Receipt(bool v) { m_receipt = v; }
    QString Recipient() const { return Join2(m_para); }
    void Recipient(const QString& v);
    QString RecipientDisplayName() const { return Join2(m_nomesPara); }
    void RecipientDisplayName(const QString& v) { m_nomesPara = LimpaLista(DivideTexto(v)); }
    QString ReplyToAddress() const { return m_replyTo; }
    void ReplyToAddress(const QString& v) { m_replyTo = UmaLinha(v).trimmed(); }
    QString POP3Host() const { return m_pop3Host; }
    void POP3Host(const QString& v);
    QString SMTPHost() const { return m_smtpHost; }
    void SMTPHost(const QString& v);
    int SMTPHostValidation() const { return m_validaHost; }
    void SMTPHostValidation(int v);
    int SMTPPort() const { return m_smtpPort; }
    void SMTPPort(int v);
    QString Subject() const { return m_assunto; }
    void Subject(const QString& v) { m_assunto = UmaLinha(v); }
    bool UseAuthentication() const { return m_usaAutenticacao; }
    void UseAuthentication(bool v) { m_usaAutenticacao = v; }
    bool UsePopAuthentication() const { return m_usaPop; }
    void UsePopAuthentication(bool v) { m_usaPop = v; }
    QString Username() const { return m_usuario; }
    void Username(const QString& v) { m_usuario = v; }

    // Port of the POP3 server (110).
    void POP3Port(int v) { m_pop3Port = v; }
    // Allows a password over a connection that is not encrypted (a server without STARTTLS, or POP3).
    bool PermiteSenhaSemTLS() const { return m_permiteSenhaSemTls; }
    void PermiteSenhaSemTLS(bool v) { m_permiteSenhaSemTls = v; }
    // Certificates trusted besides the system's (a server with its own authority).
    void CertificadosConfiaveis(const QList<QSslCertificate>& certificados) { m_certificados = certificados; }
    // The MX look-up used when no SMTP server is named.
    ConsultaMX& Dns() { return m_dns; }

    bool Connect();
    void Disconnect();
    QString GetContentType(const QString& strFile, const QString& strDefault) const;
    QString GetIPAddress(const QString& sHostName) const;
    QString GetIPHost() const;
    bool IsValidEmailAddress(const QString& AddressString) const;
    QString MXQuery(const QString& IPDomain);
    bool Ping(QString& Address, QString& RoundTripTime, QString& DataSize, bool& DataMatch);
    // The whole transaction; its outcome comes only through the signals.
    void send();
    void shutdown() {}
    // Ends a sending under way as a failure ("Envio interrompido pelo usuário"); nothing when idle.
    void Aborta();

    // Estimated bytes on the wire, for the progress percentage.
    int CalculaTamanhoMensagem() const;

signals:
    void SendSuccesful();
    void SendFailed(const QString& Explanation);
    void Status(const QString& Status);
    void Progress(int PercentComplete);

private:
    enum Estado { Fechado = 0, Conectado = 7 };

    // Lists and checks.
    QString Join2(const QStringList& lista) const;
    QStringList DivideTexto(const QString& valor) const;
    static QStringList LimpaLista(QStringList lista);
    static QString UmaLinha(const QString& v);
    void AdicionaErro(const QString& texto);
    void RemoveErro(const QString& texto);
    void ValidaEnderecos(const QString& valor, const QString& texto);
    void PreparaMensagem();
    static QString TextoErroSocket(QAbstractSocket::SocketError erro);
    bool HostAceito(QString& valor);

    // Connection and dialogue.
    int State() const;
    void EnviaDados(const QByteArray& dados);
    void EnviaTexto(const QString& texto) { EnviaDados(texto.toLatin1()); }
    bool ConectaServidor();
    bool LogaPop3();
    bool AbreConexao(const QString& host, int porta);
    bool Cumprimenta();
    bool IniciaTls();
    bool Autentica();
    bool AguardaResposta(const bool& flag, int segundos, bool relata);
    void Bombeia();
    void ErroTempoEsgotado();
    void FalhaEnvio();
    void FechaConexao();
    bool EnviaComando(const QString& comando, bool& flag, int segundos);

    // Message content.
    QString TextoEndereco(const QString& endereco, const QString& nome) const;
    QStringList LinhasCabecalho(const QString& textoPara, const QString& textoCc, const QString& fronteira) const;
    QStringList LinhasAnexo(int i, const QString& fronteira) const;
    bool EnviaArquivoCodificado(const QString& caminho, int modo);
    bool AguardaFluxo();

    // Socket events.
    void AoLerDados();
    void TrataResposta(const QString& resposta);
    void TrataPop3(const QString& linha);
    void AoEnviarBytes(qint64 bytes);
    void AoErroSocket();

    QSslSocket* m_socket = nullptr;
    ConsultaMX m_dns;
    QList<QSslCertificate> m_certificados;

    bool m_asHtml = false;
    QStringList m_caminhos, m_nomesArquivos;
    QVector<bool> m_embutidos;
    qint64 m_tamanhoTotal = 0;
    int m_tamanhoNomes = 0;
    QStringList m_para, m_nomesPara, m_cc, m_nomesCc, m_bcc;
    int m_connectRetry = 4;
    int m_connectTimeout = 30;
    QString m_contentBase;
    QString m_delimitador = QStringLiteral(";");
    int m_validaEndereco = 1;
    int m_encodeType = 0;
    QString m_from, m_fromNome, m_corpo;
    QString m_textoCorpo; // the body as written, prepared again when AsHTML changes
    bool m_oitoBits = false;
    bool m_corpoUtf8 = false;
    int m_messageTimeout = 60;
    QString m_senha;
    int m_prioridade = 3;
    QString m_textoPrioridade;
    bool m_receipt = false;
    QString m_replyTo, m_pop3Host, m_smtpHost, m_assunto, m_usuario;
    int m_validaHost = 3;
    int m_smtpPort = 25;
    int m_pop3Port = 110;
    bool m_usaAutenticacao = false;
    bool m_usaPop = false;
    bool m_permiteSenhaSemTls = false;

    QStringList m_erros;

    // Flags of the dialogue, raised by the socket events.
    bool m_respostaOk = false;
    bool m_prontoDados = false;
    bool m_ofereceAuthLogin = false;
    bool m_ofereceAuthIgualLogin = false;
    bool m_ofereceTls = false;
    bool m_ehloRecusado = false;
    bool m_aguardaEhlo = false;
    bool m_loginAceito = false;
    bool m_conectado = false;
    bool m_falhaConexao = false;
    QString m_erroConexao;
    bool m_cifrado = false;
    bool m_abortado = false;
    bool m_fechando = false;
    bool m_manterConexao = false;
    bool m_modoPop3 = false;
    int m_passoPop3 = 0;
    bool m_pop3Logado = false;
    bool m_blocoConfirmado = false;
    qint64 m_bytesEnviados = 0;
    qint64 m_bytesPendentes = 0;
    int m_tamanhoEstimado = 0;
    int m_ultimoPercentual = 0;
    QByteArray m_recebido;
    QStringList m_linhasResposta;
    bool m_relacionado = false;
};

} // namespace zov::platform::mail
