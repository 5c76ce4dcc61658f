/*
 * Turns a window's filters and its order or chosen index into a statement, then has the window's
 * record set opened with it. AbreTabelaTela drives the work: it builds the plan, hands it to the
 * caller's opener, and only after that touches the caption and vgSQL, so an opener that throws
 * leaves both as they were. The plan takes one of two paths, rewriting the query grid's own
 * statement or composing a SELECT over the window's table. The index list in fontes is shared
 * state that planning may refresh.
 */
#include "shell/tela/AberturaTabela.h"

#include "core/base/Condicoes.h"
#include "core/base/SqlTexto.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/tela/TelaRegistros.h"

#include <QStringList>
#include <QWidget>

namespace zov::shell {

namespace {

constexpr QChar kEspacoDuro(0xA0);

// The fixed order comes first and so is the main sort key; the user's order only breaks its ties:
// "Nome" and "Data DESC" give "Nome, Data DESC".
QString CombinaOrdens(const QString& inicial, const QString& usuario) {
    if (!inicial.isEmpty() && !usuario.isEmpty())
        return inicial.trimmed() + QStringLiteral(", ") + usuario.trimmed();
    return (inicial.isEmpty() ? usuario : inicial).trimmed();
}

// "A|B|" splits into A, B and an empty tail, which is dropped; an empty list likewise ends with no
// names. Empty names in between stay, because positions must match the selector's items.
QStringList NomesDaLista(const QString& lista) {
    QStringList nomes = lista.split(u'|');
    if (!nomes.isEmpty() && nomes.last().isEmpty()) nomes.removeLast();
    return nomes;
}

// With two names the valid items are 0 to 3, so an indEmUso of 4 fails here and makes the caller
// refill the list.
bool ListaServe(const QStringList& nomes, const QString& indDefault, int indEmUso) {
    // The selector shows two items before the indexes.
    return nomes.contains(indDefault, Qt::CaseInsensitive) && nomes.size() + 2 > indEmUso;
}

PlanoAbertura PlanoGradeConsulta(const TelaRegistros& j) {
    PlanoAbertura plano;
    plano.sql = j.vgQueryAtual;
    plano.dynaset = true;
    // The query's own condition stays: the window's filters narrow its rows.
    plano.sql = core::AplicaFiltro(plano.sql, core::JuntaCondicoes(j.vgFiltroInicial, j.vgUltimoFiltro));
    // With neither order set, the query keeps its own ORDER BY.
    if (!j.vgOrdemInicial.isEmpty() || !j.vgUltimaOrdem.isEmpty())
        plano.sql = core::TrocaClausula(plano.sql, core::ClausulaOrderBy,
                                        CombinaOrdens(j.vgOrdemInicial, j.vgUltimaOrdem));
    return plano;
}

} // namespace

QString OrdemDoIndice(const QString& campos) {
    QStringList partes;
    for (const QString& campo : campos.split(u';', Qt::SkipEmptyParts)) {
        QString nome = campo.trimmed();
        // The sign is read before it is stripped: "-B" becomes "[B] DESC", while "+A" or a bare
        // "A" sorts ascending.
        const bool desc = nome.startsWith(u'-');
        if (nome.startsWith(u'-') || nome.startsWith(u'+')) nome.remove(0, 1);
        partes << QStringLiteral("[") + nome + QStringLiteral("]") +
                      (desc ? QStringLiteral(" DESC") : QString());
    }
    return partes.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + partes.join(u',');
}

PlanoAbertura MontaPlanoAbertura(const TelaRegistros& j, FontesAbertura& fontes) {
    if (j.vgTipo == TipoTela::GradeConsulta) return PlanoGradeConsulta(j);

    PlanoAbertura plano;
    plano.sql = QStringLiteral("SELECT * FROM ") + core::ColchetaNome(j.vgIdentTab, true);
    if (const QString onde = core::JuntaCondicoes(j.vgFiltroInicial, j.vgUltimoFiltro); !onde.isEmpty())
        plano.sql += QStringLiteral(" WHERE ") + onde;

    QString ordem;
    QString indice;
    if (j.vgIndEmUso == 1 && (!j.vgOrdemInicial.isEmpty() || !j.vgUltimaOrdem.isEmpty())) {
        ordem = QStringLiteral(" ORDER BY ") + CombinaOrdens(j.vgOrdemInicial, j.vgUltimaOrdem);
    } else if (j.vgTipo != TipoTela::EntradaSimples && j.vgIndEmUso > 0) {
        QStringList nomes = NomesDaLista(fontes.listaIndices);
        if (!ListaServe(nomes, j.vgIndDefault, j.vgIndEmUso) && fontes.preencheIndices) {
            fontes.listaIndices = fontes.preencheIndices();
            nomes = NomesDaLista(fontes.listaIndices);
        }
        // Item 1 without order texts gives -1 here, so no index is taken and the statement stays
        // unordered.
        const int posicao = j.vgIndEmUso - 2; // selector item 2 is the first index
        if (posicao >= 0 && posicao < nomes.size()) indice = nomes.at(posicao);
        if (!indice.isEmpty() && fontes.camposDoIndice) ordem = OrdemDoIndice(fontes.camposDoIndice(indice));
    }
    plano.sql += ordem;
    plano.dynaset = !j.vgUltimoFiltro.isEmpty() || !j.vgFiltroInicial.isEmpty() ||
                    !j.vgUltimaOrdem.isEmpty() || !j.vgOrdemInicial.isEmpty();
    // Under a filter the index name is left out of the plan, but its fields still sort the rows
    // through the ORDER BY already added.
    if (!plano.dynaset && j.vgTipo != TipoTela::EntradaSimples) plano.indice = indice;
    return plano;
}

QString TituloComFiltro(const QString& titulo, const QString& filtro, const QString& filtroComTit) {
    // Cutting at the mark drops the suffix of an earlier filter, so repeated openings don't pile
    // up suffixes.
    const qsizetype fim = titulo.indexOf(kEspacoDuro);
    QString curto = fim < 0 ? titulo : titulo.left(fim);
    if (!filtro.isEmpty()) curto += kEspacoDuro + QStringLiteral(" - ") + filtroComTit;
    return curto;
}

void AbreTabelaTela(TelaRegistros& janela, FontesAbertura& fontes, const AbridorTabela& abridor) {
    const TelaOcupada ocupada;

    const PlanoAbertura plano = MontaPlanoAbertura(janela, fontes);
    const bool gradeConsulta = janela.vgTipo == TipoTela::GradeConsulta;
    // Read before the opener runs, since opening replaces the record set this asks about.
    const bool posicionada = !gradeConsulta && janela.Registros().NoRegistro();
    if (abridor) abridor(janela, plano);
    if (posicionada) janela.SincronizaTabela();
    QWidget* w = janela.Janela();
    if (w && !gradeConsulta)
        w->setWindowTitle(
            TituloComFiltro(w->windowTitle(), janela.vgUltimoFiltro, janela.vgUltimoFiltroComTit));
    janela.vgSQL = plano.sql;
}

} // namespace zov::shell
