#pragma once

#include <QString>

#include <string>
#include <vector>

struct sqlite3_file;

namespace zov::engine {

class Database;

// The commit of a workspace transaction that wrote to more than one database file: every file
// gets it or none does, also when the station dies inside it. It is SQLite's own multi-file commit
// (the one it makes for files attached to one connection in rollback-journal mode), made across
// the workspace's connections:
//  1. a super-journal beside the first file names the journals of every file, and is synced;
//  2. each file commits in turn; before its first page reaches the file, its synced journal gets a
//     pointer to the super-journal; the journal is kept and the file stays locked;
//  3. deleting the super-journal is the commit point; then the journals go and the locks are given
//     up.
// A station that dies before 3 leaves hot journals pointing to an existing super-journal: whoever
// opens a file next rolls it back (SQLite does). After 3 the journals point to nothing and SQLite
// drops them. The super-journal's path is written into the journals, so every station must reach
// the data folder by the same path.
class CommitConjunto {
public:
    explicit CommitConjunto(std::vector<Database*> bancos);
    // Throws DbError. When the failure came before any file was written (another station still
    // reading the first file past the wait) the transaction stays open everywhere, as a failed
    // single-file commit leaves it; after that, every file is rolled back and its transaction
    // ended. Past the commit point nothing throws: a folder the system did not confirm on the disk
    // is answered as a warning in words (empty when it was confirmed), the transaction committed.
    [[nodiscard]] QString executa();

private:
    void desfazTudo(size_t confirmados);

    std::vector<Database*> bancos_;
    std::vector<sqlite3_file*> arquivos_;
    std::string superJornal_;
};

} // namespace zov::engine
