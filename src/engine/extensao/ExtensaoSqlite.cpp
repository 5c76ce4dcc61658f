// zov_sqlite: the engine's PTBR collation as a loadable SQLite extension, so that the sqlite3
// shell and other SQLite programs can read the data files, whose text columns are declared with
// it:  sqlite3 -cmd ".load /program/folder/zov_sqlite" DADOS/VEICULO.MDB
//
// The schema needs nothing else: its CHECK constraints, defaults and triggers use SQLite's own
// functions only (the saved queries are kept as text and run through the engine).
#include "engine/colacao/OrdemTexto.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

namespace {

int Registra(sqlite3* db, char** erro, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int rc = sqlite3_create_collation_v2(db, zov::engine::dialect::kColacao, SQLITE_UTF8, nullptr,
                                               zov::engine::dialect::colacaoSqlite, nullptr);
    if (rc != SQLITE_OK && erro) *erro = sqlite3_mprintf("zov_sqlite: %s", sqlite3_errmsg(db));
    return rc;
}

} // namespace

extern "C" {

// The name SQLite derives from the file name "zov_sqlite".
__attribute__((visibility("default"))) int sqlite3_zovsqlite_init(sqlite3* db, char** erro,
                                                                   const sqlite3_api_routines* api) {
    return Registra(db, erro, api);
}

// The generic name, for loaders given no entry point.
__attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** erro,
                                                                  const sqlite3_api_routines* api) {
    return Registra(db, erro, api);
}

}
