#pragma once

#include "engine/Workspace.h"

#include <QDebug>

namespace zov::engine {

// Opens a workspace transaction; the destructor rolls it back unless commit() was called.
class UnidadeTrabalho {
public:
    explicit UnidadeTrabalho(Workspace& ws) : ws_(ws) { ws_.BeginTrans(); }
    void commit() {
        ws_.CommitTrans();
        ativa_ = false;
    }
    ~UnidadeTrabalho() {
        if (!ativa_) return;
        try {
            ws_.Rollback();
        } catch (const std::exception& e) {
            qWarning() << "Rollback:" << e.what();
        }
    }
    UnidadeTrabalho(const UnidadeTrabalho&) = delete;
    UnidadeTrabalho& operator=(const UnidadeTrabalho&) = delete;

private:
    Workspace& ws_;
    bool ativa_ = true;
};

} // namespace zov::engine
