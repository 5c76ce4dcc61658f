#pragma once

// TEMPORARY SHIM until the engine's unit of work (engine/UnidadeTrabalho.h) lands, with its API:
// the constructor begins a workspace transaction, commit() commits it, the destructor rolls back a
// transaction that was not committed. Goes with the merge of the engine's parameters.

#include "engine/DbError.h"
#include "engine/Workspace.h"

namespace zov::engine {

class UnidadeTrabalho {
public:
    explicit UnidadeTrabalho(Workspace& ws) : m_ws(ws) { m_ws.BeginTrans(); }
    void commit() {
        m_ws.CommitTrans();
        m_aberta = false;
    }
    ~UnidadeTrabalho() {
        if (!m_aberta) return;
        try {
            m_ws.Rollback();
        } catch (const DbError&) {
            // A rollback that fails leaves nothing to undo: the engine ended the transaction itself.
        }
    }
    UnidadeTrabalho(const UnidadeTrabalho&) = delete;
    UnidadeTrabalho& operator=(const UnidadeTrabalho&) = delete;

private:
    Workspace& m_ws;
    bool m_aberta = true;
};

} // namespace zov::engine
