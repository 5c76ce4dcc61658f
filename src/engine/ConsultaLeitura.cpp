#include "engine/ConsultaLeitura.h"

#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/TextoSql.h"
#include "engine/dialect/Dialeto.h"

#include <sqlite3.h>

namespace zov::engine {

namespace {

const QString kSoLeitura = QStringLiteral(
    "Somente consultas de leitura (um único SELECT) podem ser executadas aqui: comandos que alteram "
    "dados, anexam arquivos ou mudam configurações são recusados.");

struct Autorizacao {
    QStringList tabelas;
    bool recusada = false;
};

// Called by SQLite for every action the statement being prepared would take. Reading a column
// and calling a function are the only actions a query needs; anything else refuses the statement.
int Autoriza(void* dados, int acao, const char* a1, const char*, const char*, const char*) {
    auto* autorizacao = static_cast<Autorizacao*>(dados);
    switch (acao) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ: {
        const QString tabela = QString::fromUtf8(a1 ? a1 : "");
        if (!tabela.isEmpty() && !autorizacao->tabelas.contains(tabela, Qt::CaseInsensitive))
            autorizacao->tabelas.append(tabela);
        return SQLITE_OK;
    }
    case SQLITE_FUNCTION:
        // Loading code into the process is never a query.
        if (a1 && QByteArray(a1).compare("load_extension", Qt::CaseInsensitive) == 0) break;
        return SQLITE_OK;
    default:
        break;
    }
    autorizacao->recusada = true;
    return SQLITE_DENY;
}

// The statement's first word, after blanks and opening parentheses, is SELECT. Anything else
// (DROP, PRAGMA, a word the dialect does not know) is no reading, whatever the translator would
// say of it, so the user reads the same refusal for all of them.
bool ComecaPorSelect(const QString& sql) {
    return PrimeiraPalavra(sql).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString TextoSoLeitura() { return kSoLeitura; }

QStringList TabelasDaLeitura(Database& db, const QString& sql) {
    if (!ComecaPorSelect(sql) || dialect::criacaoDeTabela(sql)) throw DbError(Erro::NaoAtualizavel, kSoLeitura);
    // The dialect's parse takes exactly one statement (a second one is a syntax error) and says
    // whether it is a SELECT.
    const dialect::Traducao traducao = dialect::traducao(sql);
    if (!traducao.analise.selecao) throw DbError(Erro::NaoAtualizavel, kSoLeitura);
    sqlite3* conexao = db.conexao().handle();
    Autorizacao autorizacao;
    sqlite3_set_authorizer(conexao, &Autoriza, &autorizacao);
    sqlite3_stmt* st = nullptr;
    const char* resto = nullptr;
    const QByteArray utf8 = traducao.sql.toUtf8();
    const int rc = sqlite3_prepare_v2(conexao, utf8.constData(), int(utf8.size()), &st, &resto);
    const bool soLeitura = st && sqlite3_stmt_readonly(st) && sqlite3_column_count(st) > 0;
    const QString erro = QString::fromUtf8(sqlite3_errmsg(conexao));
    sqlite3_finalize(st);
    sqlite3_set_authorizer(conexao, nullptr, nullptr);
    if (autorizacao.recusada || (rc == SQLITE_OK && !soLeitura))
        throw DbError(Erro::NaoAtualizavel, kSoLeitura);
    if (rc != SQLITE_OK) throw DbError(Erro::SintaxeConsulta, erro);
    if (resto && !QByteArray(resto).trimmed().isEmpty()) throw DbError(Erro::NaoAtualizavel, kSoLeitura);
    return autorizacao.tabelas;
}

} // namespace zov::engine
