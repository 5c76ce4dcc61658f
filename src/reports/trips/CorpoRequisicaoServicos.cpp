/*
 * Supplies the measures, queries and drawing steps of the service requisition to its base class.
 * LeCadastros has to run before LeItens and LinhaPostagem, which look up service and vehicle
 * descriptions in the tables it fills. CabecalhoPagina starts a sheet and MetadeInferior its lower
 * half; both leave vgPosLin below the headings, from where LinhaPostagem and SemItens move it
 * down. No flag for an empty item table is kept here, so each posting runs its item query.
 */
#include "reports/trips/CorpoRequisicaoServicos.h"

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {

const QString kTitulo = QStringLiteral("REQUISIÇÃO DE SERVIÇOS");

// The static outlives the object that receives the reference in its constructor. Heading and value
// positions are paired by hand: the plate's 182.01, for one, appears again in LinhaPostagem.
const DesenhoRequisicao& Desenho() {
    static const DesenhoRequisicao desenho{
        .colunas = {{QStringLiteral("Data"), {7.4, 16}},
                    {QStringLiteral("Número"), {29.62, 20}},
                    {QStringLiteral("Nota Fiscal"), {49, 20}},
                    {QStringLiteral("Veículo"), {73, 20}},
                    {QStringLiteral("Placa"), {182.01, 10}}},
        .antesItens = 1.58,
        .titulosItens = {{QStringLiteral("Descrição do Serviço"), {69.84, 41, false, 0.95}},
                         {QStringLiteral("Qtd Horas"), {167, 22, false, 0.95}},
                         {QStringLiteral("Valor Total"), {199.24, 22, true, 0.95}}},
        .x1Itens = 69.84, .x2Itens = 200, .reguaInferior = 5.29, .alturaItens = 6.26,
        .codigo = {69.84, 10}, .descricao = {82.53, 63}, .quantidade = {177, 31, true, 0.08},
        .total = {198.72, 31, true, 0.08},
        .mascaraQuantidade = QStringLiteral("9999,99"),
        .antesTotal = 0.52, .x1Total = 172.48, .x2Total = 200, .valorTotal = {198.72, 31, true, 0.52},
    };
    return desenho;
}

} // namespace

CorpoRequisicaoServicos::CorpoRequisicaoServicos() : RequisicaoDesenhada(Desenho()) {
    vgOrdemBase = QStringLiteral("[Numero servico]");
}

// The footer rule stands at 251 mm: the body ends at 250 mm, the services leaving 8.55 mm for the
// total, which keeps to 250 mm too.
ModeloRequisicao CorpoRequisicaoServicos::Modelo() const {
    // Items after the first stop at 250 - 8.55 = 241.45. The 10.05 equals the gap SemItens leaves,
    // and 115 is where MetadeInferior draws the upper half's footer.
    return {.limiteBloco = 250, .limiteItem = 250 - 8.55, .limitePrimeiroItem = 250, .folgaPrimeiroItem = 10.05,
            .alturaItem = 3.79, .limiteFechamento = 250, .limiteMetadeSuperior = 115};
}

bool CorpoRequisicaoServicos::Condicao(QString& sql, engine::Parametros& valores) const {
    return CondicaoNumero(QStringLiteral("[Numero servico]"), vgNumero, sql, valores);
}

void CorpoRequisicaoServicos::LeCadastros() {
    m_veiculos = LeCadastro(QStringLiteral("SELECT Codigo_v, Descricao_v, Placa FROM Veiculo"));
    // The key column comes first; the description after it is what LeItens attaches to each
    // service through m_tipos.
    m_tipos = LeCadastro(QStringLiteral("SELECT [Codigo servico], Descricao FROM Tipo_servico"));
}

std::vector<ItemRequisicao> CorpoRequisicaoServicos::LeItens(int i) {
    // The three question marks stand for date, number and vehicle, in that order. All three have
    // to match, so a number used again on another day or vehicle keeps its services apart.
    return LeItensDe(QStringLiteral("SELECT [Codigo servico], Qtd_hora, Total FROM [Item servico] WHERE "
                                    "[Data servico] = ? And [Numero servico] = ? And Veiculo = ? "
                                    "ORDER BY [Codigo servico]"),
                     i, QStringLiteral("Data servico"), QStringLiteral("Numero servico"), m_tipos);
}

void CorpoRequisicaoServicos::CabecalhoPagina(output::SaidaRelatorio& s, int numero) {
    Titulo(s, kTitulo, numero);
    Regua(s, 1.05, 22.88, 200, 22.88);
    Colunas(s, 23.5);
    Regua(s, 1.05, 27.5, 200, 27.5);
    RodapeDocumento(s, 251, 200, 252);
    // The body starts at 28, half a millimetre below the lower heading rule at 27.5.
    vgPosLin = AjustaAlturaTexto(28);
}

void CorpoRequisicaoServicos::LinhaPostagem(output::SaidaRelatorio& s, int i) {
    const double y = vgPosLin;
    const QVariant veiculo = Campo(i, QStringLiteral("Veiculo"));
    s.ImprimeItem(Campo(i, QStringLiteral("Data servico")), 7.4, y, Formato().Limite(21), QStringLiteral("99/99/9999"));
    s.ImprimeItem(Campo(i, QStringLiteral("Numero servico")), 28, y, Formato().Limite(22));
    s.ImprimeItem(Campo(i, QStringLiteral("Nota_fiscal")), 49, y, Formato().Limite(22));
    // Code and description are printed as one text, so the description follows directly whatever
    // the length of the code. The limit of 100 from 73 ends it at 173, before the plate at 182.01.
    s.ImprimeItem(veiculo.toString() + u' ' + Cadastro(m_veiculos, veiculo, 0).toString(), 73, y,
                  Formato().Limite(100));
    s.ImprimeItem(Cadastro(m_veiculos, veiculo, 1), 182.01, y, Formato().Limite(18));
    vgPosLin += AjustaAlturaTexto(4.23);
}

void CorpoRequisicaoServicos::SemItens(output::SaidaRelatorio&, int) {
    // The gap is left whenever this is called, whatever the state of the item table.
    vgPosLin += AjustaAlturaTexto(10.05);
}

void CorpoRequisicaoServicos::MetadeInferior(output::SaidaRelatorio& s, int numero) {
    const double passo = AjustaAlturaTexto(4.23);
    const ModeloTitulo titulo = Titulo(s, kTitulo, numero, 134, passo);
    // This half can be needed even with duasPorFolha off, since a number of 2 or 5 characters also
    // asks for two per sheet. Before adjustment the rules fall 4 and 9 below the title, the
    // headings 5 and the body 10.
    vgPosLin = titulo.yTitulo + AjustaAlturaTexto(4);
    Regua(s, 1.05, vgPosLin, 200, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
    Colunas(s, vgPosLin);
    vgPosLin += AjustaAlturaTexto(4);
    Regua(s, 1.05, vgPosLin, 200, vgPosLin);
    RodapeDocumento(s, 115, 200, 117);
    vgPosLin += AjustaAlturaTexto(1);
}

} // namespace zov::reports
