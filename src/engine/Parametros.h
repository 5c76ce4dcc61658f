#pragma once

#include <QVariantList>

namespace zov::engine {

// Values for the `?` marks of a statement or criteria, in the order the marks stand in the text:
// QString, int/qint64, double, bool, QDate, QDateTime, zov::Decimal (QVariant::fromValue), an
// invalid QVariant for Null. They reach SQLite bound, never as SQL text.
using Parametros = QVariantList;

} // namespace zov::engine
