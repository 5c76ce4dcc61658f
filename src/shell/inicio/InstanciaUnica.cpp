#include "shell/inicio/InstanciaUnica.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace zov::shell {

namespace {

const QByteArray kPedido = "MOSTRA\n";
const QByteArray kResposta = "OK\n";

} // namespace

InstanciaUnica::InstanciaUnica(const QString& pasta) {
    const QString dir =
        pasta.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : pasta;
    m_arquivo = QDir(dir).filePath(QStringLiteral("ZOV.lock"));
}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::Soquete() const {
    return QFileInfo(m_arquivo).absoluteDir().filePath(QStringLiteral("ZOV.sock"));
}

bool InstanciaUnica::Adquire() {
    if (m_trava && m_trava->isLocked()) return true;
    QDir().mkpath(QFileInfo(m_arquivo).absolutePath());
    m_trava = std::make_unique<QLockFile>(m_arquivo);
    // Only the holder's death frees the lock: a live instance may run for days.
    m_trava->setStaleLockTime(0);
    if (!m_trava->tryLock(0)) return false;
    Escuta();
    return true;
}

void InstanciaUnica::Escuta() {
    // Holding the lock, this process owns the socket's name: one left by a dead holder goes.
    QLocalServer::removeServer(Soquete());
    m_servidor = std::make_unique<QLocalServer>();
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_servidor.get(), &QLocalServer::newConnection, m_servidor.get(), [this] {
        while (QLocalSocket* conexao = m_servidor->nextPendingConnection()) {
            QObject::connect(conexao, &QLocalSocket::disconnected, conexao, &QObject::deleteLater);
            QObject::connect(conexao, &QLocalSocket::readyRead, conexao, [this, conexao] {
                if (!conexao->canReadLine()) return;
                if (conexao->readLine() != kPedido) return conexao->disconnectFromServer();
                conexao->write(kResposta);
                conexao->flush();
                if (aoSerChamada) aoSerChamada();
            });
        }
    });
    // Without the socket a later start still ends; it just cannot bring this one forward.
    m_servidor->listen(Soquete());
}

bool InstanciaUnica::Chama(int esperaMs) const {
    QLocalSocket conexao;
    conexao.connectToServer(Soquete());
    if (!conexao.waitForConnected(esperaMs)) return false;
    conexao.write(kPedido);
    if (!conexao.waitForBytesWritten(esperaMs)) return false;
    while (!conexao.canReadLine()) {
        if (!conexao.waitForReadyRead(esperaMs)) return false;
    }
    return conexao.readLine() == kResposta;
}

} // namespace zov::shell
