/*
 * Tests the syntax of e-mail addresses, domains and dotted IPv4 addresses, and resolves and tries
 * hosts for the mail client. An address is split at "@", its left part checked as a local part and
 * its right part as a domain, which in turn may be an IPv4 address or a dotted host name. The
 * syntax tests touch no network and keep no state; the look-up and the connection test block the
 * calling thread until they have an answer or give up.
 */
#include "platform/mail/EnderecosEMail.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QStringList>
#include <QTcpSocket>

#include <algorithm>

namespace zov::platform::mail {

namespace {

constexpr int kMaxRotulo = 63;     // RFC 1035: a label holds at most 63 characters
constexpr int kMaxDominio = 253;
constexpr int kMaxLocal = 64;      // RFC 5321: the part before "@"

bool LetraOuDigito(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// A label of a host name: letters, digits and inner hyphens.
bool RotuloValido(const QString& rotulo)
{
    // The empty test comes first because front() and back() need at least one character.
    if (rotulo.isEmpty() || rotulo.size() > kMaxRotulo || rotulo.front() == u'-' || rotulo.back() == u'-')
        return false;
    return std::all_of(rotulo.begin(), rotulo.end(), [](QChar c) { return LetraOuDigito(c) || c == u'-'; });
}

// The top-level label: letters only (".info", ".test", ".museum"), or an internationalised one
// written in its ASCII form ("xn--...").
bool TopoValido(const QString& rotulo)
{
    if (rotulo.startsWith(QLatin1String("xn--"), Qt::CaseInsensitive))
        return RotuloValido(rotulo) && rotulo.size() > 4;
    return rotulo.size() >= 2
           && std::all_of(rotulo.begin(), rotulo.end(), [](QChar c) { return c.isLetter() && c.unicode() < 128; });
}

// The part before "@" as a dot-atom: the characters RFC 5322 allows, no dot at either end, no two
// dots in a row.
bool LocalValido(const QString& local)
{
    static const QString especiais = QStringLiteral("!#$%&'*+/=?^_`{|}~-");
    if (local.isEmpty() || local.size() > kMaxLocal || local.front() == u'.' || local.back() == u'.'
        || local.contains(QLatin1String("..")))
        return false;
    return std::all_of(local.begin(), local.end(),
                       [](QChar c) { return LetraOuDigito(c) || c == u'.' || especiais.contains(c); });
}

} // namespace

bool EhEnderecoIP(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // toInt fails on an empty piece, so "10..0.1" is refused; blanks around a piece are
        // accepted.
        const int v = partes[i].trimmed().toInt(&ok);
        if (!ok || v < 0 || v > 255 || (i == 0 && v > 239))
            return false;
    }
    return true;
}

bool DominioValido(const QString& texto)
{
    const QString t = texto.trimmed();
    // Tried before the label rules, which would refuse an address: its last piece is digits and
    // TopoValido wants letters.
    if (EhEnderecoIP(t))
        return true;
    if (t.size() > kMaxDominio)
        return false;
    const QStringList partes = t.split(QLatin1Char('.'));
    return partes.size() >= 2 && std::all_of(partes.begin(), partes.end(), RotuloValido) && TopoValido(partes.last());
}

bool IsValidEmailAddress(const QString& AddressString)
{
    const QStringList partes = AddressString.split(QLatin1Char('@'));
    // Two "@" give three pieces and none gives one, so both fail here before a part is checked.
    return partes.size() == 2 && LocalValido(partes[0]) && DominioValido(partes[1]);
}

QString GetIPAddress(const QString& sHostName)
{
    const QString nome = sHostName.trimmed().isEmpty() ? GetIPHost() : sHostName.trimmed();
    QHostAddress literal;
    // A literal IPv4 address is answered without a look-up; an IPv6 one falls through to the
    // search for an IPv4 address.
    if (literal.setAddress(nome) && literal.protocol() == QAbstractSocket::IPv4Protocol)
        return literal.toString();
    const QHostInfo info = QHostInfo::fromName(nome);
    for (const QHostAddress& endereco : info.addresses())
        if (endereco.protocol() == QAbstractSocket::IPv4Protocol)
            return endereco.toString();
    return {};
}

QString GetIPHost()
{
    return QHostInfo::localHostName();
}

bool Ping(QString& Address, QString& RoundTripTime, QString& DataSize, bool& DataMatch, quint16 porta,
          int tempoLimiteMs)
{
    Q_UNUSED(DataMatch);
    const QString alvo = EhEnderecoIP(Address) ? Address.trimmed() : GetIPAddress(Address);
    if (alvo.isEmpty())
        return false;
    QTcpSocket socket;
    QElapsedTimer relogio;
    // Started after the name look-up above, so the time reported covers the connection alone.
    relogio.start();
    socket.connectToHost(alvo, porta);
    const bool respondeu = socket.waitForConnected(tempoLimiteMs);
    const qint64 ms = relogio.elapsed();
    socket.abort();
    if (!respondeu)
        return false;
    // The output arguments change only on success; a failed test leaves the caller's values alone.
    Address = alvo;
    RoundTripTime = QString::number(ms);
    DataSize = QStringLiteral("0 bytes");
    return true;
}

} // namespace zov::platform::mail
