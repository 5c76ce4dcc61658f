/*
 * Supplies the measures, queries and drawing steps of the fill-up requisition to its base class.
 * LeCadastros has to run before LeItens, LinhaPostagem, FechaSemItens and SemItens, which use the
 * lookup tables or the m_semItens flag it fills. vgPosLin is the shared print position:
 * CabecalhoPagina or MetadeInferior sets it below the headings, then LinhaPostagem and SemItens
 * move it down.
 */
#include "reports/trips/CorpoRequisicaoAbastecimento.h"

#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {

const QString kTitulo = QStringLiteral("REQUISIÇÃO DE ABASTECIMENTO E LUBRIFICANTE");
const QString kData = QStringLiteral("99/99/9999");

// The static is built on the first call and lives until the program ends, so the reference given
// to the base constructor stays valid. The km heading's 198.13 is also the x where LinhaPostagem
// right-aligns the km value, so the two have to move together.
const DesenhoRequisicao& Desenho() {
    static const DesenhoRequisicao desenho{
        .colunas = {{QStringLiteral("Data"), {6.34, 19}},
                    {QStringLiteral("Número"), {27.51, 22}},
                    {QStringLiteral("Controle/Bloco"), {46.56, 21}},
                    {QStringLiteral("Veículo"), {68.78, 10}},
                    {QStringLiteral("Km Rodados"), {198.13, 23, true}},
                    {QStringLiteral("Placa"), {162.96, 13}}},
        .antesItens = 2.64,
        .titulosItens = {{QStringLiteral("Descrição do Item"), {75.66, 38, false, 0.79}},
                         {QStringLiteral("Qtd. Posta"), {160.62, 22, true, 0.81}},
                         {QStringLiteral("Valor Total"), {198.13, 23, true, 0.79}}},
        .x1Itens = 75.5, .x2Itens = 198.78, .reguaInferior = 5.29, .alturaItens = 5.82,
        .codigo = {76.19, 7}, .descricao = {85.71, 54}, .quantidade = {160.92, 26, true}, .total = {198.13, 32, true},
        .mascaraQuantidade = QStringLiteral("999.999,999"),
        .antesTotal = 1.05, .x1Total = 172.59, .x2Total = 198.51, .valorTotal = {198.13, 32, true, 0.52},
    };
    return desenho;
}

} // namespace

CorpoRequisicaoAbastecimento::CorpoRequisicaoAbastecimento() : RequisicaoDesenhada(Desenho()) {
    vgOrdemBase = QStringLiteral("[Numero abastece]");
}

// The footer rule stands at 260 mm: no line of the body passes it.
ModeloRequisicao CorpoRequisicaoAbastecimento::Modelo() const {
    // The 117 is the height at which MetadeInferior draws the upper half's footer and has to
    // follow it if that moves.
    return {.limiteBloco = 260, .limiteItem = 260, .limitePrimeiroItem = 260, .folgaPrimeiroItem = 9.52,
            .limiteFechamento = 260, .limiteMetadeSuperior = 117};
}

bool CorpoRequisicaoAbastecimento::Condicao(QString& sql, engine::Parametros& valores) const {
    // The values stand in the order of the question marks. Both end dates belong to the period,
    // and a start after the end matches no row.
    if (porPeriodo) {
        sql = QStringLiteral("[Data abastece] >= ? and [Data abastece] <= ?");
        valores = {dataInicial, dataFinal};
        return true;
    }
    return CondicaoNumero(QStringLiteral("[Numero abastece]"), vgNumero, sql, valores);
}

