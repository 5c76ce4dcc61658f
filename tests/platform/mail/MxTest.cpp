#include "ServidoresTeste.h"

#include "platform/mail/ConsultaMX.h"
#include "platform/mail/clsEnviaEMail.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

using namespace zov::platform::mail;

namespace {

// A DNS responder on 127.0.0.1 in a thread of its own: each query gets what the scenario answers
// (an empty answer: no reply at all).
class ResponderDns {
public:
    using Cenario = std::function<QByteArray(const QByteArray& consulta)>;

    explicit ResponderDns(Cenario cenario) : m_cenario(std::move(cenario))
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
        // tells which; parallel runs don't collide.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n);
        m_porta = ntohs(a.sin_port);
        // Started last, in the body: Laco needs the bound socket, and also the mutex and the list,
        // which are declared after m_thread and so wouldn't exist yet if the thread began in the
        // initializer list.
        m_thread = std::thread([this] { Laco(); });
    }
    ~ResponderDns()
    {
        // The order matters: the thread sees the flag after at most one poll timeout when idle,
        // and the socket is closed only once nothing uses it.
        m_parar = true;
        m_thread.join();
        ::close(m_fd);
    }
    quint16 Porta() const { return m_porta; }
    QStringList Perguntas()
    {
        // The copy is made under the lock because Laco may be appending at the same moment.
        std::lock_guard<std::mutex> g(m_mutex);
        return m_perguntas;
    }

private:
    void Laco()
    {
        while (!m_parar) {
            pollfd p{m_fd, POLLIN, 0};
            // The 50 ms timeout brings the loop back to m_parar even when no query comes.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char buf[2048];
            sockaddr_in de{};
            socklen_t n = sizeof de;
            const ssize_t lidos = ::recvfrom(m_fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&de), &n);
            if (lidos <= 0)
                continue;
            const QByteArray consulta(buf, int(lidos));
            {
                // The question is stored before the reply goes out, so a client that has its
                // answer finds it in Perguntas(). The lock ends here and isn't held while the
                // scenario runs.
                std::lock_guard<std::mutex> g(m_mutex);
                m_perguntas << NomePergunta(consulta);
            }
            const QByteArray resposta = m_cenario(consulta);
            if (!resposta.isEmpty())
                ::sendto(m_fd, resposta.constData(), size_t(resposta.size()), 0, reinterpret_cast<sockaddr*>(&de), n);
        }
    }
    static QString NomePergunta(const QByteArray& q)
    {
        QStringList labels;
        // The name starts after the 12-byte header as labels, each a length byte and its
        // characters, up to a zero length. With "mail" first, p goes from 12 to 12 + 4 + 1 = 17.
        for (int p = 12; p < q.size() && q[p] != 0; p += quint8(q[p]) + 1)
            labels << QString::fromLatin1(q.mid(p + 1, quint8(q[p])));
        return labels.join(QLatin1Char('.'));
    }

    Cenario m_cenario;
    int m_fd = -1;
    quint16 m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
    std::mutex m_mutex;
    QStringList m_perguntas;
};

QByteArray Nome(const QString& nome)
{
    // MontaNomeDNS leaves out the zero byte that ends a name, so it's added here.
    return MontaNomeDNS(nome) + QByteArray(1, '\0');
}

// Two bytes, high one first, as DNS wants them: 15 gives 00 0F.
QByteArray P16(int v)
{
    QByteArray b;
    b += char(v >> 8);
    b += char(v & 0xFF);
    return b;
}

// An answer to the query: its question copied, then one MX record per (name, preference).
QByteArray Resposta(const QByteArray& consulta, const QVector<RegistroMX>& mx)
{
    // The identifier is copied so that the client takes the reply as its own. 81 80 marks a
    // response without error, and the four counts are one question, the MX records and two empty
    // sections.
    QByteArray r = consulta.left(2) + QByteArray("\x81\x80", 2) + P16(1) + P16(int(mx.size())) + P16(0) + P16(0);
    r += consulta.mid(12);
    for (const RegistroMX& m : mx) {
        const QByteArray dados = P16(m.preferencia) + Nome(m.nome);
        // C0 0C points back to offset 12, the name in the question. Type 15 is MX, class 1 is
        // Internet, and the time to live is 0x0E10 = 3600 seconds. The explicit lengths keep the
        // zero bytes, at which a plain literal would end.
        r += QByteArray("\xC0\x0C", 2) + P16(15) + P16(1) + QByteArray("\x00\x00\x0E\x10", 4) + P16(int(dados.size())) + dados;
    }
    return r;
}

class MxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        QFile f(m_pasta.filePath(QStringLiteral("resolv.conf")));
        f.open(QIODevice::WriteOnly);
        f.write("# test\nnameserver 127.0.0.1\ndomain dept.example.com\n");
    }
    QString Consulta(ResponderDns& dns, const QString& dominio, QStringList* status = nullptr)
    {
        ConsultaMX c(m_pasta.filePath(QStringLiteral("resolv.conf")));
        c.PortaDns(dns.Porta());
        // Keeps the cases that get no usable reply short.
        c.TempoLimiteMs(500);
        QStringList linhas;
        const QString host = c.MXQuery(dominio, [&](const QString& s) { linhas << s; });
        if (status)
            *status = linhas;
        return host;
    }
    QTemporaryDir m_pasta;
};

