#pragma once

#include "admin/backup/EntidadeBackup.h"

#include <QString>

#include <optional>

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
    // acronym and working year), and the one of `local`, the entity of the backup it would replace
    // (same municipality, same CNPJ when both have one; EntidadeDaCopia), when that copy holds a
    // database that reads. Empty, or why not (Portuguese).
    static QString ConfereEntidade(const QString& nome, const QString& banco, const QString& conexao,
                                   const std::optional<admin::EntidadeBackup>& local);

    // The check of `recebida`, the entity of a backup fetched under `nome`, against what its name
    // states and the entity of the local copy it would replace (`local`, read with
    // EntidadeDaCopia; none when there is no copy that reads): the refusal of ConfereEntidade, or
    // empty. Asked while the fetched backup is unpacked, as soon as its entity is read.
    static QString RecusaEntidade(const QString& nome, const admin::EntidadeBackup& recebida,
                                  const std::optional<admin::EntidadeBackup>& local);
    // The entity of the backup `copiaLocal`, unpacked into `trabalho` (and removed); none when it
    // holds no database that reads.
    static std::optional<admin::EntidadeBackup> EntidadeDaCopia(const QString& copiaLocal, const QString& nomeBanco,
                                                                const QString& conexao, const admin::PastaTrabalho& trabalho);
};

} // namespace zov::ftp
