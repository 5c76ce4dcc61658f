/*
 * Finds the mail host of a domain by sending an MX question over UDP to the first configured name
 * server and reading the binary answer. MXQuery is the outer call and turns ErroMX into a status
 * text. MX_Query loads the DNS settings when no server is known, asks, and after a reply without
 * answers may retry with the leading label dropped. Packets are read through Leitor, whose bounds
 * checks make a cut one throw instead of being read past its end.
 */
#include "platform/mail/ConsultaMX.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QUdpSocket>

namespace zov::platform::mail {

namespace {

constexpr int kCabecalho = 12;
constexpr int kMaxSaltos = 32;      // compression pointers followed within one name
constexpr int kMaxNome = 255;       // octets of a name on the wire
constexpr quint16 kTipoMX = 15;
constexpr int kRcodeSemNome = 3;

const char* const kErroResposta = "Resposta da consulta MX malformada";

// Keeps a reference to the datagram, which must outlive the reader. Every access goes through
// Byte, so no offset taken from the packet needs a check of its own.
class Leitor {
public:
    explicit Leitor(const QByteArray& dados) : m_dados(dados) {}

    quint8 Byte(int pos) const
    {
        if (pos < 0 || pos >= m_dados.size())
            throw ErroMX(kErroResposta);
        return quint8(m_dados[pos]);
    }
    quint16 Palavra(int pos) const { return quint16(Byte(pos) << 8 | Byte(pos + 1)); }

    // Reads the name at pos; pos ends after the name (after its first compression pointer).
    QString Nome(int& pos) const
    {
        QString nome;
        // cursor follows the name through the packet while pos is kept for the caller: it is set
        // at the first pointer, or at the ending zero when there was none.
        int cursor = pos;
        int saltos = 0;
        int octetos = 0;
        bool saltou = false;
        for (;;) {
            const quint8 b = Byte(cursor);
            if (b == 0) {
                if (!saltou)
                    pos = cursor + 1;
                return nome;
            }
            if ((b & 0xC0) == 0xC0) {
                // A pointer may aim at itself or back at an earlier one; the count ends such a
                // circle.
                if (++saltos > kMaxSaltos)
                    throw ErroMX(kErroResposta);
                // The low 14 bits of the two bytes are an offset from the start of the packet: C0
                // 0C is 12, the first byte after the header.
                const int alvo = ((b & 0x3F) << 8) | Byte(cursor + 1);
                if (!saltou)
                    pos = cursor + 2;
                saltou = true;
                cursor = alvo;
                continue;
            }
            if (b & 0xC0)
                throw ErroMX(kErroResposta);
            octetos += b + 1;
            if (octetos > kMaxNome)
                throw ErroMX(kErroResposta);
            if (!nome.isEmpty())
                nome += QLatin1Char('.');
            for (int i = 1; i <= b; ++i) {
                const char c = char(Byte(cursor + i));
                // This also rejects bytes from 80 hex up, whether char is signed or not: they are
                // either negative or above "~".
                if (c <= ' ' || c > '~')
                    throw ErroMX(kErroResposta);
                nome += QLatin1Char(c);
            }
            cursor += b + 1;
        }
    }

private:
    const QByteArray& m_dados;
};

QString DominioBase(const QString& dominio)
{
    const QStringList labels = dominio.split(QLatin1Char('.'));
    return labels.size() < 2 ? dominio : labels.mid(labels.size() - 2).join(QLatin1Char('.'));
}

QString NomeDoEndereco(const QString& endereco)
{
    QHostAddress ip;
    if (!ip.setAddress(endereco))
        return {};
    const QHostInfo info = QHostInfo::fromName(endereco);
    return info.error() == QHostInfo::NoError && info.hostName() != endereco ? info.hostName().left(256)
                                                                              : QString();
}

// Pumps the window events while the answer is awaited, so that the program stays responsive.
QByteArray AguardaResposta(QUdpSocket& socket, const QHostAddress& servidor, quint16 identificador,
                           int tempoLimiteMs)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < tempoLimiteMs) {
        if (socket.waitForReadyRead(10)) {
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = socket.receiveDatagram(2048);
                const QByteArray dados = d.data();
                // Only the server's answer to this query counts: a datagram from elsewhere or with
                // another identifier may be forged.
                if (!d.isValid() || !d.senderAddress().isEqual(servidor, QHostAddress::TolerantConversion)
                    || dados.size() < 2 || quint16(quint8(dados[0]) << 8 | quint8(dados[1])) != identificador)
                    continue;
                return dados;
            }
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return {};
}

} // namespace

