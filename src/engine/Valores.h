#pragma once

#include <QDateTime>

#include "engine/Linhas.h"

#include <QString>
#include <QVariant>

namespace zov::engine {

// Conversion between the values code sees (QVariant of bool, int, Decimal, float, double,
// QDateTime, QString, QByteArray; Null = invalid) and the values stored in SQLite for each of
// the engine's field types: yes/no as -1/0, currency as REAL rounded to 4 places, dates as
// ISO-8601 text ("YYYY-MM-DD" at midnight, else "YYYY-MM-DD HH:MM:SS").
namespace Valores {

// The stored form of `valor` for a field of type `tipo` (0 = unknown: kept as it is).
// Throws DbError 3421 when the value cannot become that type.
QVariant paraArmazenar(const QVariant& valor, int tipo);
// The value of a stored QVariant (as paraArmazenar gives), as type `tipo`.
QVariant deArmazenado(const QVariant& armazenado, int tipo);
// The same as deArmazenado, straight from a value kept by a dynaset (no stored QVariant made).
QVariant deCelula(const Linhas::Celula& celula, int tipo);
// Value of a field's DefaultValue expression when it is a constant or Date()/Now()/Time(),
// else Null.
QVariant valorPadrao(const QString& expressao, int tipo);
// SQL text of a DefaultValue expression usable in a column's DEFAULT clause, or empty.
QString padraoSql(const QString& expressao, int tipo);

} // namespace Valores

// The moment the layer's Date(), Now() and Time() and a field's default "Date()"/"Now()" read: the
// machine's clock, unless a test fixed it (costuras::Agora), so that what a test reads never
// depends on when it runs.
QDateTime Agora();

} // namespace zov::engine
