#pragma once

#include <QString>
#include <array>
#include <memory>

namespace zov::engine {
class Database;
class DBEngine;
} // namespace zov::engine

namespace zov::core {

// The session state of the main program: filled step by step by the start-up and read by every
// part of the program. One user-interface thread reads and writes it.

inline constexpr int kNumBancos = 3; // 0 VEICULO (fleet, rights, sequences), 1 CLIENTES, 2 XAL

extern QString gDirAplicacao;  // program folder, always ending in "/"
extern QString gArqIni;        // INI in use: ZOV.INI until a unit is chosen, then "<unit>.ini"
extern QString gArqIniView;    // saved-query file "ZOV VIEW.INI" in the folder of database 0
extern QString gEstacao;       // station name followed by " - ": prefix of per-station INI sections
extern QString gFirmaNome;     // managing unit chosen
extern QString gUsuario;       // logged-in user; empty until a login succeeds
extern QString gGrupoUsuario;
extern QString gObsUsuario;
extern QString gEspacos;       // three non-breaking spaces
extern QString gTituloMsg;     // title of the program's message boxes
extern QString gNomeAplicacao;
extern QString gChaveRecursos; // scrambler key of the resource file
extern QString gChavePermissoes; // scrambler key of the rights tables
extern QString gSenhaInicial;  // password of the first user created with the rights
extern qint16 gBarraFerramentas;
extern bool gTemImpressora;
extern bool gPermiteReparo;
extern bool gSincronizandoMenus;
extern bool gPrimeiraVez;
extern double gIdentificacao;  // number of this session, stored with sequence reservations

// The query builder's function names, in the order its lists use ("FORMAT" stands at 3 and 4).
extern const std::array<QString, 14> gFuncoesSQL;

// The table of databases, indexed 0 to 2.
extern std::array<QString, kNumBancos> gBancos;      // file names
extern std::array<QString, kNumBancos> gSenhaBancos; // empty: no password
extern std::array<bool, kNumBancos> gLogAtivo;
extern std::array<QString, kNumBancos> gChaveLog;
extern std::array<QString, kNumBancos> gDirBancos;   // folders, each ending in "/"
// A database of the session, gBD(i), null while it is not open (before the start-up opens it, or
// after an opening that failed: a restore whose reopening was refused). Reaching through a null one
// with -> or * throws the engine's DbError 3420 naming the file and what to do, never a crash; get()
// and the tests for null stay as they are, for code that checks first.
class BancoDaSessao : public std::unique_ptr<engine::Database> {
public:
    explicit BancoDaSessao(int indice);
    using std::unique_ptr<engine::Database>::operator=;
    engine::Database* operator->() const { return &**this; }
    engine::Database& operator*() const;

private:
    int indice_;
};
extern std::array<BancoDaSessao, kNumBancos> gBD;

// The program's one database engine.
engine::DBEngine& gDBEngine();

// Full path of database i: gDirBancos(i) followed by gBancos(i).
QString CaminhoBanco(int i);

// Connect text that opens database i with its password (empty when it has none).
QString ConexaoBanco(int i);
// Connect text that opens a database with `senha` (empty for an empty password).
QString ConexaoComSenha(const QString& senha);

// Fills the table of databases and the keys from the settings file ZOV.INI of the program
// folder, section "Chaves". Returns the names of the keys that are missing there (the program
// cannot work without them); empty when all are present.
QStringList CarregaChaves(const QString& arqIniPrograma);

// Waits `segundos`, letting the engine free the locks it no longer needs and processing window
// events other than the user's input (keys and clicks are delivered after the wait) on every pass. Ends early just after midnight, when the clock's seconds since midnight
// fall below the wait asked for.
void Espera(double segundos);

} // namespace zov::core