// The lowest preference wins over the order of the records: mx1 and mx3 tie at 10, and mx1 comes
// first in the reply.
TEST_F(MxTest, MelhorPreferenciaEEmpatesNaOrdem)
{
    ResponderDns dns([](const QByteArray& q) {
        return Resposta(q, {{"mx2.prefeitura.gov.br", 20}, {"mx1.prefeitura.gov.br", 10}, {"mx3.prefeitura.gov.br", 10}});
    });
    QStringList status;
    EXPECT_EQ(Consulta(dns, QStringLiteral("prefeitura.gov.br"), &status), QStringLiteral("mx1.prefeitura.gov.br"));
    EXPECT_EQ(status, QStringList{QStringLiteral("Performing MX Query, Domain: prefeitura.gov.br")});
}

TEST_F(MxTest, SemRegistroPerguntaAosDominiosPaisAteODominioBase)
{
    ResponderDns dns([](const QByteArray& q) { return Resposta(q, {}); });
    EXPECT_EQ(Consulta(dns, QStringLiteral("mail.dept.example.com")), QString());
    // The left label is dropped each time until the base domain of resolv.conf, example.com, has
    // been asked; "com" alone is not.
    EXPECT_EQ(dns.Perguntas(), (QStringList{"mail.dept.example.com", "dept.example.com", "example.com"}));
}

// Answers that must end as an error status and an empty host, never a crash or a hang.
struct CasoRuim {
    // Also the suffix of the test's name, where gtest accepts only letters, digits and
    // underscores.
    const char* nome;
    std::function<QByteArray(const QByteArray&)> resposta;
    const char* status;
};

class RespostaRuimTest : public MxTest, public ::testing::WithParamInterface<CasoRuim> {};

