/*
 * Runs a report's rows from either a stored table or a built query, depending on whether the
 * user's criteria have changed. DefineFiltro records the criteria and raises vgMudouCriterio;
 * AbreConsulta then builds the SQL, opens or refreshes vgRsRel and loads it into vgLinhas. The SQL
 * must be built before the rows are opened, because AbreRegistros reads vgQueryAtual.
 */
#include "output/CorpoConsulta.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Condicoes.h"
#include "core/base/SqlTexto.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

#include <QStringList>

namespace zov::output {

QVariant CampoEntidade(const QString& campo) {
    try {
        if (!core::gTbUsuario || core::gTbUsuario->Eof() || core::gTbUsuario->Bof())
            return {};
        return core::gTbUsuario->Fields(campo).Value();
    } catch (const engine::DbError&) {
        return {}; // a unit without the field prints nothing in its place
    }
}

CorpoConsulta::CorpoConsulta() = default;
CorpoConsulta::~CorpoConsulta() = default;

engine::Database& CorpoConsulta::Banco() const {
    // The sign is tested before the cast, since -1 as size_t would become a huge index.
    engine::Database* bd = vgDbAtual >= 0 && size_t(vgDbAtual) < core::gBD.size() ? core::gBD[size_t(vgDbAtual)].get()
                                                                                  : nullptr;
    if (!bd)
        throw engine::DbError(3420, QStringLiteral("O banco de dados não está aberto."));
    return *bd;
}

void CorpoConsulta::AbreTabela() {
    vgRsRel = Banco().OpenRecordset(TabelaPrincipal(), engine::dbOpenTable);
}

void CorpoConsulta::DefineFiltro(const QString& filtro, const QString& ordem) {
    const QString f = filtro.trimmed();
    const QString o = ordem.trimmed();
    // Clearing a filter counts as a change too, so the next run reads the query instead of
    // returning to the table. The flag is only raised here; AbreRegistros lowers it.
    if (f != vgUltimoFiltro || o != vgUltimaOrdem)
        vgMudouCriterio = true;
    vgUltimoFiltro = f;
    vgUltimaOrdem = o;
}

void CorpoConsulta::MontaConsulta() {
    QString q = ConsultaBase();
    q = core::AplicaFiltro(q, vgUltimoFiltro);
    // The base query's own order is kept from the first run on. With "Nome" there and "Data" from
    // the user, the clause becomes "Nome, Data".
    if (vgOrdemBase.isEmpty())
        vgOrdemBase = core::ExtraiClausula(q, core::ClausulaOrderBy);
    if (!vgOrdemBase.isEmpty() || !vgUltimaOrdem.isEmpty()) {
        QString ordem = vgOrdemBase;
        if (!ordem.isEmpty() && !vgUltimaOrdem.isEmpty())
            ordem += QStringLiteral(", ");
        ordem += vgUltimaOrdem;
        q = core::TrocaClausula(q, core::ClausulaOrderBy, ordem);
    }
    vgQueryAtual = q;
}

QString CorpoConsulta::ComFiltro(const QString& sql, const QString& condicao, const QString& ordem,
                                 bool usuarioPrimeiro) const {
    QString q = sql;
    if (const QString onde = core::JuntaCondicoes(condicao, vgUltimoFiltro); !onde.isEmpty())
        q = core::TrocaClausula(q, core::ClausulaWhere, onde);
    QStringList partes;
    // Blank parts are dropped so no stray comma reaches the SQL; if both are blank, sql keeps its
    // own ORDER BY.
    for (const QString& parte : usuarioPrimeiro ? QStringList{vgUltimaOrdem, ordem} : QStringList{ordem, vgUltimaOrdem})
        if (!parte.isEmpty())
            partes << parte;
    if (!partes.isEmpty())
        q = core::TrocaClausula(q, core::ClausulaOrderBy, partes.join(QStringLiteral(", ")));
    return q;
}

void CorpoConsulta::AbreRegistros() {
    if (vgMudouCriterio || !vgRsRel) {
        // The new set is held locally until it opens: if opening throws, vgRsRel and the flag stay
        // unchanged and the next run tries again.
        auto rs = vgMudouCriterio ? Banco().OpenRecordset(vgQueryAtual, engine::dbOpenDynaset)
                                  : Banco().OpenRecordset(TabelaPrincipal(), engine::dbOpenTable);
        vgRsRel = std::move(rs);
        vgMudouCriterio = false;
    } else if (vgRsRel->Type() != engine::dbOpenTable) {
        // A query's rows were read when it opened: a new run with the same criteria reads them
        // again, inside this run's state, or it would print the rows of the run before.
        vgRsRel->Requery();
    }
}

int CorpoConsulta::AbreConsulta() {
    MontaConsulta();
    AbreRegistros();
    vgLinhas.Le(*vgRsRel);
    vgQReg = 0;
    return vgLinhas.Quantidade();
}

} // namespace zov::output
