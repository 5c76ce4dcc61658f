#pragma once

#include <QString>
#include <QStringList>

namespace zov::ftp {

// Where the utility connects and where it keeps what it fetches. The connection data comes from
// the program folder's ZOV.INI, section [Chaves] (the user and password are the backup server's
// shared account, kept out of the program's code).
struct ConfiguracaoFtp {
    QString servidor;    // "host" or "host:port"
    QString usuario;
    QString senha;
    QString servidorWeb; // shown in the caption once connected
    QString pastaLocal;  // fetched files go here (created when missing), ending in "/"
    // Settings file the connection's server and user are written to; empty for the user's own
    // settings of the program.
    QString arquivoPreferencias;
    // Extra certificate authorities (PEM) a TLS server is checked against; empty for the system's.
    QString autoridades;

    // Read from pastaPrograma's ZOV.INI; the fetched files go to the folder INSTALADOR of the
    // user's home. faltando receives the keys the file lacks.
    static ConfiguracaoFtp DoPrograma(const QString& pastaPrograma, QStringList* faltando = nullptr);
};

} // namespace zov::ftp
