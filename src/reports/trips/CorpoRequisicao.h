#pragma once

#include "engine/Decimal.h"
#include "engine/Parametros.h"
#include "reports/comum/CorpoPreparado.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/ItensDasPostagens.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace zov::reports {

// One item of a posting as its requisition prints it.
struct ItemRequisicao {
    QString codigo;      // fuel, part or service type code
    QString descricao;   // from its registry; empty when the code names no row
    QVariant quantidade; // litres, parts or hours as stored
    Decimal total;
};

// The posting-number criterion of the requisitions, typed with the mask "99.99.999": 2 characters
// select a month (MM), 5 a day (MM.DD), 9 one posting (MM.DD.NNN).
struct CriterioNumero {
    QString condicao; // over the number field, with one `?`
    QString valor;    // its bound value
};
// The condition of numero over campo ("[Numero abastece]"); nothing for any other length, which
// the windows refuse (MensagemNumeroInvalido) so that no run selects what the user did not ask.
std::optional<CriterioNumero> CondicaoDoNumero(const QString& campo, const QString& numero);
// The condition a run uses: CondicaoDoNumero, and for a number of another length (a body run from
// code) the number itself, which names no posting, so that such a run selects nothing.
CriterioNumero CondicaoDaCorrida(const QString& campo, const QString& numero);
// The refusal of a number of another length; rotulo names the field ("Nº da Requisição").
QString MensagemNumeroInvalido(const QString& rotulo);


// Where a requisition's parts may stand on the page (mm).
struct ModeloRequisicao {
    double limiteBloco;          // a posting's line begins on the page while y + 3.7 stays within it
    double limiteItem;           // an item line, likewise
    double limitePrimeiroItem;   // y + folgaPrimeiroItem beyond it puts the first item on the next page
    double folgaPrimeiroItem;
    double alturaItem = 3.7;
    double limiteFechamento;     // the total (and discount) lines end within it, else on the next page
    double limiteMetadeSuperior; // with two per sheet, the lower half opens when the upper ended above it
};

// The body every posting document shares (fuel, parts and service requisitions, parts by vehicle):
// one block per posting of the query (its line, its items under an items head, its total), a block
// whose items run past the page continuing on the next one under the items head (the page is
// stored as beginning inside the posting, vgLinhaPagina = the next item + 1, the total n + 1), one
// posting per sheet or two (the lower half under a heading of its own), and heading numbers that
// count 1, 2, 3 over the headings printed (pages, and the lower halves).
//
// A derived report gives its query, its registries, its positions and the drawing of each part.
// A body may read its run in stages (AbreEmEtapas): its first postings with their items first, so
// that the first page is laid out while the rest of the period is still being read.
class CorpoRequisicao : public CorpoPreparado {
public:
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;
    // The heading counter at a page's start, and the grand total where the report keeps one.
    QVariant ValorPagina() const override;
    void DefineValorPagina(const QVariant& valor) override;
    // The postings whose items are known so far.
    int Preparadas() const override { return int(m_itens.size()); }

protected:
    // A body that reads its run in stages starts the reading here and takes in its first stage
    // (AcrescentaPostagens) and returns true; false (the default): AbreConsulta reads every
    // posting and its items at once (LeCadastros, LeItensDaCorrida, FechaSemItens).
    virtual bool AbreEmEtapas() { return false; }
    // Takes in a stage's postings, from its row pular on (those before were taken from an earlier
    // stage of the same reading), with each one's items and whether one without items closes with
    // its total lines.
    void AcrescentaPostagens(engine::Recordset& postagens, int pular,
                             std::vector<std::vector<ItemRequisicao>> itens, const std::vector<bool>& fechaSemItens);
    // Registry rows read by a stage: code (first column) -> the other fields.
    static QHash<QString, QVariantList> LeCadastro(engine::Recordset& rs);
    virtual ModeloRequisicao Modelo() const = 0;
    // The run's condition over the posting table, its values bound; false: no condition.
    virtual bool Condicao(QString& sql, engine::Parametros& valores) const = 0;
    // Read at the start of a run: two postings per sheet, and a new page after every posting (or
    // after every sheet); a report that lists postings one after another (parts by vehicle) says no.
    virtual bool DuasPorFolha() const = 0;
    virtual bool UmaPorFolha() const { return true; }
    // The registries the run looks up, read once per run.
    virtual void LeCadastros() = 0;
    // The items of posting i, in the order they print; read for every posting when the run opens.
    virtual std::vector<ItemRequisicao> LeItens(int i) = 0;
    // Every posting's items, in the postings' order, when the run opens: by default each posting's
    // LeItens; a report of many postings reads them together (LeItensDe a FonteItens).
    virtual std::vector<std::vector<ItemRequisicao>> LeItensDaCorrida();

