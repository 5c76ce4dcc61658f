#pragma once

// Building an empty database from its schema text (the ".DEF" file of the program folder), through
// the database engine's object interface.

#include <QString>

#include <functional>
#include <optional>

namespace zov::engine {
class Database;
class Workspace;
} // namespace zov::engine

namespace zov::core {

// Why a database could not be built, as the error box shows it.
struct FalhaCriaBanco {
    int linha = 0;      // last line of the schema text read (gLinhaDef); 0 when none was read
    QString arquivoDef; // full path of the schema text
    QString mensagem;   // resource text 1135, " ", linha, " / ", arquivoDef; empty when linha is 0
    int numero = 0;     // engine error number; 0 for a fault of the text itself
    QString origem;     // where the error arose
    QString descricao;  // Portuguese detail: the engine's description or the reader's reason
};

// Receives every failure of CriaBanco. The program's default sets the mouse pointer back to normal
// and shows the shared error box (DBox) with `mensagem` and the pending error.
using RelatoCriaBanco = std::function<void(const FalhaCriaBanco&)>;

// Installs the hook for the whole process and returns the one it replaces; an empty function
// restores the default.
RelatoCriaBanco DefineRelatoCriaBanco(RelatoCriaBanco relato);

// Line counter of the last schema text read: reset to 0 by CriaBanco; after a failure, the line
// reported.
extern int gLinhaDef;

// Builds the database file `arquivoBanco` from the schema text `arquivoDef`: every table (fields
// with type, size, attributes, default, required and zero-length; indexes with primary/unique
// flags and key directions), relation and stored query, in the order of the text; then, when
// `senha` is not empty, sets it as the database's password. The database is built under a
// temporary name in the same folder and only renamed to `arquivoBanco` when complete, so a
// failure never leaves a file there; the temporary file and its lock file are removed.
// True when the whole schema was built. False after a failure, already reported through the hook:
// an unreadable or faulty schema text (its line), a refusal of the engine (the line that appends
// the object), `arquivoBanco` already existing (3204, line 0, nothing read) or appearing while
// building (3204).
bool CriaBanco(const QString& arquivoBanco, const QString& arquivoDef, const QString& senha,
               engine::Workspace& ws);

// The database of entry `indice` (0 to 2) of the session's table of databases: the file
// gDirBancos(indice) + gBancos(indice), from the schema text of the program folder (gDirAplicacao)
// named as the database with "DEF" for its last three characters, or from `arquivoDef` when given;
// with the password gSenhaBancos(indice), or `senha` when given; in gDBEngine's default workspace.
// Results as above.
bool CriaBanco(int indice, const QString& arquivoDef = {},
               const std::optional<QString>& senha = std::nullopt);

struct Esquema;

// Which objects of a schema CriaObjetosEsquema builds.
enum class ObjetosEsquema {
    TabelasEConsultas, // tables with their fields and indexes, and stored queries
    Relacoes,
};

// Builds into the open database `db` the objects of one kind of `esquema`, read by LeitorDef from
// `texto`, in the order of the text: for callers that build a database in steps (the structure
// adapter adds the relations only after the rows are in, so that the copy is not held up by
// them). Throws the engine's DbError; `linha` is then the line of the text that appends the
// object refused.
void CriaObjetosEsquema(engine::Database& db, const QString& texto, const Esquema& esquema,
                        ObjetosEsquema quais, int& linha);

} // namespace zov::core
