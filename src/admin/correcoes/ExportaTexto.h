#pragma once

#include "admin/correcoes/Correcoes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zov::engine {
class Database;
}

namespace zov::admin {

// The fixed-width text export of the main registries and postings: sixteen files, one line per
// row, fields separated by one blank, Windows-1252, lines ended by CR LF. Every field stays in its
// column: a line break inside a text is written as a blank, a character beyond the basic plane as
// the one "?" the code page writes (one position), a CPF, CNPJ or postal code as the digits of
// what is stored in its width.

// The file names, in the order they are written.
QStringList ArquivosTexto();

// The forms of the fields (public for the tests).
QString SemAcentos(const QString& texto);      // accents out, points, double quotes and single dashes dropped
QString DuasDecimais(const QVariant& valor);    // "1234.50"
QString NumeroSimples(const QVariant& valor);   // a number as the station writes it ("12,5"), no thousands, no exponent
QString DataTexto(const QVariant& valor);       // "yyyy-mm-dd"; ten blanks when there is no date

// Writes the sixteen files into pasta (created when missing) from the main database. A table
// without rows writes no file and deletes the one an earlier export left. All or nothing: the
// files are first written beside their final names and take them only once every one is written,
// all of them or none, so a cancel or a failure (while writing or while replacing) leaves the
// folder as it was (DbError 3059 for a cancel, ErroDoArquivo for a folder or a file that cannot
// be written, a device or a pipe under a file's name included, 3349 naming the table, row and
// field of a number or code wider than its field, which is never cut; 3421 naming them for a text
// kept in a number's field). A file's name that is a symbolic link stays one: the file it points
// to is replaced. Writes one audit line. Returns the number of lines per file.
QList<int> GeraArquivosTexto(engine::Database& bd, const QString& pasta, const Progresso& progresso);

} // namespace zov::admin
