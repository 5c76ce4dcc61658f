#pragma once

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace zov::engine {

class Conexao;

// A private copy of one state of a database file, in a temporary folder of its own that goes with
// it: a reading that takes long goes on over the copy, and the shared file is free for the other
// stations' commits meanwhile. The copy is page for page the file (rowids, order, catalogue), and
// its connection is a connection of the layer (the dialect's functions and collation).
class CopiaPrivada {
public:
    // Copies origem's file as the read transaction open on origem sees it (one is begun for the
    // copy when none is open, so the copy is one state even while other stations write). The file's
    // read lock is held for the copy alone. parar is asked between batches of pages: true stops the
    // copy with DbError 3059. Throws DbError when the copy cannot be made (the temporary folder
    // full, unwritable), saying so.
    CopiaPrivada(Conexao& origem, const std::function<bool()>& parar);
    ~CopiaPrivada();
    CopiaPrivada(const CopiaPrivada&) = delete;
    CopiaPrivada& operator=(const CopiaPrivada&) = delete;

    Conexao& conexao() { return *conexao_; }

private:
    QTemporaryDir pasta_;
    std::unique_ptr<Conexao> conexao_;
};

} // namespace zov::engine
