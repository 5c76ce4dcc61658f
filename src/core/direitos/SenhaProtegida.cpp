#include "core/direitos/SenhaProtegida.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace zov::core {

namespace {

const QString kPrefixo = QStringLiteral("pbkdf2-sha256");
constexpr int kMaximoIteracoes = 100000000; // refuses absurd counts from a damaged field

// PBKDF2 (RFC 8018) with HMAC-SHA256.
QByteArray Deriva(const QByteArray& senha, const QByteArray& sal, int iteracoes, int bytes) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, senha);
    QByteArray chave;
    for (quint32 bloco = 1; chave.size() < bytes; ++bloco) {
        QByteArray indice(4, Qt::Uninitialized);
        indice[0] = char(bloco >> 24);
        indice[1] = char(bloco >> 16);
        indice[2] = char(bloco >> 8);
        indice[3] = char(bloco);
        mac.reset();
        mac.addData(sal);
        mac.addData(indice);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iteracoes; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        chave += t;
    }
    return chave.left(bytes);
}

bool IguaisTempoConstante(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diferenca |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferenca == 0;
}

} // namespace

QString SenhaProtegida::Gera(const QString& senha, int iteracoes) {
    iteracoes = std::max(iteracoes, 1);
    QByteArray sal(kBytesSal, Qt::Uninitialized);
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    const QByteArray chave = Deriva(senha.toUtf8(), sal, iteracoes, kBytesChave);
    return QStringList{kPrefixo, QString::number(iteracoes), QString::fromLatin1(sal.toBase64()),
                       QString::fromLatin1(chave.toBase64())}
        .join(u'$');
}

bool SenhaProtegida::EhProtegida(const QString& guardada) {
    return guardada.startsWith(kPrefixo + u'$') && guardada.count(u'$') == 3;
}

bool SenhaProtegida::Confere(const QString& senha, const QString& guardada) {
    if (!EhProtegida(guardada)) return false;
    const QStringList partes = guardada.split(u'$');
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    if (!ok || iteracoes < 1 || iteracoes > kMaximoIteracoes) return false;
    const auto sal =
        QByteArray::fromBase64Encoding(partes[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto chave =
        QByteArray::fromBase64Encoding(partes[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sal || !chave || sal.decoded.isEmpty() || chave.decoded.isEmpty()) return false;
    return IguaisTempoConstante(Deriva(senha.toUtf8(), sal.decoded, iteracoes, int(chave.decoded.size())),
                                chave.decoded);
}

} // namespace zov::core
