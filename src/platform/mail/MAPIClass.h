#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace zov::platform::mail {

// Hands one message to the desktop's own mail program through the standard desktop command
// (xdg-email): the program opens a new message with the recipients, subject, text and attachments
// filled in, and the user sends it from there. The outcome is Erro: empty when the message was
// handed over, else the error text.
class MAPIClass {
public:
    // Recipient types: 1 To, 2 Cc, 3 Bcc (any other value goes as To).
    struct Destinatario {
        int indice = 0;
        QString endereco;
        QString nome;
        int tipo = 1;
    };
    struct Anexo {
        int indice = 0;
        QString nome;
        QString caminho;
    };

    void Assunto(const QString& NovoAssunto) { m_assunto = NovoAssunto; }
    QString Assunto() const { return m_assunto; }
    void Mensagem(const QString& NovaMensagem) { m_mensagem = NovaMensagem; }
    QString Mensagem() const { return m_mensagem; }
    QString Erro() const { return m_erro; }

    void IncluiDestinatario(const QString& vgDestEMail, const QString& vgDestNome, int vgDestTipo);
    void LimpaDestinatarios() { m_destinatarios.clear(); }
    void IncluiAttach(const QString& vgArquivo);
    void LimpaAttachs() { m_anexos.clear(); }

    const QVector<Destinatario>& Destinatarios() const { return m_destinatarios; }
    const QVector<Anexo>& Anexos() const { return m_anexos; }

    // The texts put before the error number and before its description (the window sets them from
    // the resource file).
    void TextosErro(const QString& antesNumero, const QString& antesDescricao);
    // The desktop command (found on PATH) and how long it may take to hand the message over.
    void Programa(const QString& programa) { m_programa = programa; }
    void TempoLimiteMs(int ms) { m_tempoLimiteMs = ms; }

    // Sets Erro.
    void EnviaEMail();

    // The command's arguments for the current message (one argument per item, no shell involved).
    QStringList Argumentos() const;

private:
    void DefineErro(int numero, const QString& descricao);

    QString m_assunto, m_mensagem, m_erro;
    QVector<Destinatario> m_destinatarios;
    QVector<Anexo> m_anexos;
    QString m_antesNumero = QStringLiteral("Erro ao enviar pelo programa de correio: ");
    QString m_antesDescricao = QStringLiteral("Descrição: ");
    QString m_programa = QStringLiteral("xdg-email");
    int m_tempoLimiteMs = 60000;
};

} // namespace zov::platform::mail
