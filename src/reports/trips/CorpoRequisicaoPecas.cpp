/*
 * Supplies the measures, queries and drawing steps of the parts replacement requisition to its
 * base class, and adds a discount and net value to the closing. LeCadastros has to run first,
 * because the item query and the posting lines draw on its lookup tables and its m_semItens flag.
 * The drawing methods share vgPosLin: the heading methods set it, and the posting, gap and closing
 * methods move it down. AlturaFechamento and FechaPostagem make the same test on the discount, so
 * the height announced and the lines drawn change together.
 */
#include "reports/trips/CorpoRequisicaoPecas.h"

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {

const QString kTitulo = QStringLiteral("REPOSIÇÃO DE PEÇAS");
const QString kValor = QStringLiteral("999.999.999,99");

// One instance, built on the first call, serves the whole program. The totals column ends at
// 196.84, the same x FechaPostagem uses for the discount and net values, which therefore line up
// under the total.
const DesenhoRequisicao& Desenho() {
    static const DesenhoRequisicao desenho{
        .colunas = {{QStringLiteral("Data"), {1.05, 19}},
                    {QStringLiteral("Número"), {29, 22}},
                    {QStringLiteral("Veículo"), {70, 16}},
                    {QStringLiteral("Placa"), {176.71, 10}}},
        .antesItens = 1.58,
        .titulosItens = {{QStringLiteral("Descrição do Item"), {58.2, 38, false, 0.81}},
                         {QStringLiteral("Quant."), {165.99, 13, true, 0.81}},
                         {QStringLiteral("Valor Total"), {197.24, 20, true, 0.81}}},
        .x1Itens = 58.2, .x2Itens = 197.88, .reguaInferior = 4.9, .alturaItens = 5.82,
        .codigo = {58.2, 10}, .descricao = {68.78, 63}, .quantidade = {167.5, 22, true}, .total = {196.84, 27, true},
        .mascaraQuantidade = QStringLiteral("999.999,99"),
        .antesTotal = 1.05, .x1Total = 150.37, .x2Total = 197.88, .valorTotal = {196.84, 27, true, 0.52},
    };
    return desenho;
}

} // namespace

CorpoRequisicaoPecas::CorpoRequisicaoPecas() : RequisicaoDesenhada(Desenho()) {
    vgOrdemBase = QStringLiteral("[Numero reposicao]");
}

// The body ends at 250 mm, above the footer rule at 251 mm; the total, discount and net lines
// keep to it too.
ModeloRequisicao CorpoRequisicaoPecas::Modelo() const {
    // Items after the first stop at 250 - 8.99 = 241.01, which keeps room for the closing below
    // them. The 115 matches the upper half's footer drawn in MetadeInferior.
    return {.limiteBloco = 250, .limiteItem = 250 - 8.99, .limitePrimeiroItem = 250, .folgaPrimeiroItem = 9.52,
            .limiteFechamento = 250, .limiteMetadeSuperior = 115};
}

bool CorpoRequisicaoPecas::Condicao(QString& sql, engine::Parametros& valores) const {
    return CondicaoNumero(QStringLiteral("[Numero reposicao]"), vgNumero, sql, valores);
}

void CorpoRequisicaoPecas::LeCadastros() {
    // The columns after the key are reached by position, so their order here decides what
    // LinhaPostagem prints: 0 is Descricao_v and 1 is Placa.
    m_veiculos = LeCadastro(QStringLiteral("SELECT Codigo_v, Descricao_v, Placa FROM Veiculo"));
    m_fornecedores = LeCadastro(QStringLiteral("SELECT Codigo, Nome FROM Fornecedor"));
    m_pecas = LeCadastro(QStringLiteral("SELECT Codigo_p, Descricao FROM Pecas"));
    m_semItens = TabelaVazia(QStringLiteral("[Item reposicao]"));
}

std::vector<ItemRequisicao> CorpoRequisicaoPecas::LeItens(int i) {
    if (m_semItens)
        return {};
    return LeItensDe(QStringLiteral("SELECT Codigo_p, Qtd_peca, Total FROM [Item reposicao] WHERE [Data reposicao] = ? "
                                    "AND [Numero reposicao] = ? AND Veiculo = ? ORDER BY [Tipo reposicao], Codigo_p"),
                     i, QStringLiteral("Data reposicao"), QStringLiteral("Numero reposicao"), m_pecas);
}

