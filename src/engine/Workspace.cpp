#include "engine/Workspace.h"

#include "engine/CommitConjunto.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Senha.h"

#include <QDebug>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <utility>
#include <sqlite3.h>

namespace zov::engine {

namespace {
constexpr int kNiveisMaximos = 5;
QString ponto(int nivel) {
    return QStringLiteral("zov_trans%1").arg(nivel);
}
// A database whose transaction already ended has no savepoint left to roll back: its commit went
// through before another database's commit failed, or SQLite rolled it back after an I/O error.
bool transacaoEncerrada(Database* db) {
    return sqlite3_get_autocommit(db->conexao().handle()) != 0;
}
// Level 1 is an SQLite transaction that takes the file's write lock at once (BEGIN IMMEDIATE) on a
// database open for writing: a transaction that reads and then writes would otherwise hold a read
// lock that two stations cannot both upgrade (the second fails at once, without waiting). Taking
// it up front makes the second station wait for the first's commit, as for any lock. Deeper
// levels are savepoints.
QString inicio(Database* db, int nivel) {
    if (nivel > 1) return QStringLiteral("SAVEPOINT ") + ponto(nivel);
    return db->Updatable() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}
QString confirmacao(int nivel) {
    return nivel > 1 ? QStringLiteral("RELEASE ") + ponto(nivel) : QStringLiteral("COMMIT");
}
QString desfaz(int nivel) {
    return nivel > 1 ? QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(ponto(nivel)) : QStringLiteral("ROLLBACK");
}
} // namespace

Workspace::~Workspace() {
    for (Database* db : std::vector<Database*>(bancos_))
        db->Close();
}

std::unique_ptr<Database> Workspace::OpenDatabase(const QString& arquivo, bool exclusivo, bool somenteLeitura,
                                                  const QString& connect) {
    std::unique_ptr<Database> db(
        new Database(*this, arquivo, exclusivo, somenteLeitura, Senha::daConexao(connect), false));
    registra(db.get());
    return db;
}

std::unique_ptr<Database> Workspace::CreateDatabase(const QString& arquivo, const QString& locale, int) {
    if (QFileInfo::exists(arquivo))
        throw DbError(Erro::BancoJaExiste, QStringLiteral("O banco de dados '%1' já existe.").arg(arquivo));
    std::unique_ptr<Database> db(new Database(*this, arquivo, false, false, Senha::daConexao(locale), true));
    registra(db.get());
    return db;
}

void Workspace::registra(Database* db) {
    for (int n = 1; n <= nivel_; ++n)
        db->conexao().executa(inicio(db, n));
    bancos_.push_back(db);
}

void Workspace::esquece(Database* db) {
    bancos_.erase(std::remove(bancos_.begin(), bancos_.end(), db), bancos_.end());
    confirmados_.erase(std::remove(confirmados_.begin(), confirmados_.end(), db), confirmados_.end());
}

void Workspace::BeginTrans() {
    if (nivel_ >= kNiveisMaximos)
        throw DbError(Erro::TransacoesDemais, QStringLiteral("Transações aninhadas demais."));
    const int nivel = nivel_ + 1;
    for (size_t i = 0; i < bancos_.size(); ++i) {
        try {
            bancos_[i]->conexao().executaEscrita(inicio(bancos_[i], nivel));
        } catch (const DbError&) {
            // Those already begun are ended again: the level was not entered anywhere.
            for (size_t j = 0; j < i; ++j)
                bancos_[j]->conexao().executa(desfaz(nivel));
            throw;
        }
    }
    ++nivel_;
}

void Workspace::CommitTrans() {
    if (nivel_ == 0) throw DbError(Erro::SemTransacao, QStringLiteral("CommitTrans sem BeginTrans."));
    if (nivel_ == 1) confirmaConjunto();
    const QString sql = confirmacao(nivel_);
    for (Database* db : bancos_) {
        if (nivel_ == 1 && (transacaoEncerrada(db) ||
                            std::find(confirmados_.begin(), confirmados_.end(), db) != confirmados_.end()))
            continue;
        db->conexao().executaEscrita(sql);
        if (nivel_ == 1) confirmados_.push_back(db);
    }
    confirmados_.clear();
    --nivel_;
    if (nivel_ == 0)
        for (Database* db : bancos_)
            db->fimDeTransacao();
}

// The files this transaction wrote to (SQLite made their journal) commit together, all or none;
// the others only end their transaction below.
void Workspace::confirmaConjunto() {
    std::vector<Database*> escritos;
    for (Database* db : bancos_)
        if (!transacaoEncerrada(db) &&
            QFileInfo::exists(QString::fromUtf8(sqlite3_db_filename(db->conexao().handle(), "main")) +
                              QStringLiteral("-journal")))
            escritos.push_back(db);
    if (escritos.size() < 2) return;
    try {
        const QString aviso = CommitConjunto(escritos).executa();
        if (!aviso.isEmpty()) avisoDeGravacao_ = aviso;
    } catch (const DbError&) {
        if (!transacaoEncerrada(escritos.front())) throw; // nothing written: the transaction stays
        for (Database* db : bancos_)
            if (!transacaoEncerrada(db)) {
                try {
                    db->conexao().executa(QStringLiteral("ROLLBACK"));
                } catch (const DbError& e) {
                    qWarning().noquote() << QStringLiteral("Falha ao desfazer a transação: ") + e.descricao();
                }
            }
        nivel_ = 0;
        confirmados_.clear();
        for (Database* db : bancos_)
            db->fimDeTransacao();
        throw;
    }
}

QString Workspace::TomaAvisoDeGravacao() {
    return std::exchange(avisoDeGravacao_, QString());
}

void Workspace::Rollback() {
    if (nivel_ == 0) throw DbError(Erro::SemTransacao, QStringLiteral("Rollback sem BeginTrans."));
    const QString sql = desfaz(nivel_);
    --nivel_;
    // Every database is rolled back even when one fails, so that none keeps its transaction (and
    // the file's lock) open; the first failure is reported afterwards.
    std::exception_ptr falha;
    for (Database* db : bancos_) {
        try {
            if (!transacaoEncerrada(db)) db->conexao().executa(sql);
        } catch (...) {
            if (!falha) falha = std::current_exception();
        }
    }
    if (nivel_ == 0) {
        confirmados_.clear();
        for (Database* db : bancos_)
            db->fimDeTransacao();
    }
    if (falha) std::rethrow_exception(falha);
}

void Workspace::Idle() {
    for (Database* db : bancos_)
        db->conexao().reiniciaComandos();
}

} // namespace zov::engine
