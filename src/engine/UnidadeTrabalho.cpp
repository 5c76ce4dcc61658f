#include "engine/UnidadeTrabalho.h"

#include "engine/DbError.h"
#include "engine/Workspace.h"

#include <QDebug>

namespace zov::engine {

UnidadeTrabalho::UnidadeTrabalho(Workspace& ws) : ws_(ws) {
    ws_.BeginTrans();
    nivel_ = ws_.nivelTransacao();
}

void UnidadeTrabalho::commit() {
    if (encerrada_)
        throw DbError(Erro::SemTransacao, QStringLiteral("A unidade de trabalho já foi encerrada."));
    ws_.CommitTrans();
    encerrada_ = true;
}

// A destructor must not throw: a failed rollback is logged. SQLite has then already rolled the
// transaction back itself (a failure there means the connection lost the file), so nothing of the
// unit's writes stays.
UnidadeTrabalho::~UnidadeTrabalho() {
    if (encerrada_) return;
    // Rollback leaves the level even when it fails, so this ends.
    while (ws_.nivelTransacao() >= nivel_) {
        try {
            ws_.Rollback();
        } catch (const DbError& e) {
            qWarning().noquote() << QStringLiteral("Falha ao desfazer a transação (%1): %2")
                                        .arg(e.numero())
                                        .arg(e.descricao());
        }
    }
}

} // namespace zov::engine
