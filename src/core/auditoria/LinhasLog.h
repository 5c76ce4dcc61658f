#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zov::engine {
class Database;
class Field;
} // namespace zov::engine

namespace zov::core::linhaslog {

// The plain lines of the audit log, before scrambling.

inline constexpr QChar kNbsp(0x00A0);
// Between the old and the new value of a changed field: a blank, "»" and a blank.
inline const QString kMarcaAlteracao = QStringLiteral(" \u00BB ");
inline const QString kReticencias = QStringLiteral("...");
inline constexpr int kLarguraMemo = 50; // characters of a long text written per value

// "2026/12/13 14:05": the moment of a line.
QString DataHora(const QDateTime& momento);

// The header of a new log: "Aplicação = " and the application's name; one line per table of `db`
// that is neither a system nor a hidden object and whose name holds no "~" ("*", the name, NBSP,
// the captions of its logged fields, ";" before each caption but that of the field at position 0),
// in the order of the engine's table list; then "*", resource text 1140, NBSP, resource text 1141.
// Throws engine::DbError when the tables cannot be read.
QStringList Cabecalho(engine::Database& db, const QString& nomeAplicacao);

// An application event: the moment, NBSP, resource text 1140, NBSP, the user, NBSP, "[A]", NBSP, texto.
QString LinhaEvento(const QDateTime& momento, const QString& usuario, const QString& texto);

// The head of a record line, up to and including the NBSP before the values:
// the moment, NBSP, the table, NBSP, the user, NBSP, "[", codigo, "]", NBSP.
QString CabecaRegistro(const QDateTime& momento, const QString& tabela, const QString& usuario, QChar codigo);

// Fields that are logged: every field but long binaries and names holding "~".
bool CampoRegistrado(const engine::Field& campo);

// A field's content as the workstation shows it: Null empty, numbers with gSepDecimal, dates
// dd/mm/yyyy (with hh:mm:ss when they carry a time; a time alone as hh:mm:ss), yes/no as
// "Verdadeiro"/"Falso", money without trailing zeros.
QString TextoDoCampo(const QVariant& valor);

} // namespace zov::core::linhaslog
