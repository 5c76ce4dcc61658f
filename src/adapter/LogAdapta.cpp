/*
 * Writes the run's errors as fixed-width lines through a file descriptor that stays open between
 * calls. The first Registra has Cria write the header and open the file, later ones only append,
 * and Fecha flushes and closes. Failures end up in m_falha, which keeps the first one and makes
 * later Registra calls return false without writing.
 */
#include "adapter/LogAdapta.h"

#include "core/base/Textos.h"
#include "engine/disco/GravaNoDisco.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "platform/arquivo/ArquivoAoLado.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace zov::adapter {

namespace {

// Header and rows both pass through here, so their columns line up: 6 + 27 + 27 + 7 puts the
// message after 67 characters.
QString Linha(const QString& reg, const QString& origem, const QString& destino, const QString& erro,
              const QString& mensagem) {
    const QString branco = QStringLiteral(" ");
    return core::AlinhaEsquerda(reg, 6, branco) + core::AlinhaEsquerda(origem, 27, branco) +
           core::AlinhaEsquerda(destino, 27, branco) + core::AlinhaEsquerda(erro, 7, branco) + mensagem +
           QStringLiteral("\r\n");
}

} // namespace

LogAdapta::LogAdapta(QString caminho, std::function<void()> aoCriar)
    : m_caminho(std::move(caminho)), m_aoCriar(std::move(aoCriar)) {}

LogAdapta::~LogAdapta() {
    if (m_fd >= 0) ::close(m_fd);
}

// Returns false so that callers can fail in one statement. An error number of 0 becomes EIO, so
// the text has a cause to name.
bool LogAdapta::Falhou(int erro) {
    if (m_falha.isEmpty())
        m_falha = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                      .arg(QDir::toNativeSeparators(m_caminho), engine::MotivoDoErrno(erro ? erro : EIO));
    return false;
}

bool LogAdapta::Cria() {
    if (m_aoCriar) m_aoCriar();
    m_criado = true;
    const QString cabecalho =
        QStringLiteral("ERROS ENCONTRADOS NA ADAPTAÇÃO DO BANCO DE DADOS em ") +
        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r\n\r\n") +
        Linha(QStringLiteral("REG"), QStringLiteral("ORIGEM"), QStringLiteral("DESTINO"), QStringLiteral("# ERRO"),
              QStringLiteral("MENSAGEM")) +
        QStringLiteral("\r\n");
    // The log of an earlier run is replaced only by a whole header of this one.
    if (const QString erro = platform::GravaArquivo(m_caminho, cabecalho.toUtf8()); !erro.isEmpty()) {
        if (m_falha.isEmpty()) m_falha = erro;
        return false;
    }
    // GravaArquivo has already written the header; O_APPEND makes the lines land after it instead
    // of overwriting it from the start.
    m_fd = ::open(QFile::encodeName(m_caminho).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return m_fd >= 0 || Falhou(errno);
}

bool LogAdapta::Registra(qint64 registro, const QString& origem, const QString& destino, int numero,
                         const QString& mensagem) {
    if (!m_falha.isEmpty()) return false;
    if (m_fd < 0 && !Cria()) return false;
    const QByteArray linha = Linha(QString::number(registro), origem, destino, QString::number(numero), mensagem).toUtf8();
    // write may take only part of the line: if 60 of 100 bytes go, the next turn sends the other
    // 40. An interrupted call is simply repeated.
    for (qsizetype feitos = 0; feitos < linha.size();) {
        const ssize_t n = ::write(m_fd, linha.constData() + feitos, size_t(linha.size() - feitos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Falhou(n < 0 ? errno : EIO);
        feitos += n;
    }
    return true;
}

// Meant as the last call: a Registra after a clean close would find no descriptor and have Cria
// replace the file. With no log open it just reports whether an earlier failure is kept.
bool LogAdapta::Fecha() {
    if (m_fd < 0) return m_falha.isEmpty();
    const int erro = engine::GravaNoDisco(m_fd, m_caminho);
    // Closed even when the flush failed, whose error is the one told; the -1 keeps the destructor
    // from closing the descriptor again.
    const int aoFechar = ::close(m_fd) == 0 ? 0 : errno;
    m_fd = -1;
    if (erro || aoFechar) return Falhou(erro ? erro : aoFechar);
    return m_falha.isEmpty();
}

} // namespace zov::adapter
