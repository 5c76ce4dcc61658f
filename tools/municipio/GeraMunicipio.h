#pragma once

#include <QString>
#include <QtGlobal>

namespace zov::municipio {

// What to make: the same seed, scale and working year always give the same data.
struct OpcoesMunicipio {
    quint64 semente = 1;
    // 1.0 is the full municipality (20 secretariats, 999 vehicles, 500 drivers, 60 suppliers,
    // 40 contracts, 200,000 fill-ups); 0.01 a small one for tests. Registries keep a few rows at
    // any scale, vehicles at most 999 (their code has three digits).
    double escala = 1.0;
    int exercicio = 2026; // working year: every posting is dated inside it
};

// What was made, counted as written.
struct ResumoMunicipio {
    int secretarias = 0;
    int orgaos = 0;
    int veiculos = 0;
    int motoristas = 0;
    int fornecedores = 0;
    int contratos = 0;
    int abastecimentos = 0;
    int itensAbastecimento = 0;
    int reposicoes = 0;
    int servicos = 0;
    int orcamentos = 0;
    int viagens = 0;
    int retornos = 0;
    int multas = 0;
    qint64 milissegundos = 0; // time taken, building of the empty database included
};

// Builds the fleet database `arquivoBanco` (VEICULO.MDB of a unit's data folder, which must not
// exist yet) from the schema text `arquivoDef` with the password `senha`, and fills it with a
// realistic municipality through the engine layer, in one unit of work. Throws engine::DbError
// when the database cannot be built or written; the file is then removed, so the folder is as it
// was and the run can be repeated.
ResumoMunicipio GeraMunicipio(const QString& arquivoBanco, const QString& arquivoDef, const QString& senha,
                              const OpcoesMunicipio& opcoes);

} // namespace zov::municipio
