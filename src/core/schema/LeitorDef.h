#pragma once

// Reader of the schema language: one construct per line, "{" opens the schema, TABELA, RELACAO and
// QUERY blocks follow, "}" at the outer level ends it.

#include "core/schema/EsquemaDef.h"

#include <QString>
#include <QStringList>

namespace zov::core {

// A syntax fault, or a definition the database engine would refuse when the object is appended
// (duplicate name, text of size 0, index or relation naming a missing field or table, ...).
struct FalhaDef {
    int linha = 0;  // number of the last physical line read, comments and blank lines counted; 0 if none
    QString motivo; // Portuguese, for the user
};

// Hands out the significant lines of a schema text: each trimmed of blanks at both ends, empty
// lines and lines starting with "'" skipped but counted.
class LinhasDef {
public:
    explicit LinhasDef(const QString& texto);

    // The next significant line; false at the end of the text.
    bool LeLinhaDef(QString& linha);
    // Physical lines read so far (gLinhaDef).
    int linhaDef() const { return m_linhaDef; }

private:
    QStringList m_linhas;
    int m_linhaDef = 0;
};

// A field's type as the schema text writes it ("LONGO", "CONTADOR", "TEXTO 40", ...): the type
// words the reader takes, read backwards. Empty for a type the schema text has no word for.
QString PalavraDoTipo(TipoCampo tipo, int tamanho, int atributos);

class LeitorDef {
public:
    // Reads a whole schema text. True: `esquema` holds every table, index, relation and stored query
    // in the order of the text. False: `falha` says where and why; `esquema` is left empty, never
    // half-read.
    static bool Le(const QString& texto, Esquema& esquema, FalhaDef& falha);

    // The same for a file, read as UTF-8. A file that cannot be opened fails with line 0.
    static bool LeArquivo(const QString& caminho, Esquema& esquema, FalhaDef& falha);
};

} // namespace zov::core
