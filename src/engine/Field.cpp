/*
 * Passes reads and writes of a field's value on to the record set that owns it, by column number,
 * and turns an overflow raised on the way into the engine's own DbError naming the field. Without
 * an owner the two reads give an invalid QVariant, while setValue throws.
 */
#include "engine/Field.h"

#include "engine/DbError.h"
#include "engine/Recordset.h"

#include <stdexcept>

namespace zov::engine {

int tamanhoDoTipo(int tipo) {
    switch (tipo) {
    case dbBoolean:
    case dbByte:
        return 1;
    case dbInteger:
        return 2;
    case dbLong:
    case dbSingle:
        return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate:
        return 8;
    default:
        return 0;
    }
}

namespace {

// Translates std::overflow_error alone; a DbError thrown by the record set reaches the caller
// unchanged.
template <typename F>
auto SemEstouro(const QString& campo, F&& acao) {
    try {
        return acao();
    } catch (const std::overflow_error&) {
        estouroNumerico(campo);
    }
}

} // namespace

void estouroNumerico(const QString& campo) {
    throw DbError(Erro::EstouroNumerico, QStringLiteral("Estouro de campo numérico no campo '%1'.").arg(campo));
}

Field::Field(QString nome, int tipo, int tamanho) : Name(std::move(nome)), Type(tipo), Size(tamanho) {
    // The type's own size wins over the one given: dbLong with 10 ends as 4, dbText with 10 stays
    // 10.
    if (tamanhoDoTipo(tipo) > 0) Size = tamanhoDoTipo(tipo);
}

// Field::Value is defined beside Recordset::valor (Recordset.cpp), so that reading a value of the
// current row is one call.

void Field::setValue(const QVariant& valor) {
    if (!dono_)
        throw DbError(Erro::UpdateSemEdit,
                      QStringLiteral("O campo '%1' não pertence a um conjunto de registros.").arg(Name));
    SemEstouro(Name, [&] { dono_->define(coluna_, valor); });
}

QVariant Field::StoredValue() const {
    if (!dono_) return QVariant();
    return SemEstouro(Name, [&] { return dono_->armazenado(coluna_); });
}

QVariant Field::OriginalValue() const {
    if (!dono_) return QVariant();
    return SemEstouro(Name, [&] { return dono_->original(coluna_); });
}

} // namespace zov::engine
