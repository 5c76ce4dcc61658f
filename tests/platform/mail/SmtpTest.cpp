#include "ServidoresTeste.h"

#include "platform/mail/clsEnviaEMail.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using zov::platform::mail::clsEnviaEMail;

namespace {

// What one send reported. Success is sucessos at 1 with falhas empty; tests of a failure expect
// exactly one entry in falhas, so an error reported twice is caught too.
struct Resultado {
    int sucessos = 0;
    QStringList falhas;
    QStringList status;
    QList<int> progresso;
};

// Sends with the object as the e-mail window does and collects its events.
Resultado Envia(clsEnviaEMail& m)
{
    // The lambdas write into r by reference and r is returned as soon as send() comes back, so the
    // result holds only events emitted before that. The connections stay on m afterwards, which is
    // why a client object goes through here once: a second call would count into both results.
    Resultado r;
    QObject::connect(&m, &clsEnviaEMail::SendSuccesful, [&] { ++r.sucessos; });
    QObject::connect(&m, &clsEnviaEMail::SendFailed, [&](const QString& e) { r.falhas << e; });
    QObject::connect(&m, &clsEnviaEMail::Status, [&](const QString& s) { r.status << s; });
    QObject::connect(&m, &clsEnviaEMail::Progress, [&](int p) { r.progresso << p; });
    m.send();
    return r;
}

QByteArray Aleatorios(int n)
{
    // The buffer needs no initial value because the loop overwrites every byte, with values from 0
    // to 255. Zero bytes, lone line breaks and bytes above 127 can all turn up, so an attachment
    // handled as text would change its hash.
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

QString Sha(const QByteArray& b)
{
    // Lower-case hex, the form in which the tests compare it with the sha256 field reported for a
    // received attachment.
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// Writes the bytes unchanged (no text mode) and returns the full path. The file is closed when f
// goes out of scope, so its content is on disk before the caller passes the path on. Empty data
// still creates a file, of length 0.
QString Grava(const QTemporaryDir& d, const QString& nome, const QByteArray& dados)
{
    const QString caminho = d.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(dados);
    return caminho;
}

class SmtpTest : public ::testing::Test {
protected:
    // Runs before each test body, so the application object exists before a client or a server
    // process is made.
    void SetUp() override { GaranteAplicacao(); }

    // A client set as the e-mail window sets it, against the local server.
    void Prepara(clsEnviaEMail& m, int porta)
    {
        // Inicia comes before every setter. The values below are only a working base: a test calls
        // a setter again after Prepara to replace one, so Prepara must not be called after the
        // test's own settings.
        m.Inicia();
        m.SMTPHostValidation(0);
        m.EmailAddressValidation(1);
        m.SMTPHost(QStringLiteral("127.0.0.1"));
        m.SMTPPort(porta);
        m.ConnectTimeout(10);
        m.MessageTimeout(20);
        m.from(QStringLiteral("frota@prefeitura.gov.br"));
        m.FromDisplayName(QStringLiteral("Gestão da Frota"));
        m.Recipient(QStringLiteral("joao@prefeitura.gov.br"));
        m.Subject(QStringLiteral("Relatório"));
        m.message(QStringLiteral("Segue o relatório."));
        m.AsHTML(true);
    }
};

// 91 characters with accents. An RFC 2047 encoded word holds at most 75, so this subject cannot
// travel as a single one and has to come back whole from several pieces. Its characters all fit
// ISO-8859-1, unlike those of the subject in AnexosComNomeExtensaoETipoDoFormato.
const QString kAssunto =
    QStringLiteral("Relatório de manutenção: veículos da Secretaria de Saúde, Educação e Obras Públicas (março)");

TEST_F(SmtpTest, MensagemComAnexosEImagemEmbutidaChegaInteira)
{
    ServidorSmtp servidor;
    ASSERT_GT(servidor.Porta(), 0);
    QTemporaryDir d;
    // Neither length is a multiple of 3, so base64 has to pad both: 30011 leaves a remainder of 2
    // and 34207 leaves 1. The third file is empty, which covers an attachment with no data at all.
    const QByteArray imagem = Aleatorios(30011);
    const QByteArray pdf = Aleatorios(11400 * 3 + 7);
    const QStringList anexos = {Grava(d, QStringLiteral("Imagem 1.jpg"), imagem),
                                Grava(d, QStringLiteral("Rel00328.pdf"), pdf),
                                Grava(d, QStringLiteral("vazio.txt"), QByteArray())};

    clsEnviaEMail m;
    Prepara(m, servidor.Porta());
    // Replaces the single recipient set by Prepara; the "para" check below would show joao twice
    // if it were added instead. The display names pair with the addresses by position.
    m.Recipient(QStringLiteral("joao@prefeitura.gov.br;maria@prefeitura.gov.br"));
    m.RecipientDisplayName(QStringLiteral("João da Conceição;Maria"));
    m.CcRecipient(QStringLiteral("ana@prefeitura.gov.br"));
    m.CcDisplayName(QStringLiteral("Ana Lúcia"));
    m.BccRecipient(QStringLiteral("oculto@prefeitura.gov.br"));
    m.Subject(kAssunto);
    // The folder in src is not where the attachment lies; only the file name agrees. That is
    // enough for the image to be embedded and for src to become "cid:Imagem 1.jpg".
    m.message(QStringLiteral("<html><body><p>Segue o relatório.</p><img src=\"C:\\Temp\\Imagem 1.jpg\"></body></html>"));
    m.Attachment(anexos.join(QLatin1Char(';')));
    const Resultado r = Envia(m);

    ASSERT_TRUE(r.falhas.isEmpty()) << r.falhas.join(QString()).toStdString();
    EXPECT_EQ(r.sucessos, 1);
    EXPECT_TRUE(r.status.contains(QStringLiteral("Enviando imagem embutida, Imagem 1.jpg...")));
    EXPECT_TRUE(r.status.contains(QStringLiteral("Enviando anexo, Rel00328.pdf...")));
    EXPECT_EQ(r.status.last(), QStringLiteral("Encerrando a conexão..."));
    ASSERT_FALSE(r.progresso.isEmpty());
    EXPECT_EQ(r.progresso.last(), 100);
    // Compares neighbours but leaves out the last pair, so the closing 100 may repeat the value
    // before it. With 10, 50, 100, 100 the pairs 10/50 and 50/100 are checked and 100/100 is not.
    for (int i = 0; i + 1 < r.progresso.size() - 1; ++i)
        EXPECT_NE(r.progresso[i], r.progresso[i + 1]) << "percentual repetido";
    for (int p : r.progresso)
        EXPECT_LE(p, 100);

    // Stops the test before a message is read that was never stored. Messages are numbered from 1.
    ASSERT_EQ(servidor.Quantas(), 1);
    const QJsonObject env = servidor.Envelope(1);
    EXPECT_EQ(env["para"].toArray().size(), 4); // the Bcc address travels in the envelope only
    const QJsonObject msg = servidor.Mensagem(1);
    EXPECT_EQ(msg["assunto"].toString(), kAssunto);
    EXPECT_EQ(msg["de"].toString(), QStringLiteral("Gestão da Frota <frota@prefeitura.gov.br>"));
    EXPECT_EQ(msg["para"].toString(),
              QStringLiteral("João da Conceição <joao@prefeitura.gov.br>, Maria <maria@prefeitura.gov.br>"));
    EXPECT_EQ(msg["cc"].toString(), QStringLiteral("Ana Lúcia <ana@prefeitura.gov.br>"));
    // Searches the whole parsed message as JSON text, so the hidden address is caught in whichever
    // reported field it might turn up.
    EXPECT_FALSE(QJsonDocument(msg).toJson().contains("oculto"));
    EXPECT_EQ(msg["tipo"].toString(), QStringLiteral("multipart/related"));
    EXPECT_TRUE(msg["corpo"].toString().contains(QStringLiteral("src=\"cid:Imagem 1.jpg\"")));
    EXPECT_TRUE(msg["corpo"].toString().contains(QStringLiteral("Segue o relatório.")));
    // Attachments keep the order they were given in: the embedded image first with its Content-ID,
    // then the PDF, which must have none, then the empty file with size 0.
    const QJsonArray partes = msg["anexos"].toArray();
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[0]["nome"].toString(), QStringLiteral("Imagem 1.jpg"));
    EXPECT_EQ(partes[0]["cid"].toString(), QStringLiteral("<Imagem 1.jpg>"));
    EXPECT_EQ(partes[0]["tipo"].toString(), QStringLiteral("image/jpeg"));
    EXPECT_EQ(partes[0]["sha256"].toString(), Sha(imagem));
    EXPECT_EQ(partes[1]["tipo"].toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(partes[1]["sha256"].toString(), Sha(pdf));
    EXPECT_TRUE(partes[1]["cid"].isNull());
    EXPECT_EQ(partes[2]["tamanho"].toInt(), 0);
    EXPECT_TRUE(msg["defeitos"].toArray().isEmpty()) << QJsonDocument(msg).toJson().constData();
}

// The body goes out as typed: plain text as text/plain (no "<br>" added), HTML with "<br>" at its
// line breaks; a character outside ISO-8859-1 takes the body to UTF-8 instead of "?".
TEST_F(SmtpTest, CorpoEmTextoPuroOuHtml)
{
    struct Caso {
        bool html;
        QString texto, tipo, corpo;
    };
    // The first text has a line holding only a dot, which in SMTP ends the message unless it is
    // escaped; arriving whole shows it was. The expected bodies also include what surrounds the
    // typed text: one line break before it and three after. In the HTML case "<br>" comes after
    // the line break, not in its place.
    const Caso casos[] = {
        {false, QStringLiteral("Primeira linha\n.\nÚltima"), QStringLiteral("text/plain"),
         QStringLiteral("\nPrimeira linha\n.\nÚltima\n\n\n")},
        {false, QStringLiteral("Custo: 10 € – março"), QStringLiteral("text/plain"),
         QStringLiteral("\nCusto: 10 € – março\n\n\n")},
        {true, QStringLiteral("<p>a</p>\n<p>b</p>"), QStringLiteral("text/html"),
         QStringLiteral("\n<p>a</p>\n<br><p>b</p>\n\n\n")},
    };
    ServidorSmtp servidor;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        clsEnviaEMail m;
        Prepara(m, servidor.Porta());
        m.AsHTML(c.html);
        m.message(c.texto);
        const Resultado r = Envia(m);
        ASSERT_EQ(r.sucessos, 1) << r.falhas.join(QString()).toStdString();
        // The server is shared by the three cases, so the count after a send is also the number of
        // the message just stored.
        const QJsonObject msg = servidor.Mensagem(servidor.Quantas());
        EXPECT_EQ(msg["tipo"].toString(), c.tipo);
        // Line ends may come back as CRLF; dropping the CR lets the expected texts use "\n" alone.
        EXPECT_EQ(msg["corpo"].toString().remove(QLatin1Char('\r')), c.corpo);
    }
    // This server was started without a certificate, so the session stays in plain text.
    EXPECT_FALSE(servidor.Envelope(1)["tls"].toBool());
}

// Every export format travels under its own name, extension and type; names outside ASCII are
// encoded both ways mail readers look for; the subject outside ISO-8859-1 comes back whole; each
// message has its own Message-ID; every listed recipient is in the envelope.
TEST_F(SmtpTest, AnexosComNomeExtensaoETipoDoFormato)
{
    ServidorSmtp servidor;
    ASSERT_GT(servidor.Porta(), 0);
    QTemporaryDir d;
    const std::pair<QString, QString> formatos[] = {
        {QStringLiteral("Relação de veículos.pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("Relatório.html"), QStringLiteral("text/html")},
        {QStringLiteral("Relatorio.txt"), QStringLiteral("text/plain")},
        {QStringLiteral("Relatório.docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("Planilha.xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("Planilha.xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("Relatório.rtf"), QStringLiteral("application/rtf")},
        {QStringLiteral("Página1.jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("Rel2.gif"), QStringLiteral("image/gif")},
        {QStringLiteral("Rel3.bmp"), QStringLiteral("image/bmp")},
        {QStringLiteral("Ofício nº 12 – Secretaria de Educação, Cultura e Desportos do Município.pdf"),
         QStringLiteral("application/pdf")},
    };
    QStringList caminhos;
    QList<QByteArray> dados;
    // Fills dados and caminhos in the order of formatos, so that index i means the same file in
    // all of them and in the received parts. The size is taken before the path is appended: 200
    // bytes for the first file, 201 for the second, up to 210 for the eleventh, so two files
    // swapped on the way differ in length as well as hash.
    for (const auto& [nome, tipo] : formatos) {
        dados << Aleatorios(200 + int(caminhos.size()));
        caminhos << Grava(d, nome, dados.last());
    }
    const QString assunto = QStringLiteral("Relatório – custos em € (Łódź)");

    const QStringList todos = {QStringLiteral("joao@prefeitura.gov.br"), QStringLiteral("maria@camara.info"),
                               QStringLiteral("ana@exemplo.test"), QStringLiteral("oculto@frota.tech")};
    // The same message is sent twice, with a new client each time, to have two Message-IDs to
    // compare.
    for (int envio = 1; envio <= 2; ++envio) {
        clsEnviaEMail m;
        Prepara(m, servidor.Porta());
        m.Recipient(todos[0] + QLatin1Char(';') + todos[1]);
        m.CcRecipient(todos[2]);
        m.BccRecipient(todos[3]);
        m.Subject(assunto);
        m.AsHTML(false);
        m.Attachment(caminhos.join(QLatin1Char(';')));
        const Resultado r = Envia(m);
        ASSERT_EQ(r.sucessos, 1) << r.falhas.join(QString()).toStdString();
    }

    ASSERT_EQ(servidor.Quantas(), 2);
    QStringList recebidos;
    for (const QJsonValue& v : servidor.Envelope(1)["para"].toArray())
        recebidos << v.toString();
    // Compares order as well as content: To first, then Cc, then Bcc. The differing top-level
    // domains show that none is dropped for its ending.
    EXPECT_EQ(recebidos, todos);
    const QJsonObject msg = servidor.Mensagem(1);
    EXPECT_TRUE(msg["defeitos"].toArray().isEmpty()) << QJsonDocument(msg).toJson().constData();
    EXPECT_EQ(msg["assunto"].toString(), assunto);
    // The raw header is checked too, because the decoded subject alone would not show which
    // character set was used.
    EXPECT_TRUE(msg["assunto_bruto"].toString().contains(QStringLiteral("=?UTF-8?"))) << msg["assunto_bruto"].toString().toStdString();
    const QString id = msg["message_id"].toString();
    // The part after "@" is the domain of the sender address set by Prepara.
    EXPECT_TRUE(id.startsWith(QLatin1Char('<')) && id.endsWith(QStringLiteral("@prefeitura.gov.br>"))) << id.toStdString();
    EXPECT_NE(servidor.Mensagem(2)["message_id"].toString(), id);
    EXPECT_EQ(msg["tipo"].toString(), QStringLiteral("multipart/mixed"));
    EXPECT_EQ(msg["tipo_corpo"].toString(), QStringLiteral("text/plain"));

    const QJsonArray partes = msg["anexos"].toArray();
    ASSERT_EQ(partes.size(), int(std::size(formatos)));
    for (int i = 0; i < partes.size(); ++i) {
        const auto& [nome, tipo] = formatos[i];
        SCOPED_TRACE(nome.toStdString());
        const QJsonObject p = partes[i].toObject();
        EXPECT_EQ(p["nome"].toString(), nome);       // RFC 2231 filename* (or the plain filename)
        EXPECT_EQ(p["nome_tipo"].toString(), nome);  // RFC 2047 name= of the Content-Type
        EXPECT_EQ(p["tipo"].toString(), tipo);
        EXPECT_EQ(p["sha256"].toString(), Sha(dados[i]));
        // The extended form is expected exactly when the name needs it: "Relatório.html" has
        // filename*, "Planilha.xlsx" must not.
        const bool ascii = std::all_of(nome.begin(), nome.end(), [](QChar c) { return c.unicode() < 128; });
        EXPECT_EQ(p["disposicao"].toString().contains(QStringLiteral("filename*")), !ascii) << p["disposicao"].toString().toStdString();
    }
}

// A server that is down is said as such, once, in Portuguese, and never also as a time-out.
TEST_F(SmtpTest, ServidorForaDoArNaoViraTempoEsgotado)
{
    // Listening without a port number makes the system pick a free one. Closing the listener
    // leaves a port that refuses connections, which is a different failure from a host that stays
    // silent.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const int porta = livre.serverPort();
    livre.close(); // nothing listens there now
    clsEnviaEMail m;
    Prepara(m, porta);
    // With retries allowed, the refusal must still reach the caller as one failure and not one for
    // each attempt.
    m.ConnectRetry(2);
    const Resultado r = Envia(m);
    EXPECT_EQ(r.sucessos, 0);
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_EQ(r.falhas[0], QStringLiteral("Não foi possível conectar ao servidor SMTP 127.0.0.1, porta %1: "
                                          "o servidor recusou a conexão (fora do ar ou porta errada)\r\n")
                               .arg(porta));
    EXPECT_TRUE(r.status.contains(QStringLiteral("Conectando ao servidor SMTP (127.0.0.1)...")));
}

TEST_F(SmtpTest, StarttlsEAuthLoginComCertificadoDeTeste)
{
    CertificadoTeste c;
    ServidorSmtp servidor({"--cert", c.cert, "--chave", c.chave, "--usuario", "frota", "--senha", "s3nh@ção"});
    // The user name and password are set in both rounds, so only UseAuthentication decides whether
    // a login takes place. Without it the server must record no user and the client must not
    // report "Login aceito!".
    for (const bool autentica : {false, true}) {
        SCOPED_TRACE(autentica);
        clsEnviaEMail m;
        Prepara(m, servidor.Porta());
        // The certificate is self-signed, so no system authority vouches for it; the client has to
        // be given it explicitly for the TLS handshake to succeed.
        m.CertificadosConfiaveis(QSslCertificate::fromPath(c.cert));
        m.UseAuthentication(autentica);
        m.Username(QStringLiteral("frota"));
        m.Password(QStringLiteral("s3nh@ção"));
        const Resultado r = Envia(m);
        ASSERT_EQ(r.sucessos, 1) << r.falhas.join(QString()).toStdString();
        const QJsonObject env = servidor.Envelope(servidor.Quantas());
        EXPECT_TRUE(env["tls"].toBool());
        EXPECT_EQ(env["usuario"].toString(), autentica ? QStringLiteral("frota") : QString());
        EXPECT_EQ(r.status.contains(QStringLiteral("Login aceito!")), autentica);
        EXPECT_EQ(servidor.Mensagem(servidor.Quantas())["assunto"].toString(), QStringLiteral("Relatório"));
    }
}

TEST_F(SmtpTest, SenhaErradaECertificadoDesconhecidoFalham)
{
    CertificadoTeste c;
    ServidorSmtp servidor({"--cert", c.cert, "--chave", c.chave, "--usuario", "frota", "--senha", "certa"});
    {
        clsEnviaEMail m;
        Prepara(m, servidor.Porta());
        // The certificate is accepted here, so the wrong password is the only reason left for this
        // send to fail.
        m.CertificadosConfiaveis(QSslCertificate::fromPath(c.cert));
        m.UseAuthentication(true);
        m.Username(QStringLiteral("frota"));
        m.Password(QStringLiteral("errada"));
        const Resultado r = Envia(m);
        EXPECT_EQ(r.sucessos, 0);
        ASSERT_EQ(r.falhas.size(), 1) << r.status.join(QLatin1Char('|')).toStdString();
        // Two texts are accepted: the server's own 535 reply, or the client's message for a
        // refused user or password.
        EXPECT_TRUE(r.falhas[0].startsWith(QStringLiteral("O servidor SMTP respondeu: 535")) || r.falhas[0] == QStringLiteral("O servidor SMTP recusou o usuário ou a senha\r\n"))
            << r.falhas[0].toStdString();
    }
    {
        clsEnviaEMail m; // the server's certificate is not trusted: nothing is sent
        Prepara(m, servidor.Porta());
        const Resultado r = Envia(m);
        EXPECT_EQ(r.sucessos, 0);
        ASSERT_EQ(r.falhas.size(), 1);
        EXPECT_FALSE(r.falhas[0].isEmpty());
    }
    // Covers both blocks: neither the refused login nor the refused certificate may leave a
    // message on the server.
    EXPECT_EQ(servidor.Quantas(), 0);
}

TEST_F(SmtpTest, SenhaNuncaVaiSemTlsSalvoPorConfiguracao)
{
    // There is no certificate, yet the server accepts a login in plain text. The refusal in the
    // first round therefore comes from the client, and its text must mention STARTTLS.
    ServidorSmtp servidor({"--usuario", "frota", "--senha", "certa", "--auth-sem-tls"});
    for (const bool permite : {false, true}) {
        SCOPED_TRACE(permite);
        clsEnviaEMail m;
        Prepara(m, servidor.Porta());
        m.UseAuthentication(true);
        m.PermiteSenhaSemTLS(permite);
        m.Username(QStringLiteral("frota"));
        m.Password(QStringLiteral("certa"));
        const Resultado r = Envia(m);
        EXPECT_EQ(r.sucessos, permite ? 1 : 0);
        if (!permite) {
            ASSERT_EQ(r.falhas.size(), 1);
            EXPECT_TRUE(r.falhas[0].contains(QStringLiteral("STARTTLS")));
        }
    }
    // Only the round with permission delivers, so its message is number 1, and the recorded user
    // shows the login did happen.
    ASSERT_EQ(servidor.Quantas(), 1);
    EXPECT_EQ(servidor.Envelope(1)["usuario"].toString(), QStringLiteral("frota"));
}

TEST_F(SmtpTest, DestinatarioRecusadoEncerraComARespostaDoServidor)
{
    ServidorSmtp servidor;
    clsEnviaEMail m;
    Prepara(m, servidor.Porta());
    // The first address is accepted and the second refused. One refusal gives up the whole
    // message, so joao receives nothing either, and the client still closes the session in the
    // normal way.
    m.Recipient(QStringLiteral("joao@prefeitura.gov.br;recusa@prefeitura.gov.br"));
    const Resultado r = Envia(m);
    EXPECT_EQ(r.sucessos, 0);
    EXPECT_EQ(r.falhas, QStringList{QStringLiteral("O servidor SMTP respondeu: 550 5.1.1 No such user here\r\n")});
    EXPECT_EQ(r.status.last(), QStringLiteral("Encerrando a conexão..."));
    EXPECT_EQ(servidor.Quantas(), 0);
}

TEST_F(SmtpTest, ServidorQueNaoCumprimentaEsgotaOTempo)
{
    // The system completes the TCP connection for a listening socket by itself, so connecting
    // works. Nothing is ever written to it, and the client is left waiting for the SMTP greeting.
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    clsEnviaEMail m;
    Prepara(m, mudo.serverPort());
    m.ConnectTimeout(1);
    const Resultado r = Envia(m);
    EXPECT_EQ(r.falhas, QStringList{QStringLiteral("Tempo esgotado: o servidor SMTP não respondeu\r\n")});
}

TEST_F(SmtpTest, AnexoApagadoAntesDoEnvioFalhaComOErroDoArquivo)
{
    ServidorSmtp servidor;
    QTemporaryDir d;
    const QString caminho = Grava(d, QStringLiteral("Rel.html"), "<p>x</p>");
    clsEnviaEMail m;
    Prepara(m, servidor.Porta());
    // The file must still exist at this call and be gone before the send. A path already missing
    // here is the case "anexo_inexistente", which fails with a general text, while this failure
    // has to name the path.
    m.Attachment(caminho);
    QFile::remove(caminho);
    const Resultado r = Envia(m);
    EXPECT_EQ(r.sucessos, 0);
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_TRUE(r.falhas[0].contains(caminho));
    EXPECT_EQ(servidor.Quantas(), 0);
}

// Write checks and the checks of send that need no server.
struct CasoVerificacao {
    // Becomes the last part of the test's name. GoogleTest accepts only ASCII letters, digits and
    // underscores there, and each name must be unique within the suite.
    const char* nome;
    // Runs after the common settings, so it can overwrite them; a case that does nothing tests
    // those settings as they stand, without a recipient.
    std::function<void(clsEnviaEMail&)> prepara;
    // The complete failure text, compared for equality, including the "\r\n" that ends each line
    // of it.
    QString explicacao;
};

class VerificacaoTest : public ::testing::TestWithParam<CasoVerificacao> {
protected:
    void SetUp() override { GaranteAplicacao(); }
};

// Joins n distinct addresses with n - 1 separators: 3 gives p0, p1 and p2 with two semicolons.
QString Enderecos(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("p%1@prefeitura.gov.br").arg(i);
    return l.join(QLatin1Char(';'));
}

TEST_P(VerificacaoTest, SendFalhaComOsTextosListados)
{
    clsEnviaEMail m;
    m.Inicia();
    m.SMTPHostValidation(0);
    m.SMTPHost(QStringLiteral("127.0.0.1"));
    m.SMTPPort(1); // nothing listens there: a check that passes by mistake cannot reach a server
    m.ConnectTimeout(1);
    m.ConnectRetry(1);
    m.from(QStringLiteral("frota@prefeitura.gov.br"));
    GetParam().prepara(m);
    const Resultado r = Envia(m);
    // One failure is expected even when several addresses are wrong; their lines are then joined
    // in a single text.
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_EQ(r.falhas[0], GetParam().explicacao);
    // Reads as an implication: if the expected text starts with "Nenhum ", no status may have been
    // reported, so that check has to stop the send before any work starts. The other texts put no
    // condition on the status list.
    EXPECT_TRUE(r.status.isEmpty() || !GetParam().explicacao.startsWith(QStringLiteral("Nenhum ")));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacaoTest,
    ::testing::Values(
        CasoVerificacao{"sem_destinatario", [](clsEnviaEMail&) {},
                        QStringLiteral("Nenhum destinatário informado\r\n")},
        CasoVerificacao{"invalido_duas_vezes_lista_uma",
                        [](clsEnviaEMail& m) {
                            // The same bad address written twice is listed once. The Cc error
                            // follows on a line of its own, so one send tells the user about both
                            // fields.
                            m.Recipient(QStringLiteral("x@y"));
                            m.Recipient(QStringLiteral("x@y"));
                            m.CcRecipient(QStringLiteral("a@@b.com"));
                        },
                        QStringLiteral("E-mail de destinatário (Para) ausente ou inválido: x@y\r\n"
                                       "E-mail de destinatário em cópia (Cc) inválido: a@@b.com\r\n")},
        CasoVerificacao{"peca_vazia_entre_delimitadores",
                        [](clsEnviaEMail& m) { m.Recipient(QStringLiteral("a@b.com;;c@d.com")); },
                        QStringLiteral("E-mail de destinatário (Para) ausente ou inválido: (vazio)\r\n")},
        CasoVerificacao{"porta_invalida",
                        [](clsEnviaEMail& m) {
                            m.Recipient(QStringLiteral("a@b.com"));
                            // Above 65535, the highest TCP port. The setter does not report it;
                            // the failure comes with send.
                            m.SMTPPort(70000);
                        },
                        QStringLiteral("Porta do servidor inválida\r\n")},
        CasoVerificacao{"cento_e_um", [](clsEnviaEMail& m) { m.Recipient(Enderecos(101)); },
                        QStringLiteral("Destinatários demais: no máximo 100 por mensagem\r\n")},
        CasoVerificacao{"html_com_uu",
                        [](clsEnviaEMail& m) {
                            m.Recipient(QStringLiteral("a@b.com"));
                            m.AsHTML(true);
                            // Each of the two settings is allowed by itself; it is the combination
                            // with HTML that send refuses.
                            m.EncodeType(1);
                        },
                        QStringLiteral("Mensagem em HTML exige a codificação MIME\r\n")},
        CasoVerificacao{"anexo_inexistente",
                        [](clsEnviaEMail& m) {
                            m.Recipient(QStringLiteral("a@b.com"));
                            m.Attachment(QStringLiteral("/nao/existe.pdf"));
                        },
                        QStringLiteral("O arquivo a anexar não existe\r\n")},
        CasoVerificacao{"pop3_sem_cifra_recusado",
                        [](clsEnviaEMail& m) {
                            m.Recipient(QStringLiteral("a@b.com"));
                            // The failure must come from the client's refusal to log in, not from
                            // a POP3 server: the expected text says the login was not made.
                            m.UsePopAuthentication(true);
                            m.POP3Host(QStringLiteral("127.0.0.1"));
                            m.Username(QStringLiteral("u"));
                            m.Password(QStringLiteral("p"));
                        },
                        QStringLiteral("O login POP3 enviaria a senha por uma conexão sem cifra: não foi feito\r\n")},
        CasoVerificacao{"sem_remetente",
                        [](clsEnviaEMail& m) {
                            m.Recipient(QStringLiteral("a@b.com"));
                            // An empty sender replaces the valid one set by the test body. Were
                            // the empty write ignored, the send would get past this check.
                            m.from(QString());
                        },
                        QStringLiteral("E-mail do remetente ausente ou inválido\r\n")}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(PropriedadesSmtp, EscritasForaDosLimitesSaoIgnoradasOuCorrigidas)
{
    GaranteAplicacao();
    clsEnviaEMail m;
    m.Inicia();
    m.SMTPPort(0);
    // Zero is not kept as a port: the property reads 25. A port that is too high is handled
    // differently, as the case "porta_invalida" shows.
    EXPECT_EQ(m.SMTPPort(), 25);
    m.ConnectTimeout(0);
    m.ConnectTimeout(121);
    // Both writes lie outside the accepted range, one below and one above, and the property still
    // reads 30. ConnectRetry below follows the same pattern with 0, 21 and 4.
    EXPECT_EQ(m.ConnectTimeout(), 30);
    m.ConnectRetry(0);
    m.ConnectRetry(21);
    EXPECT_EQ(m.ConnectRetry(), 4);
    m.MessageTimeout(-45);
    // A negative time loses its sign and is not thrown away: -45 becomes 45.
    EXPECT_EQ(m.MessageTimeout(), 45);
    m.Recipient(QStringLiteral("a@b.com;"));
    // A separator at the end is dropped. One in the middle with nothing beside it is an error
    // instead, as in "peca_vazia_entre_delimitadores".
    EXPECT_EQ(m.Recipient(), QStringLiteral("a@b.com"));
    m.ContentBase(QStringLiteral("c:\\site"));
    // Three corrections in one value: the scheme is put in front, the backslash turns into a
    // slash, and a slash is added at the end.
    EXPECT_EQ(m.ContentBase(), QStringLiteral("http://c:/site/"));
    m.Subject(QStringLiteral("linha\r\nBcc: intruso@x.com"));
    // A line break kept in the subject would end that header and turn the rest into a Bcc header
    // of its own.
    EXPECT_FALSE(m.Subject().contains(QLatin1Char('\n')));
    m.Recipient(Enderecos(100));
    // One hundred addresses are the most a message may have, and all are kept: 99 separators
    // between them. With 101 the send fails, as in "cento_e_um".
    EXPECT_EQ(m.Recipient().count(QLatin1Char(';')), 99);
}

TEST(PropriedadesSmtp, TamanhoEstimadoSegueOsTermos)
{
    GaranteAplicacao();
    clsEnviaEMail m;
    m.Inicia();
    m.from(QStringLiteral("a@b.com"));         // 2 × 7 + 93
    m.Recipient(QStringLiteral("c@d.com"));    // 2 × 7 + 21 − 6
    m.Subject(QStringLiteral("abc"));          // 3
    m.message(QStringLiteral("12345"));        // 5
    // The terms add up to 208: 107 for the sender, 29 for the recipient, 3 and 5 for the lengths
    // of subject and body, and a constant 64. Both addresses have 7 characters and count twice. A
    // change to the estimate has to be repeated in these terms.
    EXPECT_EQ(m.CalculaTamanhoMensagem(), 14 + 93 + 29 + 3 + 5 + 64);
}

} // namespace
