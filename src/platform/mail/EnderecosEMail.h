#pragma once

#include <QString>

// Syntax tests of e-mail addresses and host names, and the host routines of the mail client.
namespace zov::platform::mail {

// A local part written as a dot-atom (ASCII letters, digits and the signs RFC 5322 allows; no
// leading, trailing or doubled dot), exactly one "@" and a domain that DominioValido accepts.
bool IsValidEmailAddress(const QString& AddressString);
// A dotted IPv4 address, or a host name of at least two labels (letters, digits, inner hyphens;
// 63 characters a label) whose top-level label is alphabetic of two or more letters, or "xn--" form.
// Any such top-level domain is accepted: new ones (".info", ".tech", ".test") appear all the time.
bool DominioValido(const QString& texto);
// Four numeric pieces, none above 255, the first not above 239.
bool EhEnderecoIP(const QString& texto);

// The first IPv4 address of a host in dotted form (the local host when the name is empty); empty
// when the name does not resolve.
QString GetIPAddress(const QString& sHostName);
// The local host name.
QString GetIPHost();

// Host test in place of an ICMP echo (raw sockets need root): the host is resolved and a TCP
// connection to porta is opened and closed within the time-out. Address receives the dotted
// address, RoundTripTime the milliseconds the connection took, DataSize "0 bytes"; DataMatch is
// left as it was.
bool Ping(QString& Address, QString& RoundTripTime, QString& DataSize, bool& DataMatch, quint16 porta = 25,
          int tempoLimiteMs = 2000);

} // namespace zov::platform::mail
