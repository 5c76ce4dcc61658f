/*
 * Ties one SQLite file to its station locks, its connection and its catalogue, and turns the
 * caller's table names, stored query names or SQL into record sets and executed statements.
 * Opening builds the locks, then the connection, then the catalogue, and Close undoes them in
 * reverse; a null connection is what marks a closed database. Calls that need the file go through
 * confereAberto first. Text is resolved against the catalogue and the dialect before SQLite runs
 * it, and record locks freed inside a workspace transaction wait in a list until fimDeTransacao.
 */
#include "engine/Database.h"

#include "engine/ArquivoTravas.h"
#include "engine/Catalogo.h"
#include "engine/Conexao.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "engine/Recordset.h"
#include "engine/Senha.h"
#include "engine/TextoSql.h"
#include "engine/VfsConjunto.h"
#include "engine/Workspace.h"
#include "engine/dialect/Dialeto.h"

#include <sqlite3.h>

namespace zov::engine {

namespace {
// Keys of the catalogue's metadata, stored in the file itself: with another kSenha the password of
// an existing file would no longer be found.
const QString kFormato = QStringLiteral("Formato");
const QString kSenha = QStringLiteral("Senha");
} // namespace

// The locks come first, so an opening they refuse never reaches SQLite. When a later step throws,
// the destructor does not run, but the members already built are destroyed in reverse order of
// declaration: catalogue, connection, locks, as in Close.
Database::Database(Workspace& ws, const QString& arquivo, bool exclusivo, bool somenteLeitura,
                   const QString& senha, bool criar)
    : workspace_(&ws), nome_(arquivo), exclusivo_(exclusivo), somenteLeitura_(somenteLeitura) {
    travas_ = std::make_unique<ArquivoTravas>(arquivo, somenteLeitura);
    if (exclusivo || criar)
        travas_->abreExclusivo();
    else
        travas_->abreCompartilhado();
    conexao_ = std::make_unique<Conexao>(arquivo, somenteLeitura, criar, ws.engine().esperaMs());
    catalogo_ = std::make_unique<Catalogo>(*conexao_);
    if (criar) {
        catalogo_->criaTabelasInternas();
        catalogo_->defineMetadado(kFormato, QStringLiteral("ZOV 1"));
        if (!senha.isEmpty()) catalogo_->defineMetadado(kSenha, Senha::protege(senha));
        // Creation held the file exclusively even for a shared opening. The assignment destroys
        // that holder before the new one asks for the shared hold, so the two do not meet.
        if (!exclusivo) {
            travas_ = std::make_unique<ArquivoTravas>(arquivo, false);
            travas_->abreCompartilhado();
        }
        return;
    }
    // Tested before the password, so that a file of another kind is reported as such and not as a
    // wrong password.
    if (!catalogo_->reconhecido())
        throw DbError(Erro::FormatoNaoReconhecido,
                      QStringLiteral("Formato de banco de dados não reconhecido: '%1'.").arg(arquivo));
    if (!Senha::confere(catalogo_->metadado(kSenha), senha))
        throw DbError(Erro::SenhaInvalida, QStringLiteral("Senha inválida."));
    // Done only after format and password were accepted, and not for a read-only opening. The path
    // is the one SQLite holds for the main file, not the caller's spelling.
    if (!somenteLeitura) vfs::limpaSuperJornaisOrfaos(sqlite3_db_filename(conexao_->handle(), "main"));
}

Database::~Database() {
    Close();
}

// May be called again: the second call, such as the destructor's after an explicit Close, finds no
// connection and returns. The loop walks a copy of the set because a record set may take itself
// out through esquece while it closes. The record sets go while connection and locks still exist,
// and the locks go last, so the file stays claimed until SQLite has let go of it.
void Database::Close() {
    if (!conexao_) return;
    for (Recordset* rs : QSet<Recordset*>(recordsets_))
        rs->Close();
    recordsets_.clear();
    workspace_->esquece(this);
    catalogo_.reset();
    conexao_.reset(); // a pending transaction is rolled back by SQLite on close
    travas_.reset();
}

void Database::confereAberto() const {
    if (!conexao_)
        throw DbError(Erro::BancoFechado, QStringLiteral("O banco de dados '%1' não está aberto.").arg(nome_));
}

Conexao& Database::conexao() {
    confereAberto();
    return *conexao_;
}

Catalogo& Database::catalogo() {
    confereAberto();
    return *catalogo_;
}

ArquivoTravas& Database::travas() {
    confereAberto();
    return *travas_;
}

void Database::Interrompe() {
    if (conexao_) conexao_->interrompe();
}

bool Database::Updatable() const {
    return !somenteLeitura_;
}

// SQLite reports no transaction state for a deferred BEGIN until its first read or write, so a
// transaction that has not touched this file gives false.
bool Database::seguraArquivo() const {
    return conexao_ && sqlite3_txn_state(conexao_->handle(), "main") != SQLITE_TXN_NONE;
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString& fonte, int tipo, int opcoes,
                                                   int lockEdits) {
    return OpenRecordset(fonte, Parametros(), tipo, opcoes, lockEdits);
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString& fonte, const Parametros& valores, int tipo,
                                                   int opcoes, int lockEdits) {
    confereAberto();
    // Held until return, so that the catalogue's lookup and the opening of the rows see one state
    // of the file.
    LeituraUnica leitura(*conexao_);
    const QString nome = fonte.trimmed();
    if (const TableDef* t = catalogo_->tabela(nome)) {
        // A table name has no `?` marks, so a call that passes values with it is refused.
        confereParametros(0, valores);
        if (tipo == 0 || tipo == dbOpenTable)
            return std::unique_ptr<Recordset>(new Recordset(*this, *t, opcoes, lockEdits));
        // Any other type over a table becomes a query, with the name in the catalogue's spelling
        // and bracketed.
        return std::unique_ptr<Recordset>(new Recordset(
            *this, QStringLiteral("SELECT * FROM ") + entreColchetes(t->Name), Parametros(), tipo, opcoes,
            lockEdits));
    }
    // A report opens thousands of one-row statements: a text shaped like one is not looked up as
    // a saved query's name first, only when it does not run as a statement (a saved query may bear
    // such a name).
    const bool instrucao = TemFormaDeInstrucao(nome);
    // From here the text is a stored query's name or SQL. With dbOpenTable, a single word such as
    // Pedidos that names neither a table nor a query is reported as a missing table; a text with a
    // space, or a stored query's name, gets the general refusal further down.
    QString sql = nome;
    if (auto q = instrucao ? std::nullopt : catalogo_->consulta(nome))
        sql = q->SQL;
    else if (!nome.contains(u' ') && tipo == dbOpenTable)
        throw DbError(Erro::TabelaNaoEncontrada, QStringLiteral("Tabela '%1' não encontrada.").arg(nome));
    if (tipo == dbOpenTable)
        throw DbError(Erro::Generico, QStringLiteral("Um texto SQL não abre como tabela."));
    const int tipoConsulta = tipo == 0 ? dbOpenDynaset : tipo;
    try {
        return std::unique_ptr<Recordset>(new Recordset(*this, sql, valores, tipoConsulta, opcoes, lockEdits));
    } catch (const DbError&) {
        // Only a text shaped like a statement has a second try, since for the others the name was
        // already looked up. When no query bears the name, the statement's own error is thrown
        // again.
        const auto q = instrucao ? catalogo_->consulta(nome) : std::nullopt;
        if (!q) throw;
        return std::unique_ptr<Recordset>(new Recordset(*this, q->SQL, valores, tipoConsulta, opcoes, lockEdits));
    }
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString& sql, std::initializer_list<QVariant> valores,
                                                   int tipo, int opcoes, int lockEdits) {
    return OpenRecordset(sql, Parametros(valores), tipo, opcoes, lockEdits);
}

void Database::Execute(const QString& sql, std::initializer_list<QVariant> valores, int opcoes) {
    Execute(sql, Parametros(valores), opcoes);
}

void Database::Execute(const QString& texto, int opcoes) {
    Execute(texto, Parametros(), opcoes);
}

void Database::Execute(const QString& texto, const Parametros& valores, int) {
    confereAberto();
    // A text shaped like a statement runs as one, not looked up first as a saved query's name
    // (the court's export runs thousands of INSERTs a month); only when it fails is the name
    // tried, as OpenRecordset does (a failed statement changed nothing).
    const QString nome = texto.trimmed();
    if (!TemFormaDeInstrucao(nome)) {
        // A text that names no stored query is run as it stands, so the error for a mistyped name
        // comes from the translator or SQLite.
        const auto q = catalogo_->consulta(nome);
        ExecutaTexto(q ? q->SQL : nome, valores);
        return;
    }
    try {
        ExecutaTexto(nome, valores);
    } catch (const DbError&) {
        const auto q = catalogo_->consulta(nome);
        if (!q) throw;
        ExecutaTexto(q->SQL, valores);
    }
}

// Takes one of two ways: a SELECT ... INTO builds a table and enters it in the catalogue, and any
// other text is translated, checked and run as a single statement.
void Database::ExecutaTexto(const QString& sql, const Parametros& valores) {
    if (auto criacao = dialect::criacaoDeTabela(sql)) {
        if (!valores.isEmpty())
            throw DbError(Erro::SemSuporte, QStringLiteral("SELECT ... INTO não aceita parâmetros."));
        if (somenteLeitura_)
            throw DbError(Erro::NaoAtualizavel,
                          QStringLiteral("O banco de dados está aberto somente para leitura."));
        if (catalogo_->tabela(criacao->tabela))
            throw DbError(Erro::NomeDuplicado,
                          QStringLiteral("A tabela '%1' já existe.").arg(criacao->tabela));
        // The new table and its catalogue entry stand or fall together. A savepoint serves because
        // it also nests inside an open workspace transaction, where BEGIN would fail.
        conexao_->executa(QStringLiteral("SAVEPOINT zov_criacao"));
        try {
            dialect::criaTabela(conexao_->handle(), *criacao);
            // Read before the catalogue writes its entry, which could replace the count of copied
            // rows.
            afetados_ = conexao_->mudancas();
            catalogo_->registraExistente(criacao->tabela);
            conexao_->executa(QStringLiteral("RELEASE zov_criacao"));
        } catch (...) {
            // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE then removes it.
            conexao_->executa(QStringLiteral("ROLLBACK TO zov_criacao; RELEASE zov_criacao"));
            throw;
        }
        return;
    }
    const dialect::Traducao traducao = dialect::traducao(sql);
    confereParametros(traducao.parametros, valores);
    Comando c = conexao_->comando(traducao.sql);
    c.ligaValores(valores);
    // Both conditions are needed: a statement that writes and also returns rows is still an action
    // and passes.
    if (sqlite3_stmt_readonly(c.handle()) && sqlite3_column_count(c.handle()) > 0)
        throw DbError(Erro::ConsultaSelecao, QStringLiteral("Não é possível executar uma consulta seleção."));
    if (somenteLeitura_ && !sqlite3_stmt_readonly(c.handle()))
        throw DbError(Erro::NaoAtualizavel,
                      QStringLiteral("O banco de dados está aberto somente para leitura."));
    // Zeroed first, so a statement that fails while running leaves 0 and not the previous count. A
    // refusal above leaves the previous count in place.
    afetados_ = 0;
    afetados_ = c.executa();
}

// The lists are copies, but each carries callbacks that send additions and removals to the
// catalogue. The callbacks hold this database's address, so a collection must not outlive it; they
// go through catalogo(), so using one after Close throws DbError. The table's name is captured by
// value because the definitions are moved afterwards.
Colecao<TableDef> Database::TableDefs() {
    confereAberto();
    std::vector<TableDef> lista = catalogo_->tabelas();
    for (TableDef& t : lista) {
        const QString nome = t.Name;
        t.Fields = Colecao<Field>(std::vector<Field>(t.Fields.begin(), t.Fields.end()),
                                  [this, nome](Field& f) { catalogo().criaCampo(nome, f); });
        t.Indexes = Colecao<Index>(
            std::vector<Index>(t.Indexes.begin(), t.Indexes.end()),
            [this, nome](Index& i) { catalogo().criaIndice(nome, i); },
            [this, nome](const QString& i) { catalogo().removeIndice(nome, i); });
    }
    return Colecao<TableDef>(
        std::move(lista), [this](TableDef& t) { catalogo().criaTabela(t); },
        [this](const QString& nome) { catalogo().removeTabela(nome); });
}

TableDef Database::DefinicaoTabela(const QString& nome) {
    confereAberto();
    const TableDef* def = catalogo_->tabela(nome);
    if (!def) ItemNaoEncontrado(nome);
    // Returned as a copy, so the caller keeps no pointer into the catalogue.
    return *def;
}

Colecao<Relation> Database::Relations() {
    confereAberto();
    return Colecao<Relation>(
        catalogo_->relacoes(), [this](Relation& r) { catalogo().criaRelacao(r); },
        [this](const QString& nome) { catalogo().removeRelacao(nome); });
}

Colecao<QueryDef> Database::QueryDefs() {
    confereAberto();
    return Colecao<QueryDef>(
        catalogo_->consultas(), [this](QueryDef& q) { catalogo().criaConsulta(q); },
        [this](const QString& nome) { catalogo().removeConsulta(nome); });
}

QueryDef Database::CreateQueryDef(const QString& nome, const QString& sql) {
    confereAberto();
    QueryDef q(nome, sql);
    // Without a name the definition is only handed back and nothing is written to the file.
    if (!nome.isEmpty()) catalogo_->criaConsulta(q);
    return q;
}

void Database::AlteraQueryDef(const QString& nome, const QString& sql) {
    confereAberto();
    catalogo_->alteraConsulta(nome, sql);
}

void Database::NewPassword(const QString& antiga, const QString& nova) {
    confereAberto();
    if (somenteLeitura_)
        throw DbError(Erro::NaoAtualizavel,
                      QStringLiteral("O banco de dados está aberto somente para leitura."));
    // The password given at the opening is not kept in the object, so the caller must supply it
    // again.
    if (!Senha::confere(catalogo_->metadado(kSenha), antiga))
        throw DbError(Erro::SenhaInvalida, QStringLiteral("Senha inválida."));
    catalogo_->defineMetadado(kSenha, Senha::protege(nova));
}

// Inside a transaction the row's change is not yet committed, so its lock must outlast the edit:
// freeing row 7 of Clientes at level 1 queues the pair (Clientes, 7), while at level 0 it is
// released at once. After Close there are no locks left to release.
void Database::liberaRegistro(const QString& tabela, qint64 rowid) {
    if (!travas_) return;
    if (workspace_->nivelTransacao() > 0)
        travasPendentes_.emplace_back(tabela, rowid);
    else
        travas_->liberaRegistro(tabela, rowid);
}

// Releases directly through travas_, since liberaRegistro would queue the pairs again while the
// level is above 0. The list is emptied even when the locks are gone, so no pair reaches a later
// transaction.
void Database::fimDeTransacao() {
    if (travas_)
        for (const auto& [tabela, rowid] : travasPendentes_)
            travas_->liberaRegistro(tabela, rowid);
    travasPendentes_.clear();
}

} // namespace zov::engine
