#pragma once

#include <QString>

#include <memory>

namespace zov::engine {

class Conexao;
class Database;

// Where a reading thread opens a connection of its own to a database's file: read-only, with the
// engine's busy timeout, the dialect's functions and collation, as every connection of the layer
// (Conexao). Taken from the database in the thread that owns it; the connection is opened, used
// and closed on the reading thread alone, so no connection of the layer serves two threads.
struct ConexaoSeparada {
    QString arquivo;
    int esperaMs = 0;

    explicit ConexaoSeparada(Database& db);
    // On the reading thread. Throws the DbError of the opening.
    std::unique_ptr<Conexao> Abre() const;
};

} // namespace zov::engine
