/*
 * Turns an SQL text with "?" marks and a list of values into one finished statement and opens a
 * record set on it. Values are matched to marks by position, left to right, and each is written
 * according to the type its QVariant holds.
 */
#pragma once

// TEMPORARY SHIM until the engine's bound parameters (Database::OpenRecordset(sql, valores)) land:
// each "?" outside literals and brackets gets its value written by the quoting helper. Goes with
// the merge of the engine's parameters.

#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "shell/entrada/ShimTextoSql.h"

#include <QDateTime>
#include <QVariantList>

#include <memory>

namespace zov::shell {

inline QString LiteralDe(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QStringLiteral("Null");
    // Tested before the switch, where no case names Decimal: it would fall to the default and be
    // quoted as text.
    if (v.metaType() == QMetaType::fromType<Decimal>()) return engine::LiteralNumero(v.value<Decimal>());
    switch (v.typeId()) {
    case QMetaType::QDate: return engine::LiteralData(v.toDate());
    case QMetaType::QDateTime: return engine::LiteralData(v.toDateTime().date());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toString();
    default: return engine::Aspas(v.toString());
    }
}

inline QString ComValores(const QString& sql, const QVariantList& valores) {
    QString r;
    int k = 0;
    QChar fecha;
    for (const QChar c : sql) {
        // Inside a literal or brackets, text is copied up to the closing character; a doubled
        // quote closes and reopens at once.
        if (!fecha.isNull()) {
            if (c == fecha) fecha = QChar();
        } else if (c == u'\'' || c == u'"') {
            fecha = c;
        } else if (c == u'[') {
            fecha = u']';
        } else if (c == u'#') {
            fecha = u'#';
        } else if (c == u'?' && k < valores.size()) {
            // With 7 and D'Água, "a = ? AND b = ?" becomes "a = 7 AND b = 'D''Água'"; the written
            // value is not scanned again.
            r += LiteralDe(valores[k++]);
            continue;
        }
        // A "?" met after the values run out is copied unchanged.
        r += c;
    }
    return r;
}

inline std::unique_ptr<engine::Recordset> AbreComParametros(engine::Database& banco, const QString& sql,
                                                            const QVariantList& valores,
                                                            int tipo = engine::dbOpenDynaset) {
    return banco.OpenRecordset(ComValores(sql, valores), tipo);
}

} // namespace zov::shell
