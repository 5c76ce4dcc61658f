#pragma once

#include "output/CorpoRelatorio.h"
#include "output/LinhasRelatorio.h"

#include <QString>

#include <memory>

namespace zov::engine {
class Database;
class Recordset;
}

namespace zov::output {

// A report body over one query of one database: it owns the record set, the user's filter and
// order, and builds the query of a run. It needs no window: the criteria window owns one and
// copies its criteria into it, and a posting window's print button, the e-mail window or a test
// runs one with its criteria set in code (see RodaCorpo.h).
//
// The query of a fresh run: ConsultaBase(); the user's filter, when there is one, joined with its
// WHERE condition (core::AplicaFiltro); its ORDER BY (or vgOrdemBase when the report sets a fixed order) comes first, then the
// user's order. The table opened by AbreTabela (the table's stored order) serves every run until
// the filter or the order changes; then the query is read.
class CorpoConsulta : public CorpoRelatorio {
public:
    CorpoConsulta();
    ~CorpoConsulta() override;

    // The table of the report and the query of a run.
    virtual QString TabelaPrincipal() const = 0;
    virtual QString ConsultaBase() const = 0;

    // Opens TabelaPrincipal as a table record set: the rows a run reads until a filter or an order
    // is set, and the fields the filter dialog offers. Throws the engine's error.
    void AbreTabela();
    // The record set in use (the table, or the last query read); null before AbreTabela.
    engine::Recordset* Registros() const { return vgRsRel.get(); }

    // The user's filter (an SQL condition) and order; a change makes the next run read the query.
    void DefineFiltro(const QString& filtro, const QString& ordem);

    int AbreConsulta() override;

    int vgDbAtual = 0;            // the database of the report (index into the open databases)
    QString vgUltimoFiltro;
    QString vgUltimaOrdem;
    bool vgMudouCriterio = false; // the filter or order changed since the record set was read
    QString vgOrdemBase;          // the report's own order, before the user's
    QString vgQueryAtual;         // the query of the last fresh run
    int vgQReg = 0;               // rows done in the run

protected:
    // Builds vgQueryAtual as above.
    void MontaConsulta();
    // The query of a body with a condition of its own: sql with its WHERE clause the body's
    // condition joined with the user's filter (core::JuntaCondicoes, each side parenthesised; sql's
    // own WHERE stays when both are blank), and its ORDER BY the body's order then the user's (the
    // user's first with usuarioPrimeiro). Every report body that narrows its rows joins the filter here.
    QString ComFiltro(const QString& sql, const QString& condicao, const QString& ordem,
                      bool usuarioPrimeiro = false) const;
    // Opens the record set of a run: the query when the criteria changed (or nothing is open yet),
    // else the record set in use, read again from its first row (a query's rows read anew from the
    // file, never those of the run before).
    virtual void AbreRegistros();
    // The database of the report; error 3420 when it is not open.
    engine::Database& Banco() const;

    LinhasRelatorio vgLinhas;
    std::unique_ptr<engine::Recordset> vgRsRel;
};

// A field of the entity record (the managing unit's own row: Nome, Escritorio, Exercicio, Trel);
// null when the unit has no such field.
QVariant CampoEntidade(const QString& campo);

} // namespace zov::output
