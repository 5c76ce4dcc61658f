/*
 * Runs the operations that belong to no open database: compaction and the integrity check of a
 * file named by its path, beside handing out the one default workspace. Compaction and the check
 * open the file in a Workspace of their own, local to the call, and read it there with one SQLite
 * statement. That workspace is declared before its Database because closing a database calls back
 * into its workspace.
 */
#include "engine/DBEngine.h"

#include "engine/Catalogo.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Senha.h"

#include <QFileInfo>

namespace zov::engine {

DBEngine::DBEngine() : workspace_(*this) {}

DBEngine::~DBEngine() = default;

Workspace& DBEngine::Workspaces(int i) {
    if (i != 0)
        throw DbError(Erro::CampoNaoEncontrado, QStringLiteral("Espaço de trabalho %1 não existe.").arg(i));
    return workspace_;
}

void DBEngine::Idle(int) {
    workspace_.Idle();
}

void DBEngine::CompactDatabase(const QString& origem, const QString& destino, const QString& locale, int,
                               const QString& connectOrigem) {
    // VACUUM INTO itself accepts an existing file when it is empty; this check refuses that one
    // too.
    if (QFileInfo::exists(destino))
        throw DbError(Erro::BancoJaExiste, QStringLiteral("O banco de dados '%1' já existe.").arg(destino));
    Workspace separado(*this); // outside the program's transactions
    std::unique_ptr<Database> db = separado.OpenDatabase(origem, true, false, connectOrigem);
    {
        // VACUUM cannot run inside a transaction, which the separate workspace guarantees. The
        // inner block ends the statement before Close drops its connection.
        Comando c = db->conexao().comando(QStringLiteral("VACUUM INTO ?"));
        c.ligaTexto(1, destino);
        c.executa();
    }
    db->Close();
    const QString novaSenha =
        Senha::daConexao(locale); // a password in the destination's locale replaces the old one
    // The copy carries the source's metadata, so it still opens with the source's connect string
    // and its old password must be given to change it.
    if (!novaSenha.isEmpty())
        separado.OpenDatabase(destino, true, false, connectOrigem)
            ->NewPassword(Senha::daConexao(connectOrigem), novaSenha);
}

QStringList DBEngine::VerificaIntegridade(const QString& arquivo, const QString& connect) {
    Workspace separado(*this);
    std::unique_ptr<Database> db = separado.OpenDatabase(arquivo, false, false, connect);
    QStringList problemas;
    // The opening stays outside the try: its errors reach the caller and are not listed as
    // problems.
    try {
        Comando c = db->conexao().comando(QStringLiteral("PRAGMA integrity_check"));
        while (c.passo()) {
            const QString linha = c.texto(0);
            if (linha != QStringLiteral("ok")) problemas << linha;
        }
    } catch (const DbError& e) {
        // A file too damaged for the check to walk: that is its finding.
        problemas << e.descricao();
    }
    return problemas;
}

} // namespace zov::engine
