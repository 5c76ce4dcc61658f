/*
 * Rewrites stored values in the forms the export columns take. The converters of stored values
 * test for a missing one first, because an invalid QVariant read as text would become an empty
 * string, which counts as a value. Amounts pass through ValorDecimal before they are written or
 * rounded. DataDigitada goes the other way, from typed text to a QDate.
 */
#include "audit_export/arquivos/ConversoesTCE.h"

#include "audit_export/arquivos/ConsultasTCE.h"
#include "audit_export/arquivos/Normalizacao.h"

#include "core/base/Textos.h"
#include "engine/Decimal.h"

#include <QDate>
#include <QDateTime>

namespace zov::audit_export {
namespace {

QDate ComoData(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Only the first ten characters count: "2024-03-15 08:30:00" gives 15 March 2024, while
    // "15/03/2024" gives an invalid date, which DataTCE turns into no value.
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QVariant DataTCE(const QVariant& data) {
    if (SemValor(data))
        return {};
    const QDate d = ComoData(data);
    if (!d.isValid())
        return {};
    return QStringLiteral("%1%2%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

QVariant DigitosTCE(const QVariant& documento) {
    if (SemValor(documento))
        return {};
    QString digitos;
    for (const QChar c : documento.toString())
        if (c >= u'0' && c <= u'9')
            digitos.append(c);
    // Text without a digit gives an empty string here, not a missing value.
    return digitos;
}

QVariant CodigoTCE(const QVariant& escolha) {
    if (SemValor(escolha))
        return {};
    return escolha.toString().left(1);
}

QVariant LimpoTCE(const QVariant& texto, int largura) {
    if (SemValor(texto))
        return {};
    const QString limpo = TiraAcentos(texto.toString());
    // The cut follows the cleaning, so the width counts characters of the cleaned text.
    return largura > 0 ? limpo.left(largura) : limpo;
}

QVariant AcolchoadoTCE(const QVariant& texto) {
    if (SemValor(texto))
        return {};
    return core::AlinhaDireita(texto.toString(), 20, QStringLiteral("0"));
}

QVariant DinheiroTCE(const QVariant& valor) {
    if (SemValor(valor))
        return {};
    return TIRA(TextoDoValor(ValorDecimal(valor), 2));
}

QVariant QuantidadeTCE(const QVariant& valor) {
    if (SemValor(valor))
        return {};
    return TIRA2(TextoDoValor(ValorDecimal(valor), 3));
}

QVariant InteiroTCE(const QVariant& valor) {
    if (SemValor(valor))
        return {};
    return static_cast<qlonglong>(ValorDecimal(valor).toInteger());
}

QVariant DataDigitada(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace zov::audit_export
