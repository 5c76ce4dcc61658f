#pragma once

#include "reports/trips/CorpoRequisicao.h"

#include <functional>
#include <utility>
#include <vector>

namespace zov::reports {

// A text's place on a line (mm): where it begins (or ends, right-aligned), its width, and how far
// below the line it stands.
struct LugarTexto {
    double x;
    double limite;
    bool direita = false;
    double abaixo = 0;
};

struct RotuloDesenhado {
    QString texto;
    LugarTexto lugar;
};

// What a posting's line reads: its fields, and the registries the run read (by the name the
// definition gave them).
class PostagemLida {
public:
    PostagemLida(const output::LinhasRelatorio& linhas, int i,
                 const QHash<QString, QHash<QString, QVariantList>>& cadastros)
        : m_linhas(linhas), m_i(i), m_cadastros(cadastros) {}
    QVariant Campo(const QString& campo) const;
    // Column c of registry `cadastro`'s row whose code is the posting's field `campo`; null when the
    // code names no row.
    QVariant Cadastro(const QString& cadastro, const QString& campo, int c) const;

private:
    const output::LinhasRelatorio& m_linhas;
    int m_i;
    const QHash<QString, QHash<QString, QVariantList>>& m_cadastros;
};

// A value of a posting's line: what it prints, where, and its mask.
struct CelulaPostagem {
    std::function<QVariant(const PostagemLida&)> valor;
    LugarTexto lugar;
    QString mascara = {};
};

// One line of a posting: its cells on one y, then the step to the next line.
struct LinhaDePostagem {
    std::vector<CelulaPostagem> celulas;
    double altura;
};

// A requisition's page heading and the heading of a sheet's lower half (mm). The title block and
// the title rule stand at the top; the footer's rule runs from 1.05 mm to x2; the column heads
// stand between two rules, the lower one from x1Colunas to x2Colunas.
struct CabecalhoDeRequisicao {
    double topo;                 // the first posting line
    double x2;                   // the title rule's and the footer rule's right end
    double yRodape, yTextoRodape;
    double yColunas;
    double x1Colunas, x2Colunas, yReguaColunas;
    // The lower half: its title block's first line and line step, the gap from the title to the
    // upper rule and the column heads' height, its own footer over the upper half's end.
    double yMarcaMetade, passoMetade;
    double antesReguaMetade;
    double yRodapeMetade, yTextoRodapeMetade;
};

// A discount printed under the total ("Desconto >>>", "Líquido >>>" and a rule), where the
// posting holds one above zero.
struct DescontoDeRequisicao {
    QString campo; // empty: the requisition has no discount
    double xRotulo = 0, xValor = 0, limiteValor = 0, x2Regua = 0;
};

// A requisition as data (mm where not said): its posting table and criteria fields, its items,
// the registries it looks up, its heading, its posting line, its items head, item line and total
// line, and what a posting without items leaves.
struct DefinicaoRequisicao {
    QString titulo;    // the title block's text
    QString tituloLog; // the run's name in the log
    QString tabela;    // the postings
    QString campoData, campoNumero; // fields of the postings and of their items
    // The item table, and of each item the code, quantity and total (in that order) and their
    // order within a posting (the item table carries the posting's date, number and vehicle).
    QString tabelaItens;
    QString colunasItens, ordemItens;
    QString cadastroItens; // code → description of an item
    // The registries the posting line looks up: a name and its query (the first column the code).
    std::vector<std::pair<QString, QString>> cadastros;
    // A month or a day (number of 2 or 5 characters) prints two per sheet.
    bool duasPorNumeroParcial = false;
    // A posting without items closes with a zero total when a later posting's items follow it in
    // the item table's key order (the items looked for were simply not there).
    bool totalQuandoItensSeguem = false;
    ModeloRequisicao modelo;
    CabecalhoDeRequisicao cabecalho;
    std::vector<RotuloDesenhado> colunas; // the postings' column heads, on one line
    std::vector<LinhaDePostagem> linhas;
    // What a posting without items leaves below its line: when the item table is empty, and always.
    double semItensTabelaVazia = 0, semItens = 0;
    // The items head: the gap above it, its captions, its rules from x1 to x2 (the upper at its
    // top, the lower `reguaInferior` below it) and its height.
    double antesItens;
    std::vector<RotuloDesenhado> titulosItens;
    double x1Itens, x2Itens, reguaInferior, alturaItens;
    // An item line: the item's code, description, quantity (with its mask) and total.
    LugarTexto codigo, descricao, quantidade, total;
    QString mascaraQuantidade;
    // The total line: the gap above it (left out right after a page break), its rule from x1 to
    // x2 on the line, and the total; then the discount, and the step below.
    double antesTotal;
    double x1Total, x2Total;
    LugarTexto valorTotal;
    DescontoDeRequisicao desconto;
    double aposTotal;
};

// The body of every requisition (fuel, parts, services): a DefinicaoRequisicao drawn over the
// posting table, by number or by period.
class RequisicaoDesenhada : public CorpoRequisicao {
public:
    explicit RequisicaoDesenhada(const DefinicaoRequisicao& definicao);

