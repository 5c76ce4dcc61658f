#include "adapter/LogAdapta.h"

#include "core/base/Textos.h"

#include <QDate>

namespace zov::adapter {

namespace {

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

bool LogAdapta::Cria() {
    if (m_aoCriar) m_aoCriar();
    m_arquivo.setFileName(m_caminho);
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    m_criado = true;
    const QString cabecalho =
        QStringLiteral("ERROS ENCONTRADOS NA ADAPTAÇÃO DO BANCO DE DADOS em ") +
        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r\n\r\n") +
        Linha(QStringLiteral("REG"), QStringLiteral("ORIGEM"), QStringLiteral("DESTINO"), QStringLiteral("# ERRO"),
              QStringLiteral("MENSAGEM")) +
        QStringLiteral("\r\n");
    return m_arquivo.write(cabecalho.toUtf8()) >= 0;
}

bool LogAdapta::Registra(qint64 registro, const QString& origem, const QString& destino, int numero,
                         const QString& mensagem) {
    if (!m_arquivo.isOpen() && !Cria()) return false;
    const QString linha = Linha(QString::number(registro), origem, destino, QString::number(numero), mensagem);
    const bool ok = m_arquivo.write(linha.toUtf8()) >= 0;
    m_arquivo.flush();
    return ok;
}

} // namespace zov::adapter
