#pragma once

#include "engine/DbError.h"
#include "engine/dialect/Dialeto.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zov::engine::dialect::teste {

// A small database in a temporary folder, with the dialect registered and a few tables of a
// fleet, stored as the engine stores them (text COLLATE PTBR, ISO dates, yes/no as -1/0).
class BaseDialeto {
public:
    BaseDialeto();
    ~BaseDialeto();

    // Runs SQLite SQL as it stands; fails the test on error.
    void executaDireto(const char* sql);
    // Translates and runs a statement; rows as "a|b;c|d" (Null shown as "Nulo", REAL as %g).
    QString consulta(const QString& sqlDoDialeto);
    // Runs SQLite SQL and gives its rows like consulta().
    QString consultaDireta(const QString& sql);
    // Translates and runs a statement that returns no rows.
    void executa(const QString& sqlDoDialeto);

    sqlite3* db() const { return db_; }

private:
    QTemporaryDir pasta_;
    sqlite3* db_ = nullptr;
};

} // namespace zov::engine::dialect::teste
