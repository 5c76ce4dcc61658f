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
    // The INI file the connection's server and user are written to (section [Settings]): the
    // user's own settings of the program, where the platform's settings keep them
    // (<XDG config folder>/Dorvex FTP Client/Dorvex FTP Client.conf); empty: none is written.
    QString arquivoPreferencias;
    // Extra certificate authorities (PEM) a TLS server is checked against; empty for the system's.
    QString autoridades;
    // What a fetched backup is held to before it replaces the local copy, as a restore holds it:
    // the database's name in the archive, the connect text with its password (ZOV.INI, section
    // [Chaves], "SenhaBancos") and its schema text (the program folder's "VEICULO.DEF").
    QString nomeBanco = QStringLiteral("VEICULO.MDB");
    QString conexaoBanco;
    QString esquema;

    // Read from pastaPrograma's ZOV.INI (the schema text beside it); the fetched files go to the
    // folder INSTALADOR of the user's home. faltando receives the keys the file lacks.
    static ConfiguracaoFtp DoPrograma(const QString& pastaPrograma, QStringList* faltando = nullptr);
};

} // namespace zov::ftp