    // The page heading and footer with the heading's number; leaves vgPosLin at the first line.
    virtual void CabecalhoPagina(output::SaidaRelatorio& saida, int numero) = 0;
    // The posting's own lines; advances vgPosLin past them.
    virtual void LinhaPostagem(output::SaidaRelatorio& saida, int i) = 0;
    // A posting whose items were not found: true when it still closes with its total lines (a
    // zero total, a discount), else SemItens places what it leaves instead. Asked when the run
    // opens (it may read the file).
    virtual bool FechaSemItens(int i) { (void)i; return false; }
    virtual void SemItens(output::SaidaRelatorio& saida, int i) = 0;
    virtual void CabecalhoItens(output::SaidaRelatorio& saida) = 0;
    virtual void LinhaItem(output::SaidaRelatorio& saida, const ItemRequisicao& item) = 0;
    // The height of the posting's closing lines (total, discount and net), before any text-mode
    // rounding, and the lines themselves (m_total holds the items' sum).
    virtual double AlturaFechamento(int i) const = 0;
    virtual void FechaPostagem(output::SaidaRelatorio& saida, int i) = 0;
    // The lower half's heading, from its fixed top; leaves vgPosLin where the next posting begins.
    virtual void MetadeInferior(output::SaidaRelatorio& saida, int numero) {
        (void)saida;
        (void)numero;
    }
    // A closing line after the last posting (parts by vehicle: the grand total); its height.
    virtual double AlturaFinal() const { return 0; }
    virtual void LinhaFinal(output::SaidaRelatorio& saida) { (void)saida; }

    // The query's posting table and its own order.
    virtual QString Tabela() const = 0;

    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM ") + Tabela(); }
    QString TabelaPrincipal() const override { return Tabela(); }

    // The title block of a posting document, issue date at 1.05 mm and the managing body's line
    // 192 mm wide centred on 191.79 mm: at the page's top, or (yMarca > 0) a lower half's, its
    // lines passo apart from yMarca. Returns where it stood.
    ModeloTitulo Titulo(output::SaidaRelatorio& saida, const QString& titulo, int numero, double yMarca = 0,
                        double passo = 0) const;
    // The footer of a posting document: the rule from 1.05 mm to x2 at y, the texts at yTexto, the
    // office's name ending at xEscritorio.
    static void RodapeDocumento(output::SaidaRelatorio& saida, double y, double x2, double yTexto,
                                double xEscritorio = 194);
    // The run's condition of a number criterion (CondicaoDaCorrida over campo); always true.
    static bool CondicaoNumero(const QString& campo, const QString& numero, QString& sql, engine::Parametros& valores);
    // A registry read whole into code → fields; sql's first column is the code.
    QHash<QString, QVariantList> LeCadastro(const QString& sql) const;
    // Field c of a registry row read by LeCadastro; null when the code names no row.
    static QVariant Cadastro(const QHash<QString, QVariantList>& cadastro, const QVariant& codigo, int c);
    // The items of a posting: sql with the posting's date, number and vehicle as its three `?`;
    // its columns: code, quantity, total. The description comes from descricoes by the code.
    std::vector<ItemRequisicao> LeItensDe(const QString& sql, int i, const QString& campoData,
                                          const QString& campoNumero,
                                          const QHash<QString, QVariantList>& descricoes) const;
    // Every posting's items from fonte (its columns: code, quantity, total), read together
    // (ItensDasPostagens); the descriptions come from descricoes by the code.
    std::vector<std::vector<ItemRequisicao>> LeItensDe(const FonteItens& fonte,
                                                       const QHash<QString, QVariantList>& descricoes) const;
    // An item row: its code, quantity and total, its description from descricoes.
    static ItemRequisicao ItemDe(const QVariant& codigo, const QVariant& quantidade, const QVariant& total,
                                 const QHash<QString, QVariantList>& descricoes);
    // The table has no row at all.
    bool TabelaVazia(const QString& tabela) const;
    QVariant Campo(int i, const QString& campo) const { return vgLinhas.Valor(i, campo); }

    Decimal m_total;          // the items' sum of the posting being printed
    Decimal m_totalGeral;     // the run's grand total, where the report keeps one
    bool m_blocoAbriuPagina = false; // a page began since the last posting total (its gap is left out)
    bool m_duas = false;      // two per sheet in this run
    bool m_umaPorFolha = true;

private:
    double Encerra(output::SaidaRelatorio& saida, int i);
    // Posting i is the report's last one (waits for the later stages when it is the last prepared).
    bool Ultima(int i);

    std::vector<std::vector<ItemRequisicao>> m_itens; // each posting's, read when the run opens
    std::vector<bool> m_fechaSemItens;               // FechaSemItens of each posting without items
    double m_vies = 0;        // 9999: the next posting begins a new page
    bool m_metadeInferior = false;
    int m_numero = 0;         // headings printed so far
};

} // namespace zov::reports
