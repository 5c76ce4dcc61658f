#pragma once

#include <QString>

#include <map>

namespace zov::rescomp {

// The source table of the resource texts: UTF-8, one entry per line, the number, a tab and the text.
// Empty lines and lines starting with "#" are skipped. In the text "\n" stands for a line break,
// "\t" for a tab and "\\" for a backslash; any other backslash sequence is an error.
class TabelaTextos {
public:
    // number -> text. Throws ErroRecurso (CompiladorRecursos.h) naming the line for a line without a
    // tab, a number that is not an integer, a repeated number or an unknown escape.
    static std::map<qint32, QString> Interpreta(const QString& conteudo);

    // Reads and interprets a file; throws ErroRecurso also when it cannot be read.
    static std::map<qint32, QString> Le(const QString& caminho);

private:
    static QString Desfaz(const QString& texto, int linha);
};

} // namespace zov::rescomp
