#pragma once

#include "engine/Colecao.h"
#include "engine/Parametros.h"
#include "engine/QueryDef.h"
#include "engine/Relation.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"

#include <QSet>
#include <memory>
#include <vector>

namespace zov::engine {

class ArquivoTravas;
class Catalogo;
class Conexao;
class Recordset;
class Workspace;

// An open database (one SQLite file) of a Workspace. Closing it (Close or destruction) closes
// its record sets and ends its share of the workspace's transaction (rolled back when pending).
// Record sets must not outlive their Database.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString Name() const { return nome_; }
    bool Updatable() const;
    // True while an open workspace transaction has read or written this file through this database:
    // another connection of this process that writes the file then waits for that transaction.
    bool seguraArquivo() const;
    bool exclusivo() const { return exclusivo_; }

    // A record set over a table name (type 0 or dbOpenTable gives a table-type record set), a
    // stored query's name or SQL text of the system's dialect (dynaset by default).
    // lockEdits: dbPessimistic (the default) or dbOptimistic.
    // Throws DbError: 3078 for a missing table, the translator's and SQLite's errors.
    std::unique_ptr<Recordset> OpenRecordset(const QString& fonte, int tipo = 0, int opcoes = 0,
                                             int lockEdits = 0);
    // The same with values for the `?` marks of the SQL (see Parametros.h); Requery keeps them.
    // Throws DbError 3061 when their number differs from the marks'.
    std::unique_ptr<Recordset> OpenRecordset(const QString& sql, const Parametros& valores,
                                             int tipo = dbOpenDynaset, int opcoes = 0, int lockEdits = 0);
    // A braced list of values is Parametros, never read as the type: OpenRecordset(sql, {codigo}).
    std::unique_ptr<Recordset> OpenRecordset(const QString& sql, std::initializer_list<QVariant> valores,
                                             int tipo = dbOpenDynaset, int opcoes = 0, int lockEdits = 0);
    // Runs an action query (SQL text or a stored query's name). Throws DbError: 3065 for a
    // selection, 3027 on a read-only database, 3022/3163/3314/3200/3201 for refused rows, 3218
    // when another station keeps the file busy longer than the wait.
    void Execute(const QString& sql, int opcoes = 0);
    // The same with values for the `?` marks; 3061 when their number differs from the marks'.
    void Execute(const QString& sql, const Parametros& valores, int opcoes = 0);
    void Execute(const QString& sql, std::initializer_list<QVariant> valores, int opcoes = 0);
    int RecordsAffected() const { return afetados_; }
    // Stops the query or action query running on this database (a long search the user gives
    // up): it ends with DbError 3059. May be called from another thread (a progress window's)
    // while the database stays open; does nothing when it is closed.
    void Interrompe();

    Colecao<TableDef> TableDefs();
    // One table's definition, to read, taken from the catalogue without copying every other table's
    // as TableDefs() does. Throws DbError 3265 when there is no such table.
    TableDef DefinicaoTabela(const QString& nome);
    Colecao<Relation> Relations();
    Colecao<QueryDef> QueryDefs();
    TableDef CreateTableDef(const QString& nome) const { return TableDef(nome); }
    Relation CreateRelation(const QString& nome, const QString& tabela = {}, const QString& estrangeira = {},
                            long atributos = 0) const {
        return Relation(nome, tabela, estrangeira, atributos);
    }
    // With a name the query is stored at once (3010 when the name is in use).
    QueryDef CreateQueryDef(const QString& nome, const QString& sql = {});
    // Changes the stored SQL of a query.
    void AlteraQueryDef(const QString& nome, const QString& sql);

    // Throws DbError 3031 when `antiga` is not the current password.
    void NewPassword(const QString& antiga, const QString& nova);
    void Close();

    // For the layer's own classes.
    Conexao& conexao();
    Catalogo& catalogo();
    ArquivoTravas& travas();
    Workspace& workspace() { return *workspace_; }
    void registra(Recordset* rs) { recordsets_.insert(rs); }
    void esquece(Recordset* rs) { recordsets_.remove(rs); }
    // Releases a record lock now or, inside a transaction, when it ends (as the engine does).
    void liberaRegistro(const QString& tabela, qint64 rowid);
    void fimDeTransacao();
    bool aberto() const { return conexao_ != nullptr; }

private:
    friend class Workspace;
    Database(Workspace& ws, const QString& arquivo, bool exclusivo, bool somenteLeitura, const QString& senha,
             bool criar);
    void confereAberto() const;
    void ExecutaTexto(const QString& sql, const Parametros& valores);

    Workspace* workspace_;
    QString nome_;
    bool exclusivo_;
    bool somenteLeitura_;
    std::unique_ptr<ArquivoTravas> travas_;
    std::unique_ptr<Conexao> conexao_;
    std::unique_ptr<Catalogo> catalogo_;
    QSet<Recordset*> recordsets_;
    std::vector<std::pair<QString, qint64>> travasPendentes_;
    int afetados_ = 0;
};

} // namespace zov::engine