ConfiguracaoDns LeResolvConf(const QString& arquivo)
{
    ConfiguracaoDns dns;
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // resolv.conf is a small file; a runaway one is cut at 64 KiB.
        const QStringList linhas = QString::fromUtf8(f.read(65536)).split(QLatin1Char('\n'));
        for (const QString& linha : linhas) {
            const QStringList p = linha.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (p.size() < 2 || p[0].startsWith(QLatin1Char('#')) || p[0].startsWith(QLatin1Char(';')))
                continue;
            // A domain line replaces whatever was read before, while a search line counts only
            // when no local domain is held yet, and just its first entry is taken.
            if (p[0] == QLatin1String("nameserver"))
                dns.servidores << p[1];
            else if (p[0] == QLatin1String("domain") || (p[0] == QLatin1String("search") && dns.dominioLocal.isEmpty()))
                dns.dominioLocal = p[1];
        }
    }
    QString dominio = dns.dominioLocal;
    // Without a configured domain the first server's own name supplies it:
    // "ns1.rede.filial.exemplo" gives the local domain "rede.filial.exemplo" and the base
    // "filial.exemplo".
    if (dominio.isEmpty() && !dns.servidores.isEmpty()) {
        dominio = NomeDoEndereco(dns.servidores.first());
        const int ponto = dominio.indexOf(QLatin1Char('.'));
        if (ponto >= 0)
            dns.dominioLocal = dominio.mid(ponto + 1);
    }
    dns.dominioBase = DominioBase(dominio);
    return dns;
}

// Each label goes behind its length byte, so "ab.cde" becomes 2 ab 3 cde; the closing zero is left
// to MontaConsultaMX. An empty result stands for a name or label over its limit.
QByteArray MontaNomeDNS(const QString& dominio)
{
    const QByteArray ascii = dominio.toLatin1();
    if (ascii.size() > 253)
        return {};
    QByteArray nome;
    for (const QByteArray& label : ascii.split('.')) {
        if (label.size() > 63)
            return {};
        nome += char(label.size());
        nome += label;
    }
    return nome;
}

QByteArray MontaConsultaMX(const QString& dominio, quint16 identificador)
{
    const QByteArray nome = MontaNomeDNS(dominio);
    if (nome.isEmpty())
        return {};
    QByteArray d;
    d += char(identificador >> 8);
    d += char(identificador & 0xFF);
    d += char(1); // recursion desired
    d += char(0);
    // One question and no other records. The length is given here and for the type and class below
    // because the literals hold zero bytes, where a plain conversion would stop.
    d += QByteArray("\x00\x01\x00\x00\x00\x00\x00\x00", 8);
    d += nome;
    d += char(0);
    d += QByteArray("\x00\x0F\x00\x01", 4);
    return d;
}

void OrdenaMX(QVector<RegistroMX>& registros)
{
    // A lower preference comes first, and the stable sort keeps the server's order among equal
    // ones.
    std::stable_sort(registros.begin(), registros.end(),
                     [](const RegistroMX& a, const RegistroMX& b) { return a.preferencia < b.preferencia; });
}

RespostaMX LeRespostaMX(const QByteArray& resposta)
{
    const Leitor l(resposta);
    if (resposta.size() < kCabecalho)
        throw ErroMX(kErroResposta);
    const int rcode = l.Byte(3) & 0x0F;
    if (!(l.Byte(2) & 0x80))
        throw ErroMX(kErroResposta);
    RespostaMX r;
    // A name that does not exist is an answer without records, not a failure, so it returns before
    // the check that throws.
    if (rcode == kRcodeSemNome)
        return r;
    if (rcode != 0)
        throw ErroMX(QStringLiteral("O servidor DNS recusou a consulta MX (código %1)").arg(rcode).toStdString());
    const int perguntas = l.Palavra(4);
    r.contagemRespostas = l.Palavra(6);
    int pos = kCabecalho;
    // Each step consumes bytes of the datagram or throws, so both loops end.
    for (int i = 0; i < perguntas; ++i) {
        l.Nome(pos);
        l.Palavra(pos + 2);
        pos += 4;
    }
    for (int i = 0; i < r.contagemRespostas; ++i) {
        // After the owner's name come type (2 bytes), class (2), lifetime (4) and length (2),
        // hence the length at pos + 8 and the data at pos + 10.
        l.Nome(pos);
        const quint16 tipo = l.Palavra(pos);
        const int tamanho = l.Palavra(pos + 8);
        const int dados = pos + 10;
        const int fim = dados + tamanho;
        if (fim > resposta.size())
            throw ErroMX(kErroResposta);
        if (tipo == kTipoMX) {
            // The data is a two-byte preference and then a name, which may be compressed and is
            // therefore read against the whole packet; the part standing here must still end
            // inside the record.
            int p = dados + 2;
            RegistroMX mx{l.Nome(p).trimmed(), l.Palavra(dados)};
            if (p > fim)
                throw ErroMX(kErroResposta);
            if (!mx.nome.isEmpty())
                r.registros << mx;
        }
        // Moves by the stated length, so records of other types are stepped over unread.
        pos = fim;
    }
    OrdenaMX(r.registros);
    return r;
}

