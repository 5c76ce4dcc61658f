#pragma once

namespace zov::engine {

class Workspace;

// One unit of work: a workspace transaction for its scope. The destructor rolls it back unless
// commit() went through, so an exception or an early return between the writes leaves none of
// them behind.
class UnidadeTrabalho {
public:
    explicit UnidadeTrabalho(Workspace& ws); // BeginTrans; throws DbError
    ~UnidadeTrabalho();                      // Rollback when not committed; never throws
    UnidadeTrabalho(const UnidadeTrabalho&) = delete;
    UnidadeTrabalho& operator=(const UnidadeTrabalho&) = delete;

    // CommitTrans; throws DbError (the transaction is then rolled back by the destructor).
    void commit();

private:
    Workspace& ws_;
    int nivel_;
    bool encerrada_ = false;
};

} // namespace zov::engine