void CorpoRequisicaoAbastecimento::LeCadastros() {
    // The first column is the key and the others are reached by position: LinhaPostagem asks for 0
    // (Descricao_v) and 1 (Placa), so reordering this SELECT would swap them on paper.
    m_veiculos = LeCadastro(QStringLiteral("SELECT Codigo_v, Descricao_v, Placa FROM Veiculo"));
    m_combustiveis = LeCadastro(QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"));
    m_semItens = TabelaVazia(QStringLiteral("[Item abastece]"));
}

std::vector<ItemRequisicao> CorpoRequisicaoAbastecimento::LeItens(int i) {
    if (m_semItens)
        return {};
    // Date, number and vehicle together pick out the items, so the same number on another vehicle
    // does not bring its items here.
    return LeItensDe(QStringLiteral("SELECT Codigo_c, Qtd_posta, Total FROM [Item abastece] WHERE [Data abastece] = ? "
                                    "AND [Numero abastece] = ? AND Veiculo = ? ORDER BY [Tipo combustivel], Codigo_c"),
                     i, QStringLiteral("Data abastece"), QStringLiteral("Numero abastece"), m_combustiveis);
}

void CorpoRequisicaoAbastecimento::CabecalhoPagina(output::SaidaRelatorio& s, int numero) {
    // The body starts at 29.5, under the rule at 28; the headings at 23.5 stand between the two
    // rules.
    vgPosLin = AjustaAlturaTexto(29.5);
    Titulo(s, kTitulo, numero);
    Regua(s, 1.05, 22.88, 199, 22.88);
    RodapeDocumento(s, 260, 199, 262);
    Colunas(s, 23.5);
    Regua(s, 6.34, 28, 198.94, 28);
}

void CorpoRequisicaoAbastecimento::LinhaPostagem(output::SaidaRelatorio& s, int i) {
    const double y = vgPosLin;
    const QVariant veiculo = Campo(i, QStringLiteral("Veiculo"));
    s.ImprimeItem(Campo(i, QStringLiteral("Data abastece")), 6.34, y, Formato().Limite(21), kData);
    s.ImprimeItem(Campo(i, QStringLiteral("Numero abastece")), 27.51, y, Formato().Limite(17));
    s.ImprimeItem(Campo(i, QStringLiteral("Autorizacao")), 65.44, y, Formato().Limite(21).Direita());
    s.ImprimeItem(veiculo, 68.78, y, Formato().Limite(7));
    s.ImprimeItem(Cadastro(m_veiculos, veiculo, 0), 77.24, y, Formato().Limite(79));
    s.ImprimeItem(Campo(i, QStringLiteral("Kmrodados")), 198.13, y, Formato().Limite(23).Direita(),
                  QStringLiteral("999.999.999.999"));
    s.ImprimeItem(Cadastro(m_veiculos, veiculo, 1), 158.73, y, Formato().Limite(18));
    vgPosLin += AjustaAlturaTexto(4.23);
}

// A fill-up without items closes with a zero total when a later fill-up's items follow it in the
// item table's key order (the items looked for were simply not there), and with nothing when none do.
bool CorpoRequisicaoAbastecimento::FechaSemItens(int i) {
    if (m_semItens)
        return false;
    const QVariant data = Campo(i, QStringLiteral("Data abastece"));
    const QVariant numero = Campo(i, QStringLiteral("Numero abastece"));
    // A later column counts only when the earlier ones tie. For number 5 and vehicle 2, a row of
    // the same date with number 5 and vehicle 3 is found, but one with number 4 and vehicle 9 is
    // not. The markers are positional, so date and number are passed twice.
    auto rs = Banco().OpenRecordset(
        QStringLiteral("SELECT TOP 1 Codigo_c FROM [Item abastece] WHERE [Data abastece] > ? OR ([Data abastece] = ? "
                       "AND ([Numero abastece] > ? OR ([Numero abastece] = ? AND Veiculo > ?)))"),
        engine::Parametros{data, data, numero, numero, Campo(i, QStringLiteral("Veiculo"))}, engine::dbOpenSnapshot);
    return !rs->Eof();
}

void CorpoRequisicaoAbastecimento::SemItens(output::SaidaRelatorio&, int) {
    if (m_semItens)
        vgPosLin += AjustaAlturaTexto(9.52);
}

void CorpoRequisicaoAbastecimento::MetadeInferior(output::SaidaRelatorio& s, int numero) {
    RodapeDocumento(s, 117, 199, 119);
    const double passo = AjustaAlturaTexto(3.43);
    const ModeloTitulo titulo = Titulo(s, kTitulo, numero, 154, passo);
    // Everything hangs from the title's returned height: before adjustment the rules fall 4 and 9
    // below it, the headings 5 and the body 10.
    vgPosLin = titulo.yTitulo + AjustaAlturaTexto(4);
    Regua(s, 6.34, vgPosLin, 198.94, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
    Colunas(s, vgPosLin);
    vgPosLin += AjustaAlturaTexto(4);
    Regua(s, 6.34, vgPosLin, 198.94, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
}

} // namespace zov::reports
