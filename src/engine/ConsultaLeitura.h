#pragma once

#include <QStringList>

namespace zov::engine {

class Database;

// The check every statement that a user wrote or put together must pass before it runs where
// only reading is allowed (the query builder's test run, the saved-query grid): it must be one
// SELECT of the system's dialect that reads tables and changes nothing, neither data nor the
// connection (no ATTACH, no PRAGMA, no second statement, no transaction command).
// Returns every table the statement reads, subqueries and joins included, as the database names
// them. Throws DbError: the dialect's own errors for a text it cannot translate, and
// Erro::NaoAtualizavel with a message for the user when the statement is no plain reading.
// Every statement that does not begin with SELECT, and a make-table SELECT ... INTO, gets that
// same message, whether or not the dialect could translate it.
QStringList TabelasDaLeitura(Database& db, const QString& sql);

// The message of the refusal of a statement that is no plain reading.
QString TextoSoLeitura();

} // namespace zov::engine
