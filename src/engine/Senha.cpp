/*
 * Turns a password into a salted text that can be kept, and checks a typed one by repeating the
 * digest with the salt read back from that text.
 */
#include "engine/Senha.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace zov::engine::Senha {

namespace {

constexpr int kRodadas = 20000;

// Each round hashes the previous digest with the salt appended, so changing the order or kRodadas
// makes passwords already kept stop matching.
QByteArray resumo(const QByteArray& sal, const QString& senha) {
    QByteArray h = sal + senha.toUtf8();
    for (int i = 0; i < kRodadas; ++i)
        h = QCryptographicHash::hash(h + sal, QCryptographicHash::Sha256);
    return h;
}

} // namespace

QString protege(const QString& senha) {
    if (senha.isEmpty()) return {};
    QByteArray sal(16, '\0');
    // Four 32-bit words fill the 16 bytes exactly, so both sizes must change together.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), 4);
    return QString::fromLatin1(sal.toHex() + ':' + resumo(sal, senha).toHex());
}

bool confere(const QString& guardada, const QString& senha) {
    if (guardada.isEmpty()) return true;
    const QStringList partes = guardada.split(u':');
    if (partes.size() != 2) return false;
    const QByteArray sal = QByteArray::fromHex(partes[0].toLatin1());
    return resumo(sal, senha).toHex() == partes[1].toLatin1();
}

QString daConexao(const QString& connect) {
    for (const QString& parte : connect.split(u';')) {
        const QString p = parte.trimmed();
        if (p.startsWith(QStringLiteral("PWD="), Qt::CaseInsensitive)) return p.mid(4);
    }
    return {};
}

} // namespace zov::engine::Senha
