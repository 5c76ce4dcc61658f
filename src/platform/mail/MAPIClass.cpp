/*
 * Collects the recipients and attachments of a message and passes them, with subject and text, to
 * a desktop mail command as program arguments. EnviaEMail checks the addresses, finds the command,
 * starts it and waits for it while the application's events keep running. A failure ends as one
 * text in m_erro, built by DefineErro; an empty m_erro afterwards means that no failure was seen.
 * Sending does not empty the lists, so the caller clears them before the next message.
 */
#include "platform/mail/MAPIClass.h"

#include "engine/motivo/MotivoDoSistema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace zov::platform::mail {

namespace {

constexpr int kSemPrograma = 1;
constexpr int kNaoIniciou = 2;
constexpr int kEnderecoRecusado = 3;

// What xdg-email's exit codes mean.
QString DescricaoSaida(int codigo)
{
    switch (codigo) {
    case 1: return QStringLiteral("o programa de correio recusou os argumentos.");
    case 2: return QStringLiteral("um dos arquivos anexos não existe.");
    case 3: return QStringLiteral("nenhum programa de correio está configurado nesta estação.");
    case 4: return QStringLiteral("o programa de correio não conseguiu abrir a mensagem.");
    case 5: return QStringLiteral("sem permissão para ler um dos arquivos anexos.");
    default: return QStringLiteral("o programa de correio terminou com o código %1.").arg(codigo);
    }
}

} // namespace

void MAPIClass::IncluiDestinatario(const QString& vgDestEMail, const QString& vgDestNome, int vgDestTipo)
{
    // The type is cut to 16 bits, so 65538 becomes 2 (Cc); indice is the position in the list at
    // the time of adding.
    m_destinatarios.append({int(m_destinatarios.size()), vgDestEMail, vgDestNome, int(qint16(vgDestTipo))});
}

void MAPIClass::IncluiAttach(const QString& vgArquivo)
{
    // Both separators count. For "/tmp/a.txt" barra is 4 and the name "a.txt"; without a separator
    // it is -1 and the whole path becomes the name.
    const int barra = int(std::max(vgArquivo.lastIndexOf(QLatin1Char('/')), vgArquivo.lastIndexOf(QLatin1Char('\\'))));
    m_anexos.append({int(m_anexos.size()), vgArquivo.mid(barra + 1), vgArquivo});
}

void MAPIClass::TextosErro(const QString& antesNumero, const QString& antesDescricao)
{
    m_antesNumero = antesNumero;
    m_antesDescricao = antesDescricao;
}

void MAPIClass::DefineErro(int numero, const QString& descricao)
{
    m_erro = m_antesNumero + QString::number(numero) + QStringLiteral("\r\n") + m_antesDescricao + descricao;
}

QStringList MAPIClass::Argumentos() const
{
    QStringList a{QStringLiteral("--utf8")};
    if (!m_assunto.isEmpty())
        a << QStringLiteral("--subject") << m_assunto;
    if (!m_mensagem.isEmpty())
        a << QStringLiteral("--body") << m_mensagem;
    for (const Destinatario& d : m_destinatarios) {
        if (d.tipo == 2)
            a << QStringLiteral("--cc") << d.endereco.trimmed();
        else if (d.tipo == 3)
            a << QStringLiteral("--bcc") << d.endereco.trimmed();
    }
    // A relative path is resolved against this process's working directory, so the command needs
    // no knowledge of it.
    for (const Anexo& x : m_anexos)
        a << QStringLiteral("--attach") << QFileInfo(x.caminho).absoluteFilePath();
    // The remaining recipients go last as bare arguments, with no option in front; this is why
    // EnviaEMail refuses an address that starts with a hyphen.
    for (const Destinatario& d : m_destinatarios)
        if (d.tipo != 2 && d.tipo != 3)
            a << d.endereco.trimmed();
    return a;
}

void MAPIClass::EnviaEMail()
{
    m_erro.clear();
    for (const Destinatario& d : std::as_const(m_destinatarios)) {
        // An address that looks like an option would be read as one by the command.
        if (d.endereco.trimmed().startsWith(QLatin1Char('-')) || d.endereco.trimmed().isEmpty()) {
            DefineErro(kEnderecoRecusado, QStringLiteral("endereço de e-mail inválido: \"%1\".").arg(d.endereco));
            return;
        }
    }
    const QString executavel = QStandardPaths::findExecutable(m_programa);
    if (executavel.isEmpty()) {
        DefineErro(kSemPrograma, QStringLiteral("nenhum programa de correio da área de trabalho foi encontrado "
                                                "(o comando %1 não está instalado). Use o envio direto.")
                                     .arg(m_programa));
        return;
    }
    auto processo = std::make_unique<QProcess>();
    processo->start(executavel, Argumentos());
    if (!processo->waitForStarted(10000)) {
        DefineErro(kNaoIniciou, QStringLiteral("o programa de correio %1 não pôde ser iniciado: %2.")
                                    .arg(executavel, engine::MotivoDoProcesso(*processo)));
        return;
    }
    QElapsedTimer relogio;
    relogio.start();
    // Slices of 20 ms let the application handle its events between waits.
    while (processo->state() != QProcess::NotRunning && relogio.elapsed() < m_tempoLimiteMs) {
        processo->waitForFinished(20);
        QCoreApplication::processEvents();
    }
    if (processo->state() != QProcess::NotRunning) {
        // A mail program that keeps the command running is left running: the message is open there.
        QProcess* solto = processo.release();
        // release() keeps the unique_ptr from destroying the running QProcess, which would kill
        // the command; the object deletes itself when the command ends.
        QObject::connect(solto, &QProcess::finished, solto, &QObject::deleteLater);
        return;
    }
    if (processo->exitStatus() != QProcess::NormalExit || processo->exitCode() != 0)
        DefineErro(processo->exitCode(), DescricaoSaida(processo->exitCode()));
}

} // namespace zov::platform::mail
