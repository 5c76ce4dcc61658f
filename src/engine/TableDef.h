#pragma once

#include "engine/Colecao.h"
#include "engine/Field.h"
#include "engine/Index.h"

namespace zov::engine {

// A table definition. A new one is filled and then appended to Database::TableDefs(); one
// enumerated from a database passes Fields.Append and Indexes.Append on to the file.
class TableDef {
public:
    TableDef() = default;
    explicit TableDef(QString nome) : Name(std::move(nome)) {}

    QString Name;
    long Attributes = 0;
    Colecao<Field> Fields;
    Colecao<engine::Index> Indexes;

    Field CreateField(const QString& nome, int tipo, int tamanho = 0) const {
        return Field(nome, tipo, tamanho);
    }
    engine::Index CreateIndex(const QString& nome) const { return engine::Index(nome); }
};

} // namespace zov::engine