    // Criteria: the posting number (2, 5 or 9 characters), or the period when porPeriodo; two
    // requisitions per sheet ("Duas Requisições por Folha"), which a period always prints.
    QString vgNumero;
    bool porPeriodo = false;
    QDate dataInicial, dataFinal;
    bool duasPorFolha = false;
    // A month or a day is printed two per sheet where the definition says so.
    static bool NumeroParcial(const QString& numero) { return numero.size() == 2 || numero.size() == 5; }

    QString TituloLog() const override { return m_def.tituloLog; }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }

    // The postings the first stage reads: more than a page holds (two per sheet), so that the
    // first page ends, and knows a second follows, without waiting for the rest.
    static constexpr int kPostagensDaPrimeiraEtapa = 4;

protected:
    // The run reads in two stages of one read transaction (CorpoPreparado::LeEmEtapas): the
    // registries and the first postings in the report's order with their items, then every posting
    // again with its items, those taken skipped. The order ends on the posting's key, so that both
    // statements give the first postings in one order.
    bool AbreEmEtapas() override;
    void ProssegueLeitura(int etapa) override;
    QString Tabela() const override { return m_def.tabela; }
    ModeloRequisicao Modelo() const override { return m_def.modelo; }
    bool Condicao(QString& sql, engine::Parametros& valores) const override;
    bool DuasPorFolha() const override;
    void LeCadastros() override;
    std::vector<ItemRequisicao> LeItens(int i) override;
    std::vector<std::vector<ItemRequisicao>> LeItensDaCorrida() override;
    // Where the items are, by the definition.
    FonteItens Itens() const;
    void CabecalhoPagina(output::SaidaRelatorio& saida, int numero) override;
    void LinhaPostagem(output::SaidaRelatorio& saida, int i) override;
    bool FechaSemItens(int i) override;
    void SemItens(output::SaidaRelatorio& saida, int i) override;
    void CabecalhoItens(output::SaidaRelatorio& saida) override;
    void LinhaItem(output::SaidaRelatorio& saida, const ItemRequisicao& item) override;
    double AlturaFechamento(int i) const override;
    void FechaPostagem(output::SaidaRelatorio& saida, int i) override;
    void MetadeInferior(output::SaidaRelatorio& saida, int numero) override;

private:
    // The statements of a stage over the run's postings: the postings, their items with each
    // posting's key first, and (where a posting without items may close with its total) the keys
    // of the postings without items that close so. Only the first ones (primeiras): their keys
    // first, then each of those statements once per key.
    std::vector<engine::LeituraEmEtapas::Instrucao> InstrucoesDasPostagens(bool primeiras) const;
    // The run's postings statement reading colunas, its first kPostagensDaPrimeiraEtapa alone
    // with primeiras.
    QString Postagens(bool primeiras, const QString& colunas) const;
    // Takes in stage etapa's postings, their items and closing keys.
    void TomaEtapa(int etapa);

    // The postings' column heads at y.
    void Colunas(output::SaidaRelatorio& saida, double y) const;
    Decimal Desconto(int i) const;

    const DefinicaoRequisicao& m_def;
    QHash<QString, QHash<QString, QVariantList>> m_cadastros;
    QHash<QString, QVariantList> m_descricoes;
    bool m_semItens = false; // the item table has no row at all
    engine::Parametros m_valores; // the condition's values, of every statement of the run
};

// The requisitions.
const DefinicaoRequisicao& RequisicaoDeAbastecimento();
const DefinicaoRequisicao& RequisicaoDePecas();
const DefinicaoRequisicao& RequisicaoDeServicos();

} // namespace zov::reports
