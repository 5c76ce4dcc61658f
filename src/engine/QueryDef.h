#pragma once

#include <QString>
#include <utility>

namespace zov::engine {

// A stored query: its SQL is kept as written (the system's dialect) and translated when run.
class QueryDef {
public:
    QueryDef() = default;
    QueryDef(QString nome, QString sql) : Name(std::move(nome)), SQL(std::move(sql)) {}

    QString Name;
    QString SQL;
};

} // namespace zov::engine
