#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <stdexcept>

// The mail exchanger (MX) of a domain asked of the workstation's DNS server over UDP, with a query
// and an answer parser of our own. Every read of an answer is bounded by the datagram: a truncated
// or malicious answer is an error, never a crash or an endless loop.
namespace zov::platform::mail {

// A failure of the MX query; what() is the text shown as a status line.
class ErroMX : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RegistroMX {
    QString nome;
    int preferencia = 0;
};

// The workstation's DNS settings.
struct ConfiguracaoDns {
    QStringList servidores; // in the order found
    QString dominioLocal;   // dept.example.com
    QString dominioBase;    // the last two labels (example.com)
};

// Reads "nameserver", "domain" and "search" lines of a resolv.conf file; without a domain the host
// name of the first server (reverse look-up) gives it.
ConfiguracaoDns LeResolvConf(const QString& arquivo);

// The label form of a domain (without the closing zero); empty when a label is longer than 63
// characters or the name longer than 253.
QByteArray MontaNomeDNS(const QString& dominio);
// The whole query datagram (recursion desired, one question, type MX, class IN).
QByteArray MontaConsultaMX(const QString& dominio, quint16 identificador);

// What an answer holds: its answer count and the MX records sorted by preference (stable).
struct RespostaMX {
    int contagemRespostas = 0;
    QVector<RegistroMX> registros;
    QString MelhorHost() const { return registros.isEmpty() ? QString() : registros.first().nome; }
};
// Parses an answer datagram; throws ErroMX for anything malformed (short, a name or field beyond
// the end, a compression loop, a server error code other than "no such name").
RespostaMX LeRespostaMX(const QByteArray& resposta);

// Sorts by preference, keeping the order of equal preferences.
void OrdenaMX(QVector<RegistroMX>& registros);

class ConsultaMX {
public:
    // arquivoResolv: where the DNS servers and the local domain are read from.
    explicit ConsultaMX(QString arquivoResolv = QStringLiteral("/etc/resolv.conf"));

    void PortaDns(quint16 porta) { m_porta = porta; }
    void TempoLimiteMs(int ms) { m_tempoLimiteMs = ms; }

    // Fills the DNS state from the resolver settings.
    void GetDNSInfo();
    // The best mail exchanger of the domain (the local domain when empty), asking the parent domains
    // down to the base domain when a domain has none; empty when none is found. Throws ErroMX.
    QString MX_Query(const QString& ms_Domain);
    // The same, with its status lines; an error becomes one status line and an empty result.
    QString MXQuery(const QString& IPDomain, const std::function<void(const QString&)>& status);

    const ConfiguracaoDns& Configuracao() const { return m_dns; }
    const QVector<RegistroMX>& Registros() const { return m_registros; }

private:
    QByteArray Pergunta(const QString& dominio) const;

    QString m_arquivoResolv;
    quint16 m_porta = 53;
    int m_tempoLimiteMs = 5000;
    ConfiguracaoDns m_dns;
    QVector<RegistroMX> m_registros;
};

} // namespace zov::platform::mail
