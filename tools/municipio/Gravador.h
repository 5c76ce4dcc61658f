#pragma once

#include <QStringList>
#include <QVariantList>

#include <initializer_list>
#include <memory>
#include <vector>

namespace zov::engine {
class Database;
class Field;
class Recordset;
} // namespace zov::engine

namespace zov::municipio {

// Appends rows to one table through a table-type record set of the engine layer, the fields named
// once and the values given in that order. The caller's unit of work groups the rows.
class Gravador {
public:
    Gravador(engine::Database& db, const QString& tabela, const QStringList& campos);
    ~Gravador();
    Gravador(const Gravador&) = delete;
    Gravador& operator=(const Gravador&) = delete;

    // One row; an invalid QVariant leaves the field Null. Throws the engine's DbError.
    void grava(const QVariantList& valores);
    int linhas() const { return m_linhas; }

private:
    std::unique_ptr<engine::Recordset> m_rs;
    std::vector<engine::Field*> m_campos;
    int m_linhas = 0;
};

// Field names written as plain literals.
QStringList Campos(std::initializer_list<const char*> nomes);

} // namespace zov::municipio
