#pragma once

#include "engine/Colecao.h"
#include "engine/Field.h"

namespace zov::engine {

// A relation: Table is the primary (referenced) table, ForeignTable the referencing one; each
// field of Fields names a field of Table and, in ForeignName, its match in ForeignTable.
// Attributes sum the dbRelation... flags.
class Relation {
public:
    Relation() = default;
    Relation(QString nome, QString tabela, QString estrangeira, long atributos = 0)
        : Name(std::move(nome)), Table(std::move(tabela)), ForeignTable(std::move(estrangeira)),
          Attributes(atributos) {}

    QString Name;
    QString Table;
    QString ForeignTable;
    long Attributes = 0;
    Colecao<Field> Fields;

    Field CreateField(const QString& nome) const { return Field(nome, dbText); }
};

} // namespace zov::engine
