#pragma once

#include <QString>

namespace zov::admin {
class PastaTrabalho;
}

namespace zov::ftp {

// What the utility knows of a backup archive: a zip file (named ".dll" or ".zip") that must travel
// byte for byte and be whole before it replaces anything.
class ArquivoDeBackup {
public:
    // True for a name ending in ".dll" or ".zip" (any case), or, when caminhoLocal is given, for a
    // file that begins with a zip archive's signature.
    static bool EhBackup(const QString& nome, const QString& caminhoLocal = QString());
    // Reads every entry of the archive at caminho to its end (so that each entry's checksum is
    // checked). Empty when the archive is whole; otherwise why it is not, in Portuguese.
    static QString Testa(const QString& caminho);

    // Whether a name of the server's listing is a file's own name, to be written in the local folder
    // under it: no folder part ("/", "\\") and no "..", which would put it elsewhere.
    static bool NomeSimples(const QString& nome);

    // Whether the database `banco`, unpacked from a fetched backup named `nome`, belongs where it
    // is written: the entity inside must be the one a name of the backups' form states (municipality,
    // acronym and working year), and the one of `copiaLocal`, the backup it would replace (same
    // municipality, same CNPJ when both have one), when that copy holds a database that reads. The
    // copy's database is unpacked into `trabalho` for the comparison. Empty, or why not (Portuguese).
    static QString ConfereEntidade(const QString& nome, const QString& banco, const QString& copiaLocal,
                                   const QString& nomeBanco, const QString& conexao, const admin::PastaTrabalho& trabalho);
};

} // namespace zov::ftp
