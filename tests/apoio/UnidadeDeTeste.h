#pragma once

#include "engine/Parametros.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <utility>
#include <vector>

namespace zov::core::teste {

// A managing unit for a test, built in a few lines: its three databases (VEICULO, CLIENTES, XAL,
// copied from databases built once per test run from the delivered schema texts) in a fresh
// QTemporaryDir, the keys of the delivered settings file, the program's resource file, the session
// globals pointing at the unit, and the database hooks recording what the user would have seen.
// Nothing is opened: call abre() (AbreBancos) or open gBD yourself. The destructor closes the
// databases (FechaBancos) and empties the hooks.
//
//     UnidadeDeTeste u;
//     u.insere(0, "Motorista", {{"Codigo_m", "0007"}, {"Nome", "JOSÉ"}});
//     ASSERT_TRUE(u.abre());
//     ... drive the window or the service ...
//     EXPECT_EQ(u.consulta(0, "SELECT Nome FROM Motorista WHERE Codigo_m = ?", {"0007"}), QStringList{"JOSÉ"});
//
// One unit at a time per process (the session globals are the program's).
class UnidadeDeTeste {
public:
    UnidadeDeTeste();
    ~UnidadeDeTeste();
    UnidadeDeTeste(const UnidadeDeTeste&) = delete;
    UnidadeDeTeste& operator=(const UnidadeDeTeste&) = delete;

    // AbreBancos(false): the databases in gBD and the global record sets.
    bool abre();

    // Replaces the unit's (still closed) VEICULO.MDB with a copy of a generated municipality
    // (apoio/MunicipioDeTeste.h): for benchmarks and tests that need realistic volumes.
    void usaMunicipio(double escala = 1.0, quint64 semente = 1, int exercicio = 2026);

    QString pasta() const { return m_pasta.path(); }
    // Database i's file, or its companion with the extension given ("PAK", "BAK", "LDB").
    QString arquivo(int i, const QString& extensao = QStringLiteral("MDB")) const;
    // Runs SQL of the system's dialect on database i through an opening of its own (committed at
    // once, whatever gBD is doing).
    void executa(int i, const QString& sql, const engine::Parametros& valores = {}) const;
    // Adds one row to `tabela` of database i: field name -> value.
    void insere(int i, const QString& tabela, const QVariantMap& campos) const;
    // The first column of a query's rows, as text (Null as the empty text), through an opening of its own.
    QStringList consulta(int i, const QString& sql, const engine::Parametros& valores = {}) const;

    // What the database hooks were given.
    std::vector<int> avisos; // resource numbers of the warnings shown
    QStringList textosAvisos;
    std::vector<int> perguntas; // resource numbers of the questions asked
    bool resposta = false;      // answer to every question
    std::vector<int> erros;     // engine numbers shown in the error box
    int encerramentos = 0;
    std::vector<std::pair<int, int>> permissoes;
    std::vector<int> tentativas; // arguments of every AguardaSequencial call
    int limiteTentativas = 3;    // AguardaSequencial gives up after this many calls

private:
    QTemporaryDir m_pasta;
};

} // namespace zov::core::teste
