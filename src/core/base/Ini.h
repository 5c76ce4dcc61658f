#pragma once

#include <QList>
#include <QString>

#include <utility>

// INI files, read and written by these rules: section and key names ignore case, values are trimmed
// and lose one pair of surrounding quotes (" or ') on reading, the first section of a name counts. Files are UTF-8 (a leading byte-order mark is kept) and keep their line
// ending (CR LF or LF).
namespace zov::core {

// The value of chave in secao of arquivo, at most 199 characters; the empty text when the file, the
// section or the key is missing.
QString LeIni(const QString& secao, const QString& chave, const QString& arquivo);

// The value read as an integer (blanks, an optional sign and the leading digits; no digits give 0),
// or padrao when the key is missing or empty; returned as text.
QString LeIniNumero(const QString& secao, const QString& chave, int padrao, const QString& arquivo);

// Writes chave=valor into secao of arquivo: replaces the key's line in place, or adds the key at the
// end of its section, or adds the section at the end of the file; every other line and comment stays
// as it was. Creates the file, not its folder. Line breaks in the value become blanks, so a value
// never adds lines of its own. A section or key name that would not read back as itself (empty or
// blank, or holding "=", ";", "[", "]" or a line break, which would end the name, start a comment
// or a section) is refused: nothing is written and the result is false.
// Safe when several processes or stations write the same file at once: the write holds a lock file
// beside it (arquivo + ".lock") and replaces the file atomically, so readers see the old or the new
// file whole. Returns false, writing nothing, when the lock is not had (another station holds it
// past 15 s, or its file cannot be made) or the file cannot be written or a name is refused; callers
// that follow the profile functions ignore it. The cause of a failed lock or write is logged, and
// given in motivo (the end of a sentence: "não há espaço livre no disco") when it is asked for.
bool GravaIni(const QString& secao, const QString& chave, const QString& valor, const QString& arquivo,
              QString* motivo = nullptr);

// Writes every (key, value) of chaves into secao of arquivo as GravaIni writes one, in one
// replacement of the file: all of them or none. False, writing nothing, on the same failures.
bool GravaChavesIni(const QString& secao, const QList<std::pair<QString, QString>>& chaves, const QString& arquivo,
                    QString* motivo = nullptr);

// Removes chave from secao of arquivo (under the same lock as GravaIni, its failures told the same
// way); true when the key is gone (also when it was never there).
bool ApagaIni(const QString& secao, const QString& chave, const QString& arquivo, QString* motivo = nullptr);

// Removes the section secao of arquivo, its header and all its keys and comments (every section of
// that name, so that reading finds none), under the same lock as GravaIni; every other line stays.
// True when no such section is left (also when there was none, or no file); false, the file as it
// was, when the lock is not had or the file cannot be written.
bool ApagaSecaoIni(const QString& secao, const QString& arquivo);

} // namespace zov::core
