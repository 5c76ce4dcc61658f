#include "engine/Workspace.h"

#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Senha.h"

#include <QFileInfo>
#include <algorithm>

namespace zov::engine {

namespace {
constexpr int kNiveisMaximos = 5;
QString ponto(int nivel) {
    return QStringLiteral("zov_trans%1").arg(nivel);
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
        db->conexao().executa(QStringLiteral("SAVEPOINT ") + ponto(n));
    bancos_.push_back(db);
}

void Workspace::esquece(Database* db) {
    bancos_.erase(std::remove(bancos_.begin(), bancos_.end(), db), bancos_.end());
}

void Workspace::BeginTrans() {
    if (nivel_ >= kNiveisMaximos)
        throw DbError(Erro::TransacoesDemais, QStringLiteral("Transações aninhadas demais."));
    const QString sql = QStringLiteral("SAVEPOINT ") + ponto(nivel_ + 1);
    for (Database* db : bancos_)
        db->conexao().executa(sql);
    ++nivel_;
}

void Workspace::CommitTrans() {
    if (nivel_ == 0) throw DbError(Erro::SemTransacao, QStringLiteral("CommitTrans sem BeginTrans."));
    const QString sql = QStringLiteral("RELEASE ") + ponto(nivel_);
    for (Database* db : bancos_)
        db->conexao().executa(sql);
    --nivel_;
    if (nivel_ == 0)
        for (Database* db : bancos_)
            db->fimDeTransacao();
}

void Workspace::Rollback() {
    if (nivel_ == 0) throw DbError(Erro::SemTransacao, QStringLiteral("Rollback sem BeginTrans."));
    const QString sql = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(ponto(nivel_));
    --nivel_;
    for (Database* db : bancos_)
        db->conexao().executa(sql);
    if (nivel_ == 0)
        for (Database* db : bancos_)
            db->fimDeTransacao();
}

void Workspace::Idle() {
    for (Database* db : bancos_)
        db->conexao().reiniciaComandos();
}

} // namespace zov::engine
