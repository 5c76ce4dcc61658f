#pragma once

#include <QString>

#include <array>
#include <functional>

namespace zov::core {

// A numbered key of database 0: its table and field.
struct ParNumerado {
    const char* tabela;
    const char* campo;
};

// The numbered keys kept in "SYS~Sequencial", in the order they are reseeded.
inline constexpr std::array<ParNumerado, 8> kParesNumerados{{
    {"Combustivel", "Codigo_c"},
    {"Fornecedor", "Codigo"},
    {"Motorista", "Codigo_m"},
    {"Natureza", "Codigo_n"},
    {"Pecas", "Codigo_p"},
    {"Secretaria", "Codigo secretaria"},
    {"Tipo_servico", "Codigo servico"},
    {"Veiculo", "Codigo_v"},
}};

// What the daily maintenance tells while it runs, so that a window can show it. Every member is
// optional and is called on the caller's thread.
struct AcompanhaManutencao {
    // Database `banco` (0 to 2) is about to be compacted: its file and size in bytes.
    std::function<void(int banco, const QString& arquivo, qint64 tamanho)> compacta;
    // About every 50 ms while it is compacted: the bytes its compacted copy holds so far.
    std::function<void(int banco, qint64 gravados)> andamento;
    // The compactions are over: the databases are reopened, the rights and sequences rebuilt.
    std::function<void()> reabre;
};

// The once-a-day work: closes the databases, compacts each one in turn (TrocaCompactacao::Compacta,
// leaving the previous file as "BAK"), reopens them (AbreBancos), rebuilds the rights
// (AtualizaPermissoes hook with -1, -1) and reseeds the sequences (ReiniciaSequencias).
// The first compaction that fails stops the loop (the later databases stay as they are) and is
// reported through the Aviso hook, after which the databases are reopened and neither the rights nor
// the sequences are touched: resource text 130 when the database is open at another station (3356,
// 3196), else resource text 120 followed by " (", the error number and ")". When a reopening fails
// (its error box shown), the EncerraPrograma hook ends the program. True when all of it was done.
// Each compaction runs on a thread of its own while the calling thread reports its progress through
// `acompanha` (so a window stays painted); nothing else reads or writes a database meanwhile.
bool ManutencaoDiaria(const AcompanhaManutencao& acompanha = {});

// Rebuilds "SYS~Sequencial" from the data for kParesNumerados (RefazSequencias): all of it or,
// on any failure, nothing; the failure is shown through the MostraErro hook and the result is false.
bool ReiniciaSequencias();

} // namespace zov::core
