#include "core/schema/RegrasValores.h"

#include "engine/Field.h"
#include "engine/Tipos.h"

#include <QLocale>

namespace zov::core {

namespace {

QString Numerico(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 0);
}

} // namespace

bool TipoNumerico(int tipo) {
    switch (tipo) {
    case engine::dbByte:
    case engine::dbInteger:
    case engine::dbLong:
    case engine::dbCurrency:
    case engine::dbSingle:
    case engine::dbDouble:
        return true;
    default:
        return false;
    }
}

std::pair<double, double> LimitesNumericos(int tipo) {
    switch (tipo) {
    case engine::dbByte:
        return {0, 255};
    case engine::dbInteger:
        return {-32768, 32767};
    case engine::dbLong:
        return {-2147483648.0, 2147483647.0};
    case engine::dbCurrency:
        return {-922337203685477.0, 922337203685477.0};
    case engine::dbSingle:
        return {-3.4e38, 3.4e38};
    default:
        return {-1.7e308, 1.7e308};
    }
}

QString MotivoNaoNumero() {
    return QStringLiteral("não é um número");
}

QString MotivoNumeroForaDoCampo(const engine::Field& campo) {
    const auto [menor, maior] = LimitesNumericos(campo.Type);
    return QStringLiteral("o número não cabe no campo %1 da tabela (de %2 a %3)")
        .arg(campo.Name, Numerico(menor), Numerico(maior));
}

QString MotivoTextoLongo(qsizetype caracteres, const engine::Field& campo) {
    return QStringLiteral("o texto tem %1 caracteres e o campo %2 da tabela guarda até %3")
        .arg(caracteres)
        .arg(campo.Name)
        .arg(campo.Size);
}

QString MotivoChaveEmBranco(const QString& campo, const QString& tabela) {
    return QStringLiteral("o campo %1 é a chave da tabela %2 e não pode ficar em branco").arg(campo, tabela);
}

} // namespace zov::core
