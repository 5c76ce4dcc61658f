/*
 * Decides which field types count as numeric, gives their ranges, and words the reasons for
 * refusing a value. No value is tested here: the caller compares and then asks for the matching
 * text. Only the out-of-range message reads the range table, so the limits it shows are those
 * LimitesNumericos returns.
 */
#include "core/schema/RegrasValores.h"

#include "engine/Field.h"
#include "engine/Tipos.h"

#include <QLocale>

#include <cmath>

namespace zov::core {

namespace {

// Whole digits up to the largest currency; beyond, in powers of ten ("1,7E+308"), so that the
// range of a double does not fill the message with hundreds of digits.
QString Numerico(double v) {
    // A fixed locale keeps the separators Brazilian whatever the station's settings: -32768 reads
    // "-32.768".
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return std::abs(v) < 1e15 ? brasil.toString(v, 'f', 0) : brasil.toString(v, 'g', 2);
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

// Both ends belong to the range. A type not listed falls to the double's range, text and dates
// included, so ask TipoNumerico first.
std::pair<double, double> LimitesNumericos(int tipo) {
    switch (tipo) {
    case engine::dbByte:
        return {0, 255};
    case engine::dbInteger:
        return {-32768, 32767};
    case engine::dbLong:
        return {-2147483648.0, 2147483647.0};
    case engine::dbCurrency:
        // Whole part of a 64-bit count of ten-thousandths: 9223372036854775807 / 10000 =
        // 922337203685477.5807, cut to its integer.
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

QString MotivoNaoData() {
    return QStringLiteral("não é uma data");
}

QString MotivoNaoInteiro() {
    return QStringLiteral("não é um número inteiro");
}

QString MotivoNaoLogico() {
    return QStringLiteral("não é um valor lógico (Sim ou Não)");
}

QString MotivoNaoTexto() {
    return QStringLiteral("não é um texto");
}

QString MotivoTextoComNulo() {
    return QStringLiteral("o texto tem um caractere nulo (NUL), que nenhum texto do sistema guarda");
}

QString MotivoNaoBinario() {
    return QStringLiteral("não é um dado binário (imagem)");
}

QString MotivoNumeroForaDoCampo(const engine::Field& campo) {
    const auto [menor, maior] = LimitesNumericos(campo.Type);
    // The three texts go in with one call, so a "%2" inside the field's name is not taken for a
    // placeholder.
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
