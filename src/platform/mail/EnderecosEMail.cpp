#include "platform/mail/EnderecosEMail.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QStringList>
#include <QTcpSocket>

namespace zov::platform::mail {

namespace {

const char* const kDominiosTopo =
    "COM ORG NET EDU GOV MIL INT AF AL DZ AS AD AO AI AQ AG AR AM AW AC AU AT AZ BS BH BD BB BY BZ BT "
    "BJ BE BM BO BA BW BV BR IO BN BG BF BI KH CM CA CV KY CF TD CL CN CX CC CO KM CD CG CK CR CI HR CU "
    "CY CZ DK DJ DM DO TP EC EG SV GQ ER EE ET FK FO FJ FI FR GF PF TF GA GM GE DE GH GI GR GL GD GP GU "
    "GT GG GN GW GY HT HM VA HN HK HU IS IN ID IR IQ IE IM IL IT JM JP JE JO KZ KE KI KP KR KW KG LA LV "
    "LB LS LR LY LI LT LU MO MK MG MW MY MV ML MT MH MQ MR MU YT MX FM MD MC MN MS MA MZ MM NA NR NP NL "
    "AN NC NZ NI NE NG NU NF MP NO OM PK PW PA PG PY PE PH PN PL PT PR QA RE RO RU RW KN LC VC WS SM ST "
    "SA SN SC SL SG SK SI SB SO ZA GS ES LK SH PM SD SR SJ SZ SE CH SY TW TJ TZ TH TG TK TO TT TN TR TM "
    "TC TV UG UA AE GB US UM UY UZ VU VE VN VG VI WF EH YE YU ZR ZM ZW UK";

} // namespace

bool EhEnderecoIP(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int v = partes[i].trimmed().toInt(&ok);
        if (!ok || v < 0 || v > 255 || (i == 0 && v > 239))
            return false;
    }
    return true;
}

bool DominioValido(const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    if (EhEnderecoIP(t))
        return true;
    const QStringList partes = t.split(QLatin1Char('.'));
    return partes.size() >= 2 && !partes.last().isEmpty()
           && QLatin1String(kDominiosTopo).contains(partes.last(), Qt::CaseInsensitive);
}

bool IsValidEmailAddress(const QString& AddressString)
{
    const QStringList partes = AddressString.split(QLatin1Char('@'));
    return partes.size() == 2 && DominioValido(partes[1]);
}

QString GetIPAddress(const QString& sHostName)
{
    const QString nome = sHostName.trimmed().isEmpty() ? GetIPHost() : sHostName.trimmed();
    QHostAddress literal;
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
    relogio.start();
    socket.connectToHost(alvo, porta);
    const bool respondeu = socket.waitForConnected(tempoLimiteMs);
    const qint64 ms = relogio.elapsed();
    socket.abort();
    if (!respondeu)
        return false;
    Address = alvo;
    RoundTripTime = QString::number(ms);
    DataSize = QStringLiteral("0 bytes");
    return true;
}

} // namespace zov::platform::mail
