#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real SMTP server (aiosmtpd) on 127.0.0.1, started for one test and stopped with it.
class ServidorSmtp {
public:
    // extras: --usuario U --senha S, --cert C --chave K, --auth-sem-tls.
    explicit ServidorSmtp(const QStringList& extras = {});
    ~ServidorSmtp();

    int Porta() const { return m_porta; }
    QString Pasta() const { return m_pasta.path(); }
    // What the n-th accepted message holds, as Python's email package reads it.
    QJsonObject Mensagem(int n) const;
    // The envelope of the n-th message (de, para, usuario, tls).
    QJsonObject Envelope(int n) const;
    int Quantas() const;

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
    int m_porta = 0;
};

// A test certificate for 127.0.0.1, made by openssl in its own folder.
struct CertificadoTeste {
    CertificadoTeste();
    QTemporaryDir pasta;
    QString cert, chave;
};

QString Python();

// The test program's application object (event loops need one), made on first use.
void GaranteAplicacao();
