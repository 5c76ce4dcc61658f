#pragma once

#include <QString>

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
};

} // namespace zov::ftp
