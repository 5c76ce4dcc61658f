/*
 * Prints a list report described wholly by a DefinicaoLista: its query, columns, heads and
 * heights. AbreRegistros chooses how the records are opened and AbreConsulta caps how many rows
 * are reported. Cabecalho then sets vgPosLin to the top of the page, and Linha prints each row
 * there and advances it, with CabeLinha testing whether another row fits.
 */
#include "reports/comum/CorpoLista.h"

#include "core/base/SqlTexto.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"

#include <algorithm>

namespace zov::reports {

using output::Formato;

CorpoLista::CorpoLista(DefinicaoLista definicao) : m_def(std::move(definicao)) {
    vgOrdemBase = m_def.ordemFixa;
}

QString CorpoLista::ConsultaBase() const {
    // A query given in the definition wins over the table name.
    return m_def.consulta.isEmpty() ? QStringLiteral("SELECT * FROM ") + m_def.tabela : m_def.consulta;
}

void CorpoLista::AbreRegistros() {
    if (m_def.filtroDoUsuario && !m_def.ordemFixa.isEmpty()) {
        // The table's stored order would lose the report's own order: always the query.
        vgRsRel = Banco().OpenRecordset(vgQueryAtual, engine::dbOpenDynaset);
        vgMudouCriterio = false;
        return;
    }
    // With no user filter, the query is rebuilt from the definition with the fixed order as its
    // ORDER BY. Clearing vgMudouCriterio sends a later call, with the criterion unchanged, to
    // CorpoConsulta instead.
    if (!m_def.filtroDoUsuario && vgMudouCriterio) {
        const QString consulta = core::TrocaClausula(ConsultaBase(), core::ClausulaOrderBy, m_def.ordemFixa);
        vgRsRel = Banco().OpenRecordset(consulta, engine::dbOpenDynaset);
        vgMudouCriterio = false;
        return;
    }
    CorpoConsulta::AbreRegistros();
}

int CorpoLista::AbreConsulta() {
    const int linhas = CorpoConsulta::AbreConsulta();
    // A limite of zero or less means no cap; with limite 20, 50 rows become 20 and 12 stay 12.
    return m_def.limite > 0 ? std::min(linhas, m_def.limite) : linhas;
}

void CorpoLista::TitulosColunas(output::SaidaRelatorio& s) {
    bool algum = false;
    for (const ColunaLista& c : m_def.colunas) {
        if (c.titulo.texto.isEmpty())
            continue;
        s.ImprimeItem(c.titulo.texto, c.titulo.x, c.titulo.y, Formato().Limite(c.titulo.largura));
        algum = true;
    }
    // The rule under the heads is drawn only if some column has a head.
    if (algum)
        Regua(s, m_def.modelo.x1ReguaColunas, 29.1, m_def.modelo.x2ReguaColunas, 29.1);
}

void CorpoLista::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPosLin = AjustaAlturaTexto(m_def.modelo.topo);
    // titulosAntes changes only the order of drawing: the heads get the same coordinates either
    // way.
    if (m_def.titulosAntes)
        TitulosColunas(s);
    BlocoTitulo(s, m_def.titulo, vgDataEmissao.date(), pagina);
    Regua(s, m_def.modelo.xReguaTitulo, 22.88, 194.7, 22.88);
    Rodape(s, m_def.modelo.rodape);
    if (!m_def.titulosAntes)
        TitulosColunas(s);
}

bool CorpoLista::CabeLinha() const {
    return Cabe(m_def.alturaLinha, m_def.modelo.limite);
}

QVariant CorpoLista::Valor(const ColunaLista& c, int i) const {
    QVariant v = vgLinhas.Valor(i, c.campo);
    // A joined pair returns here, so desde does not apply to it, and the " - " appears even when
    // one of the two is empty.
    if (!c.segundoCampo.isEmpty())
        return v.toString() + QStringLiteral(" - ") + vgLinhas.Valor(i, c.segundoCampo).toString();
    // desde counts from 1: with desde 4, "ABCDEF" prints as "DEF". A null skips the cut and so
    // stays null instead of becoming an empty string.
    if (c.desde > 1 && !output::EhNulo(v))
        v = v.toString().mid(c.desde - 1);
    return v;
}

double CorpoLista::Linha(output::SaidaRelatorio& s, int i) {
    for (const ColunaLista& c : m_def.colunas) {
        Formato f = Formato().Limite(c.largura);
        if (c.alinha == Alinha::Direita)
            f.Direita();
        else if (c.alinha == Alinha::Centro)
            f.Centro(c.largura);
        s.ImprimeItem(Valor(c, i), c.x, vgPosLin, f, c.mascara);
    }
    ++vgQReg;
    return AvancaLinha(m_def.alturaLinha, m_def.lacuna);
}

} // namespace zov::reports