ConsultaMX::ConsultaMX(QString arquivoResolv) : m_arquivoResolv(std::move(arquivoResolv)) {}

void ConsultaMX::GetDNSInfo()
{
    m_dns = LeResolvConf(m_arquivoResolv);
}

QByteArray ConsultaMX::Pergunta(const QString& dominio) const
{
    // Needs at least one entry in m_dns.servidores, which MX_Query checks. An empty return means
    // that the server's own name did not resolve; the other failures throw.
    QHostAddress servidor;
    if (!servidor.setAddress(m_dns.servidores.first())) {
        const QHostInfo info = QHostInfo::fromName(m_dns.servidores.first());
        if (info.addresses().isEmpty())
            return {};
        servidor = info.addresses().first();
    }
    const auto identificador = quint16(QRandomGenerator::system()->bounded(1, 65536));
    const QByteArray consulta = MontaConsultaMX(dominio, identificador);
    if (consulta.isEmpty())
        throw ErroMX("Domínio inválido para a consulta MX");
    QUdpSocket socket;
    if (socket.writeDatagram(consulta, servidor, m_porta) <= 0)
        throw ErroMX("Não foi possível enviar a consulta MX");
    const QByteArray resposta = AguardaResposta(socket, servidor, identificador, m_tempoLimiteMs);
    if (resposta.isEmpty())
        throw ErroMX("O servidor DNS não respondeu à consulta MX");
    return resposta;
}

QString ConsultaMX::MX_Query(const QString& ms_Domain)
{
    // Cleared first, so a query that fails leaves no records of the one before.
    m_registros.clear();
    if (m_dns.servidores.isEmpty())
        GetDNSInfo();
    if (m_dns.servidores.isEmpty())
        throw ErroMX("Nenhum servidor DNS encontrado: a consulta MX não pode continuar");
    QString dominio = ms_Domain.isEmpty() ? m_dns.dominioLocal : ms_Domain;
    // Each round drops a label, so this ends.
    for (;;) {
        if (dominio.size() <= 4)
            throw ErroMX("Domínio inválido para a consulta MX");
        const QByteArray resposta = Pergunta(dominio);
        if (resposta.isEmpty())
            return {};
        const RespostaMX r = LeRespostaMX(resposta);
        // The count covers answers of every type, so a reply holding only other records also ends
        // the search, with no MX kept.
        if (r.contagemRespostas != 0) {
            m_registros = r.registros;
            return r.MelhorHost();
        }
        const QString& base = m_dns.dominioBase;
        const int ponto = dominio.indexOf(QLatin1Char('.'));
        // Searching from index 1 requires something in front of the base. With the base
        // "filial.exemplo", "a.b.filial.exemplo" is retried as "b.filial.exemplo" and
        // "filial.exemplo", then given up; a domain that does not contain the base is asked once.
        if (base.isEmpty() || dominio.indexOf(base, 1, Qt::CaseInsensitive) < 1 || ponto < 0)
            return {};
        dominio = dominio.mid(ponto + 1);
    }
}

// status must hold a callable. An empty return can mean a failure or no mail host; only the second
// status text tells them apart.
QString ConsultaMX::MXQuery(const QString& IPDomain, const std::function<void(const QString&)>& status)
{
    const QString dominio = IPDomain.trimmed();
    status(dominio.isEmpty() ? QStringLiteral("Performing MX Query")
                             : QStringLiteral("Performing MX Query, Domain: ") + dominio);
    try {
        return MX_Query(dominio);
    } catch (const ErroMX& e) {
        status(QString::fromStdString(e.what()));
        return {};
    }
}

} // namespace zov::platform::mail
