#pragma once

#include "audit_export/arquivos/ConsultasTCE.h"
#include "audit_export/arquivos/CriticaTCE.h"
#include "audit_export/arquivos/MesEnvio.h"

namespace zov::engine {
class Database;
}

namespace zov::audit_export {

// The checks of a month before its export tables are built: clears the month's rows of the six
// export tables and the whole critique table, then examines the registries and postings and
// writes one critique row per shortcoming:
//   - every vehicle sent in any month (`Envio` holding a month other than "999999"): the
//     nineteen tests of TestaVeiculo;
//   - every secretariat: some budget organ and unit registered for it, in any working year;
//   - the persons responsible for fuelling and for services: a CPF registered;
//   - the parts replacements of the month: their supplier's CNPJ;
//   - the fill-ups, parts replacements and services dated in the month without a month of sending
//     (no `Envio`, or one whose number is 0): no month's files would carry them.
// The caller owns the unit of work: nothing here commits. Throws engine::DbError.
class VerificacaoTCE {
public:
    VerificacaoTCE(engine::Database& db, ProgressoTCE progresso = {});

    // The findings written to `Tabela_erro`, in the order written.
    CriticasTCE Verifica(const MesEnvio& mes);

private:
    void ApagaMes(const MesEnvio& mes);
    void VerificaVeiculos(CriticasTCE& criticas);
    void VerificaSecretarias(CriticasTCE& criticas);
    void VerificaResponsaveis(CriticasTCE& criticas);
    void VerificaFornecedores(const MesEnvio& mes, CriticasTCE& criticas);
    void VerificaEnvios(const MesEnvio& mes, CriticasTCE& criticas);
    void Grava(const CriticasTCE& criticas);

    engine::Database& m_db;
    ProgressoTCE m_progresso;
};

// The six export tables, in the order they are built and written.
inline constexpr const char* kTabelasExportacao[] = {"Tabela_989", "Tabela_990", "Tabela_991",
                                                     "Tabela_992", "Tabela_994", "Tabela_995"};

// The progress label of the checks and the build.
inline constexpr const char* kRotuloVerificacao = "Verificando informações...";

} // namespace zov::audit_export
