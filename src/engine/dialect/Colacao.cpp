/*
 * Binds the text order to one SQLite connection under the collation name, asking for UTF-8 so the
 * callback receives the encoding comparaTexto reads.
 */
#include "engine/dialect/Colacao.h"

#include "engine/DbError.h"

#include <sqlite3.h>

namespace zov::engine::dialect {

void registraColacao(sqlite3* db) {
    if (sqlite3_create_collation_v2(db, kColacao, SQLITE_UTF8, nullptr, colacaoSqlite, nullptr) != SQLITE_OK)
        throw DbError(Erro::Generico, QStringLiteral("Não foi possível registrar a ordenação de texto: %1")
                                          .arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace zov::engine::dialect
