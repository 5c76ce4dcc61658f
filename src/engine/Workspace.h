#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace zov::engine {

class Database;
class DBEngine;

// The engine's workspace: opens and creates databases and runs the transactions that span all
// of its open databases (BeginTrans may nest 5 levels deep).
class Workspace {
public:
    explicit Workspace(DBEngine& engine) : engine_(engine) {}
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Opens a database. connect may carry ";PWD=password".
    // Throws DbError: 3024 missing file, 3343 not a database of this layer, 3031 missing or wrong
    // password, 3356 exclusive opening while another holder has it open, 3196 when another holder
    // has it open exclusively.
    std::unique_ptr<Database> OpenDatabase(const QString& arquivo, bool exclusivo = false,
                                           bool somenteLeitura = false, const QString& connect = {});
    // Creates a new database; `locale` may carry ";PWD=password". Throws DbError 3204 when the
    // file exists.
    std::unique_ptr<Database> CreateDatabase(const QString& arquivo, const QString& locale = {},
                                             int opcoes = 0);

    // Throw DbError 3003 beyond 5 levels, 3034 without a transaction, SQLite's mapped errors
    // (3218 when the commit waits too long for other stations).
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    // The words of the last CommitTrans that committed but could not have the disk confirm it
    // whole (its folder's flush failed past the commit point), taken once; empty when none. Such a
    // commit is no failure: CommitTrans ends as a commit, and the caller, once its save is
    // complete, tells the user these words (the data are written; a power cut before the disk
    // keeps the folder would undo them), never saves again.
    QString TomaAvisoDeGravacao();
    int nivelTransacao() const { return nivel_; }

    DBEngine& engine() { return engine_; }
    void registra(Database* db);
    void esquece(Database* db);
    void Idle();

private:
    void confirmaConjunto();

    DBEngine& engine_;
    std::vector<Database*> bancos_;
    int nivel_ = 0;
    // Databases whose outermost commit went through while another's failed: a second CommitTrans
    // leaves them alone, Rollback can no longer undo them.
    std::vector<Database*> confirmados_;
    QString avisoDeGravacao_;
};

} // namespace zov::engine
