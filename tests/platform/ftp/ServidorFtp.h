#pragma once

#include "apoio/Espera.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// A local FTP server (pyftpdlib) serving pasta to one user on 127.0.0.1, on a free port, for as
// long as the object lives.
class ServidorFtp {
public:
    struct Tls {
        QString certificado;
        QString chave;
    };

    // extras: further options of servidor_ftp.py ("--corta", "5": every fetched file 5 bytes short).
    ServidorFtp(const QString& pasta, const QString& usuario, const QString& senha, const Tls* tls = nullptr,
                const QStringList& extras = {});
    ~ServidorFtp();

    bool Ativo() const { return m_porta > 0; }
    // "127.0.0.1:port"
    QString Endereco() const { return QStringLiteral("127.0.0.1:%1").arg(m_porta); }
    // Ends the server at once (SIGKILL), as a crash or a cut network would.
    void Mata();
    // What the server has logged so far, once texto is in it (or after ms without it).
    QString Registro(const QString& texto, int ms = zov::teste::kGuardaMs);

private:
    QProcess m_processo;
    int m_porta = 0;
    QString m_registro;
};

// Writes a self-signed certificate for 127.0.0.1 and its key into pasta; false on failure.
bool CriaCertificado(const QString& pasta, ServidorFtp::Tls* tls);
