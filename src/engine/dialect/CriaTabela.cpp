/*
 * Builds a new table from a translated SELECT and fills it. criaTabela refuses a name already
 * taken, steps the SELECT once to learn the name and type of its columns, then opens a savepoint
 * in which it creates the table and runs the same SELECT again as an INSERT. Statements are held
 * in a unique_ptr, so a DbError thrown midway still finalizes them.
 */
#include "engine/DbError.h"
#include "engine/dialect/DataHora.h"
#include "engine/dialect/Dialeto.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace zov::engine::dialect {

namespace {

constexpr int kTabelaExiste = 3010; // the engine's "table already exists"

struct Finaliza {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Instrucao = std::unique_ptr<sqlite3_stmt, Finaliza>;

// sqlite3_errmsg describes the connection's latest call, so this must run before another SQLite
// call on db. Both texts go into one arg() call: a "%2" inside the message is then not taken as a
// placeholder.
[[noreturn]] void falhaSqlite(sqlite3* db, const QString& sql) {
    throw DbError(Erro::Generico, QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db)), sql),
                  QStringLiteral("ZOV.SQL"));
}

Instrucao prepara(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        falhaSqlite(db, sql);
    }
    return Instrucao(s);
}

// For statements that return no rows: SQLITE_ROW counts as a failure here too.
void executa(sqlite3* db, const QString& sql) {
    Instrucao s = prepara(db, sql);
    if (sqlite3_step(s.get()) != SQLITE_DONE) falhaSqlite(db, sql);
}

QString nome(const QString& n) {
    return u'[' + n + u']';
}

// Declared type of result column i: the source column's type and collation, or for a computed
// column the storage class of its first value.
QString tipoDaColuna(sqlite3* db, sqlite3_stmt* s, int i, int tipoPrimeiroValor,
                     const std::optional<QString>& primeiroTexto) {
    if (const char* declarado = sqlite3_column_decltype(s, i)) {
        QString tipo = QString::fromUtf8(declarado);
        // BINARY is SQLite's default and is left out. Another collation must be written, or the
        // new column would compare text differently from its source.
        const char* colacao = nullptr;
        if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(s, i),
                                          sqlite3_column_table_name(s, i), sqlite3_column_origin_name(s, i),
                                          nullptr, &colacao, nullptr, nullptr, nullptr) == SQLITE_OK &&
            colacao && QByteArray(colacao).compare("BINARY", Qt::CaseInsensitive) != 0)
            tipo += QStringLiteral(" COLLATE ") + QString::fromUtf8(colacao);
        return tipo;
    }
    // The engine layer's spellings of long, double, picture, date/time and text(255): the types
    // the engine gave a computed column.
    switch (tipoPrimeiroValor) {
    case SQLITE_INTEGER:
        return QStringLiteral("LONG INTEGER");
    case SQLITE_FLOAT:
        return QStringLiteral("DOUBLE REAL");
    case SQLITE_BLOB:
        return QStringLiteral("LONGBINARY BLOB");
    default:
        // Text and NULL both land here. With no first row, or NULL in it, there is no text to test
        // and the column becomes VARCHAR(255); a first value of "2024-03-05" gives DATETIME TEXT.
        if (primeiroTexto && datas::deIso(*primeiroTexto)) return QStringLiteral("DATETIME TEXT");
        return QStringLiteral("VARCHAR(255) COLLATE ") + QLatin1String(kColacao);
    }
}

// Views count as well, because they share one namespace with tables and CREATE TABLE would fail on
// their name.
bool existe(sqlite3* db, const QString& tabela) {
    Instrucao s =
        prepara(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND "
                                   "name = ?1 COLLATE NOCASE"));
    const QByteArray u = tabela.toUtf8();
    sqlite3_bind_text(s.get(), 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}

} // namespace

void criaTabela(sqlite3* db, const CriacaoDeTabela& c) {
    if (existe(db, c.tabela))
        throw DbError(kTabelaExiste, QStringLiteral("A tabela '%1' já existe.").arg(c.tabela),
                      QStringLiteral("ZOV.SQL"));
    QStringList colunas;
    {
        // The inner block finalizes this statement before the savepoint opens, so the SELECT is no
        // longer reading when the table is created.
        Instrucao s = prepara(db, c.consulta);
        const int passo = sqlite3_step(s.get());
        if (passo != SQLITE_ROW && passo != SQLITE_DONE) falhaSqlite(db, c.consulta);
        for (int i = 0; i < sqlite3_column_count(s.get()); ++i) {
            // Values can be read only after SQLITE_ROW. An empty result still has column names and
            // declared types, so the table can be created without rows.
            const int tipo = passo == SQLITE_ROW ? sqlite3_column_type(s.get(), i) : SQLITE_NULL;
            std::optional<QString> texto;
            if (tipo == SQLITE_TEXT)
                texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), i)));
            colunas << nome(QString::fromUtf8(sqlite3_column_name(s.get(), i))) + u' ' +
                           tipoDaColuna(db, s.get(), i, tipo, texto);
        }
    }
    // One unit: a failure leaves no half-made table.
    executa(db, QStringLiteral("SAVEPOINT zov_cria_tabela"));
    try {
        executa(
            db,
            QStringLiteral("CREATE TABLE %1 (%2)").arg(nome(c.tabela), colunas.join(QStringLiteral(", "))));
        // Runs the SELECT again from its start; the row stepped above served only to find the
        // types.
        executa(db, QStringLiteral("INSERT INTO %1 %2").arg(nome(c.tabela), c.consulta));
    } catch (...) {
        // ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE. Its result
        // is ignored so that the first error is the one rethrown.
        sqlite3_exec(db, "ROLLBACK TO zov_cria_tabela; RELEASE zov_cria_tabela", nullptr, nullptr, nullptr);
        throw;
    }
    executa(db, QStringLiteral("RELEASE zov_cria_tabela"));
}

} // namespace zov::engine::dialect
