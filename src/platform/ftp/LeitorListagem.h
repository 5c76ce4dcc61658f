#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace zov::platform {

// One entry read from a listing line.
struct EntradaListagem {
    std::uint32_t atributos = 0; // cDirList::Atributo bits
    QDateTime modificacao;       // local time; null when the line gives none
    QDateTime criacao;           // local time; null when the line gives none
    qint64 tamanho = 0;          // bytes
    QString nome;
};

// Reads the lines of a remote folder's listing: the machine-readable form (MLSD, RFC 3659) and,
// for servers without it, the "ls -l" form of LIST that Unix servers give. Names are UTF-8.
class LeitorListagem {
public:
    // One MLSD line ("type=file;size=6;modify=20261213164956; name"). Nothing for the entries of
    // the folder itself and its parent, and for lines that are not entries.
    static std::optional<EntradaListagem> LinhaMlsd(const QByteArray& linha);

    // One "ls -l" line ("-rw-r--r-- 1 dono grupo 6 Dec 13 16:49 nome"). A date without a year is
    // taken in the year that puts it no later than agora (local time). Nothing for "total n",
    // "." and "..".
    static std::optional<EntradaListagem> LinhaUnix(const QByteArray& linha, const QDateTime& agora);
};

} // namespace zov::platform