void CorpoRequisicaoPecas::CabecalhoPagina(output::SaidaRelatorio& s, int numero) {
    Titulo(s, kTitulo, numero);
    Regua(s, 1.05, 22.88, 198, 22.88);
    RodapeDocumento(s, 251, 198, 252);
    Colunas(s, 24);
    Regua(s, 1.05, 28, 198, 28);
    // The body starts at 29, one below the lower heading rule at 28.
    vgPosLin = AjustaAlturaTexto(29);
}

void CorpoRequisicaoPecas::LinhaPostagem(output::SaidaRelatorio& s, int i) {
    const QVariant veiculo = Campo(i, QStringLiteral("Veiculo"));
    s.ImprimeItem(Campo(i, QStringLiteral("Data reposicao")), 1.05, vgPosLin, Formato().Limite(21),
                  QStringLiteral("99/99/9999"));
    s.ImprimeItem(Campo(i, QStringLiteral("Numero reposicao")), 28, vgPosLin, Formato().Limite(17));
    s.ImprimeItem(veiculo.toString() + QStringLiteral(" - ") + Cadastro(m_veiculos, veiculo, 0).toString(), 70,
                  vgPosLin, Formato().Limite(100));
    s.ImprimeItem(Cadastro(m_veiculos, veiculo, 1), 176.71, vgPosLin, Formato().Limite(22));
    // The posting takes two rows: the supplier and invoice go 4 below the vehicle, and the 4.23
    // after them leads to whatever follows.
    vgPosLin += AjustaAlturaTexto(4);
    s.ImprimeItem(QStringLiteral("Fornecedor:  ") +
                      Cadastro(m_fornecedores, Campo(i, QStringLiteral("Codigo")), 0).toString() +
                      QStringLiteral("      Nota Fiscal:  ") + Campo(i, QStringLiteral("Nota_fiscal")).toString(),
                  1.05, vgPosLin, Formato().Limite(200));
    vgPosLin += AjustaAlturaTexto(4.23);
}

void CorpoRequisicaoPecas::SemItens(output::SaidaRelatorio&, int) {
    if (m_semItens)
        vgPosLin += AjustaAlturaTexto(9.52);
    // This step is taken in both cases, so before adjustment an empty item table moves the
    // position 9.52 + 1 = 10.52 and a posting merely lacking items moves it 1.
    vgPosLin += AjustaAlturaTexto(1);
}

double CorpoRequisicaoPecas::AlturaFechamento(int i) const {
    // The 13 is the sum of the steps FechaPostagem takes for a discount, 4 + 4 + 4 + 1. Changing
    // one of those steps means changing this figure, or the closing is measured wrongly against
    // the page limit.
    return AntesDoTotal() + (Desconto(i) > Decimal() ? 13 : 4.23);
}

void CorpoRequisicaoPecas::FechaPostagem(output::SaidaRelatorio& s, int i) {
    LinhaTotal(s);
    const Decimal desconto = Desconto(i);
    // Only a discount above zero prints the extra lines. With a total of 500,00 and a discount of
    // 50,00 they show 50,00 and 450,00. The steps inside are added without AjustaAlturaTexto, as
    // is the 13 in AlturaFechamento.
    if (desconto > Decimal()) {
        vgPosLin += 4;
        s.ImprimeItem(QStringLiteral("Desconto >>>"), 150, vgPosLin, Formato().Limite(63));
        s.ImprimeItem(QVariant::fromValue(desconto), 196.84, vgPosLin + 0.52, Formato().Limite(27).Direita(), kValor);
        vgPosLin += 4;
        s.ImprimeItem(QStringLiteral("Líquido >>>"), 150, vgPosLin, Formato().Limite(63));
        s.ImprimeItem(QVariant::fromValue(m_total - desconto), 196.84, vgPosLin, Formato().Limite(27).Direita(), kValor);
        vgPosLin += 4;
        Regua(s, 1.05, vgPosLin, 198, vgPosLin);
        vgPosLin += 1;
    }
    vgPosLin += AjustaAlturaTexto(1);
}

void CorpoRequisicaoPecas::MetadeInferior(output::SaidaRelatorio& s, int numero) {
    const double passo = AjustaAlturaTexto(4.24);
    const ModeloTitulo titulo = Titulo(s, kTitulo, numero, 135, passo);
    // The positions follow from the title's returned height: before adjustment the rules fall 4.24
    // and 9.48 below it, the headings 5.24 and the body 10.48.
    vgPosLin = titulo.yTitulo + passo;
    Regua(s, 1.05, vgPosLin, 198, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
    Colunas(s, vgPosLin);
    vgPosLin += passo;
    Regua(s, 1.05, vgPosLin, 198, vgPosLin);
    RodapeDocumento(s, 115, 198, 117);
    vgPosLin += AjustaAlturaTexto(1);
}

} // namespace zov::reports
