#pragma once

#include "audit_export/arquivos/ConsultasTCE.h"
#include "audit_export/arquivos/MesEnvio.h"

#include <QSet>
#include <QVariant>

namespace zov::engine {
class Database;
}

namespace zov::audit_export {

class InsercaoTCE;

// The build of a clean month's six export tables from the registries and postings, in their file
// form, in this order: `Tabela_989` (the vehicles sent in the month), then the leases, cessions,
// purposes, fill-ups and maintenance of vehicles that have a `Tabela_989` row of any month. The
// month's rows must have been deleted (VerificacaoTCE); the build only appends. The caller owns
// the unit of work. Throws engine::DbError.
class ConstrucaoTCE {
public:
    ConstrucaoTCE(engine::Database& db, ProgressoTCE progresso = {});
    ~ConstrucaoTCE();

    // `dataGeracao`: the generation date stored in every row (a QDate, or no value).
    void Constroi(const MesEnvio& mes, const QVariant& dataGeracao);

private:
    struct Contexto;
    void Veiculos(Contexto& c);
    void Locacoes(Contexto& c);
    void Cessoes(Contexto& c);
    void Finalidades(Contexto& c);
    void Abastecimentos(Contexto& c);
    void Manutencoes(Contexto& c, bool servicos);

    engine::Database& m_db;
    ProgressoTCE m_progresso;
};

} // namespace zov::audit_export
