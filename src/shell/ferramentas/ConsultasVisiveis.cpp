/*
 * Decides whether a saved query is offered, with the tests on text, name and owner before the
 * costlier ones on table rights. Visivel takes the tables from Tabelas and stops at the first one
 * refused; PodeConsultar remembers each answer in m_vistos for the queries that follow.
 */
#include "shell/ferramentas/ConsultasVisiveis.h"

#include "core/sessao/Sessao.h"
#include "engine/ConsultaLeitura.h"
#include "engine/Database.h"
#include "engine/DbError.h"

namespace zov::shell {

QStringList ConsultasVisiveis::Tabelas(const ConsultaSalva& c) {
    engine::Database* bd = c.banco >= 0 && c.banco < core::kNumBancos ? core::gBD[size_t(c.banco)].get() : nullptr;
    if (bd) {
        try {
            return engine::TabelasDaLeitura(*bd, ConsultasSalvas::TextoCompleto(c));
        } catch (const engine::DbError&) {
            // Not readable as it stands: the first table decides, and the run says what is wrong.
        }
    }
    return {ConsultasSalvas::PrimeiraTabela(c.sql)};
}

bool ConsultasVisiveis::Visivel(const ConsultaSalva& c) {
    if (c.sql.isEmpty() || c.nome.contains(u'~')) return false;
    if (c.dono != QLatin1String(ConsultasSalvas::kTodos) && c.dono != core::gUsuario) return false;
    // An empty std::function throws when called, so without one the rights are not tested.
    if (!m_direito) return true;
    const QStringList tabelas = Tabelas(c);
    for (const QString& tabela : tabelas)
        if (!PodeConsultar(c.banco, tabela)) return false;
    return true;
}

bool ConsultasVisiveis::PodeConsultar(int banco, const QString& tabela) {
    // Upper case makes "Veiculo" and "VEICULO" one entry; the index keeps tables of the same name
    // in two databases apart.
    const QString chave = QString::number(banco) + u'|' + tabela.toUpper();
    const auto visto = m_vistos.constFind(chave);
    if (visto != m_vistos.constEnd()) return *visto;
    const bool pode = m_direito(banco, tabela) != 0;
    m_vistos.insert(chave, pode);
    return pode;
}

} // namespace zov::shell
