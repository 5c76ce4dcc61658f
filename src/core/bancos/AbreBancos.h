#pragma once

#include "engine/DbError.h"

#include <memory>
#include <optional>

namespace zov::engine {
class Database;
class Recordset;
class Workspace;
} // namespace zov::engine

namespace zov::core {

// Database 0 opened a second time, in a workspace of its own, for the sequence numbers alone
// (gTbSequencial lives there): a reservation is written and committed on this connection at once,
// outside whatever transaction the caller has open on gBD. Open from AbreBancos to FechaBancos;
// null otherwise.
engine::Workspace* WorkspaceNumeracao();
engine::Database* BancoNumeracao();

// Table-type record sets on database 0, open from AbreBancos to FechaBancos. Every single-row table
// has its row (added blank at the first opening), current from the opening on.
extern std::unique_ptr<engine::Recordset>
    gTbSequencial; // "SYS~Sequencial" on BancoNumeracao(): pessimistic, index "Chave sequencial"
extern std::unique_ptr<engine::Recordset> gTbCoordenador;  // "Coordenador"
extern std::unique_ptr<engine::Recordset> gTbRespAbastece; // "Responsavel_abastece"
extern std::unique_ptr<engine::Recordset> gTbRespServico;  // "Responsavel_servico"
extern std::unique_ptr<engine::Recordset> gTbUsuario;      // "Usuario": the entity's own row
extern std::unique_ptr<engine::Recordset> gTbGrupos;       // "PW~Grupos"
extern std::unique_ptr<engine::Recordset> gTbUsuarios;     // "PW~Usuarios"
extern std::unique_ptr<engine::Recordset> gTbPermissoes;   // "PW~Tabelas"

// Reads the entity's row (gTbUsuario) again from the file, then runs the hook EntidadeAlterada: whatever reads the entity record (the working-year
// check, the numbering mode, the main window's caption, the backups' names) sees the row as saved at
// once, not after a restart. Throws the engine's DbError when the row cannot be read.
void AtualizaEntidade();

// Opens the three databases of the table of databases into gBD (a database with a password refused
// with 3031 is opened again with its password) and the global record sets above. Before opening,
// a swap of files that a compaction left half-done is finished or undone (RecuperaBancos); a
// database still missing while its folder keeps data of it fails with 3024 naming them
// (RecusaBancoVazio). A database that cannot be read (3343) fails with words naming every whole copy
// of its data with its time, the most recent first, and how to put it back by hand, then the copies
// that cannot serve with why (AvisoBancoDanificado): those beside it (TrocaCompactacao::Copias) and,
// for the fleet database, the unit's backup archives (BackupsConferidos: a whole zip of this unit's
// data). Whole copies beside it spare the repair's question (the
// repair, a compaction, deletes "BAK"); without them, while gPermiteReparo is set, resource text
// 1131 is asked; Yes runs the ReparaBD hook with gPermiteReparo cleared, and the result is true when
// the databases are then open, else the words begin by saying the repair did not recover the file.
// Any other failure, or the answer No, shows the error through MostraErro unless `silencioso` (3343
// without gPermiteReparo shows nothing) and gives false; databases opened before the failing one
// stay open. Never throws a DbError.
bool AbreBancos(bool silencioso);
// The same, handing the failure to the caller instead of showing it: a window that tells in its
// own words what the opening means after its work (`falha` keeps the error when false).
bool AbreBancos(std::optional<engine::DbError>& falha);

// Closes and releases the global record sets and the databases. Never fails.
void FechaBancos() noexcept;

// True when the three databases and the global record sets are open.
bool BancosAbertos();
// While they are not (an opening refused, after a restore say): what a command that needs them tells
// the user instead of running, naming the first database that is not open; empty while they are.
QString RecusaSemBancos();

// For each database of the table: finishes or undoes a compaction's swap that stopped half-way
// (TrocaCompactacao::Recupera). The start-up calls it before it creates a missing database, so a
// database whose swap stopped is never replaced by an empty one. Throws DbError 3043 when the
// system refuses the rename that would put a file back (the files left where they were, the
// message naming them with the cause).
void RecuperaBancos();

// After RecuperaBancos: throws DbError 3024 when database `indice` is missing while its folder keeps
// data of it ("BAK", "PAK", a restore's staged file or kept names: TrocaCompactacao::DadosGuardados),
// the message (AvisoBancoAusente) naming the whole copies, the most recent first, and which to put
// back, then the others with why they cannot serve; for the fleet database the unit's backup
// archives too, checked as for a damaged one. The start-up creates a missing database only when this
// passes: a unit that had the database never gets a new empty one over its data.
void RecusaBancoVazio(int indice);

} // namespace zov::core
