#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zov::engine {
class Recordset;
}

namespace zov::core {

// The values of one record around its insert (state 2), change (3) or deletion (4), taken once
// before the write and once after it, and the values part of its audit line.
class RegistroAlteracao {
public:
    // Before the write: empties both sides; a change keeps the record's values as old, a deletion
    // as new (the record about to go). Null values stay empty.
    void Instantaneo(engine::Recordset& rs, int estado);

    // After the write: an insert or change takes the record as saved as new; then the values in
    // record-set order, the field at position 0 right after the head and every other written field
    // after one NBSP. Insert and deletion write every logged field; a change writes the fields of
    // `chave` (upper-case names; their value after the change) and every changed field as old,
    // " » ", new; long texts (memo) as 50-character windows around the first difference.
    // Nothing when a change altered no logged field.
    // Throws engine::DbError when a field cannot be read.
    std::optional<QString> Valores(engine::Recordset& rs, int estado, const QStringList& chave);

private:
    void Copia(engine::Recordset& rs, std::vector<QString>& destino) const;
    QString Valor(int campo, bool memo, bool alterado) const;

    std::vector<QString> m_antigos;
    std::vector<QString> m_novos;
};

} // namespace zov::core
