#include "engine/Field.h"

#include "engine/DbError.h"
#include "engine/Recordset.h"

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

Field::Field(QString nome, int tipo, int tamanho) : Name(std::move(nome)), Type(tipo), Size(tamanho) {
    if (tamanhoDoTipo(tipo) > 0) Size = tamanhoDoTipo(tipo);
}

QVariant Field::Value() const {
    if (!dono_) return QVariant();
    return dono_->valor(coluna_);
}

void Field::setValue(const QVariant& valor) {
    if (!dono_)
        throw DbError(Erro::UpdateSemEdit,
                      QStringLiteral("O campo '%1' não pertence a um conjunto de registros.").arg(Name));
    dono_->define(coluna_, valor);
}

QVariant Field::OriginalValue() const {
    if (!dono_) return QVariant();
    return dono_->original(coluna_);
}

} // namespace zov::engine