TEST_P(RespostaRuimTest, ViraLinhaDeStatusEHostVazio)
{
    ResponderDns dns(GetParam().resposta);
    QStringList status;
    EXPECT_EQ(Consulta(dns, QStringLiteral("prefeitura.gov.br"), &status), QString());
    // The first line announces the query and the second gives the error; the size is asserted
    // because status[1] is read next.
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status[1], QString::fromUtf8(GetParam().status));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RespostaRuimTest,
    ::testing::Values(
        CasoRuim{"cortada", [](const QByteArray& q) { return Resposta(q, {{"mx.prefeitura.gov.br", 10}}).chopped(7); },
                 "Resposta da consulta MX malformada"},
        CasoRuim{"laco_de_compressao",
                 [](const QByteArray& q) {
                     QByteArray r = Resposta(q, {});
                     // Low byte of the answer count, raised from 0 to 1 for the record appended by
                     // hand.
                     r[7] = 1;
                     // The record has 12 fixed bytes and 2 of preference, so its exchange name
                     // starts at inicio + 14. For this domain inicio is 12 + 19 + 4 = 35, and the
                     // pointer C0 31 at offset 49 refers to 49 itself; a parser that simply
                     // followed it would never end.
                     const int inicio = int(r.size());
                     // The exchange name points at itself.
                     r += QByteArray("\xC0\x0C", 2) + P16(15) + P16(1) + QByteArray(4, '\0') + P16(4) + P16(10);
                     r += char(0xC0 | ((inicio + 14) >> 8));
                     r += char((inicio + 14) & 0xFF);
                     return r;
                 },
                 "Resposta da consulta MX malformada"},
        CasoRuim{"lixo",
                 [](const QByteArray& q) {
                     // Announces 65535 answers with only 300 random bytes behind, so the reader
                     // must stop at the end of the data and not trust the count.
                     QByteArray r = q.left(2) + QByteArray("\x81\x80\x00\x01\xFF\xFF", 6);
                     for (int i = 0; i < 300; ++i)
                         r += char(QRandomGenerator::global()->bounded(256));
                     return r;
                 },
                 "Resposta da consulta MX malformada"},
        CasoRuim{"sem_resposta", [](const QByteArray&) { return QByteArray(); }, "O servidor DNS não respondeu à consulta MX"},
        CasoRuim{"identificador_alheio",
                 [](const QByteArray& q) {
                     QByteArray r = Resposta(q, {{"forjado.gov.br", 1}});
                     // A reply with another identifier must be ignored, so the outcome is the same
                     // as with no reply.
                     r[0] = char(~r[0]);
                     return r;
                 },
                 "O servidor DNS não respondeu à consulta MX"},
        CasoRuim{"servidor_falhou",
                 [](const QByteArray& q) {
                     QByteArray r = Resposta(q, {});
                     // The low four bits hold the response code, here 2, which the status line
                     // repeats.
                     r[3] = char(0x82);
                     return r;
                 },
                 "O servidor DNS recusou a consulta MX (código 2)"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(MxTest, DominioCurtoNaoEPerguntado)
{
    // The responder would give a valid answer, so the empty host can only come from the check made
    // before asking.
    ResponderDns dns([](const QByteArray& q) { return Resposta(q, {{"mx.x.br", 1}}); });
    QStringList status;
    EXPECT_EQ(Consulta(dns, QStringLiteral("x.br"), &status), QString());
    EXPECT_EQ(status.value(1), QStringLiteral("Domínio inválido para a consulta MX"));
    EXPECT_TRUE(dns.Perguntas().isEmpty());
}

TEST(ParserMx, PacotesAleatoriosEMutadosNuncaDerrubam)
{
    const QByteArray base = Resposta(MontaConsultaMX(QStringLiteral("prefeitura.gov.br"), 77),
                                     {{"mx1.prefeitura.gov.br", 10}, {"mx2.prefeitura.gov.br", 20}});
    // Makes sure the undamaged packet is readable; otherwise the mutations would test little
    // beyond the error path.
    ASSERT_EQ(LeRespostaMX(base).MelhorHost(), QStringLiteral("mx1.prefeitura.gov.br"));
    auto* rnd = QRandomGenerator::global();
    int aceitos = 0;
    for (int i = 0; i < 30000; ++i) {
        QByteArray p;
        // One round in three is pure noise. The others cut the good packet at a random length, the
        // full one included, and overwrite one to five bytes; odd rounds write values from 0xC0
        // up, which look like compression pointers.
        if (i % 3 == 0) {
            p.resize(rnd->bounded(0, 600));
            for (char& c : p)
                c = char(rnd->bounded(256));
        } else {
            p = base.left(rnd->bounded(0, int(base.size()) + 1));
            for (int k = rnd->bounded(1, 6); k > 0 && !p.isEmpty(); --k)
                p[rnd->bounded(int(p.size()))] = char(i % 2 ? 0xC0 | rnd->bounded(64) : rnd->bounded(256));
        }
        // Only ErroMX counts as a proper refusal; another exception fails the test. An accepted
        // packet must still keep names within 255 characters.
        try {
            const RespostaMX r = LeRespostaMX(p);
            for (const RegistroMX& m : r.registros)
                EXPECT_LE(m.nome.size(), 255);
            ++aceitos;
        } catch (const ErroMX&) {
        }
    }
    EXPECT_GT(aceitos, 0);
}

TEST(ResolvConf, ServidoresEDominios)
{
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("r")));
    f.open(QIODevice::WriteOnly);
    f.write("nameserver 10.0.0.1\n; comment\nnameserver 10.0.0.2\nsearch a.b.example.com other\n");
    f.close();
    // The comment between the two servers is skipped, and only the first name on the search line
    // is used.
    const ConfiguracaoDns c = LeResolvConf(f.fileName());
    EXPECT_EQ(c.servidores, (QStringList{"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(c.dominioLocal, QStringLiteral("a.b.example.com"));
    EXPECT_EQ(c.dominioBase, QStringLiteral("example.com"));
    const QByteArray q = MontaConsultaMX(QStringLiteral("example.com"), 4575);
    // The other 17 bytes are the header (12), the zero ending the name (1) and the type and class
    // (4).
    EXPECT_EQ(q.size(), 17 + 12); // 12 bytes of label form
    // 4575 is 0x11DF, and 01 00 asks for recursion.
    EXPECT_EQ(q.left(4), QByteArray("\x11\xDF\x01\x00", 4));
}

TEST_F(MxTest, SemServidorNomeadoOEnvioVaiAoMx)
{
    ServidorSmtp smtp;
    // The exchange is given as an address, so the sender connects straight to the local SMTP
    // server.
    ResponderDns dns([](const QByteArray& q) { return Resposta(q, {{"127.0.0.1", 10}}); });
    clsEnviaEMail m;
    m.Inicia();
    // The assignment replaces the whole lookup object, so the port has to be set after it.
    m.Dns() = ConsultaMX(m_pasta.filePath(QStringLiteral("resolv.conf")));
    m.Dns().PortaDns(dns.Porta());
    m.SMTPPort(smtp.Porta());
    m.from(QStringLiteral("frota@prefeitura.gov.br"));
    m.Recipient(QStringLiteral("joao@prefeitura.gov.br"));
    m.Subject(QStringLiteral("Via MX"));
    int sucesso = 0;
    QObject::connect(&m, &clsEnviaEMail::SendSuccesful, [&] { ++sucesso; });
    m.send();
    // Checked right after send(), so the signal must have been emitted before that call returned.
    EXPECT_EQ(sucesso, 1);
    // The domain asked about is the local one from resolv.conf, not the recipient's.
    EXPECT_EQ(dns.Perguntas(), QStringList{"dept.example.com"});
    EXPECT_EQ(smtp.Quantas(), 1);
}

} // namespace
