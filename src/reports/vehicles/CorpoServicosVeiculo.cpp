/*
 * Lays out the services of one vehicle over a period, using the hooks that CorpoRequisicao
 * declares. AbreConsulta settles the order before handing over to the base, Condicao supplies the
 * selection, and LeCadastros fills the lookup tables that the page heading, the service line and
 * the items draw on. The printing methods share vgPosLin: each one prints relative to it and then
 * moves it down by the height it used. The heights given in Modelo and AlturaFechamento have to
 * agree with those movements, or blocks would run past the 250 mm limit.
 */
#include "reports/vehicles/CorpoServicosVeiculo.h"

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {

// mm: the rules' right end. A supplier's name and address end there, cut: at their widest (70 and
// 50 characters) they are longer than the page.
constexpr double kDireita = 201.05;

// Print mask shared by the item values, the service total and the grand total, so the three line
// up in the same right-aligned column.
const QString kValor = QStringLiteral("999.999.999,99");
// Used alone when the user chose no order, otherwise appended to the user's.
const QString kOrdemPropria = QStringLiteral("[Data servico], [Numero servico]");

} // namespace

CorpoServicosVeiculo::CorpoServicosVeiculo() {
    vgOrdemBase = kOrdemPropria;
}

// The user's order leads; the date and number only break its ties.
int CorpoServicosVeiculo::AbreConsulta() {
    // The user's order moves into vgOrdemBase for the call and vgUltimaOrdem is emptied, so the
    // same columns are not present in both. With "Total" chosen, vgOrdemBase becomes "Total, [Data
    // servico], [Numero servico]".
    const QString usuario = vgUltimaOrdem;
    vgOrdemBase = usuario.isEmpty() ? kOrdemPropria : usuario + QStringLiteral(", ") + kOrdemPropria;
    vgUltimaOrdem.clear();
    // Puts the user's order back when the function is left, after the base has opened the query
    // and also if it throws. Without it the choice would be lost after one run.
    struct Devolve {
        QString& ordem;
        const QString valor;
        ~Devolve() { ordem = valor; }
    } devolve{vgUltimaOrdem, usuario};
    return CorpoRequisicao::AbreConsulta();
}

// The body ends at 250 mm, above the footer rule at 251 mm; the closing lines keep to it too.
ModeloRequisicao CorpoServicosVeiculo::Modelo() const {
    // Limits are in mm from the top: a block is held to 221.96, an item to 238.89, and the first
    // item and the closing lines to 250. The 8.99 of folgaPrimeiroItem is the same height SemItens
    // moves down for a service without items.
    return {.limiteBloco = 250 - 28.04, .limiteItem = 250 - 11.11, .limitePrimeiroItem = 250,
            .folgaPrimeiroItem = 8.99, .limiteFechamento = 250, .limiteMetadeSuperior = 0};
}

bool CorpoServicosVeiculo::Condicao(QString& sql, engine::Parametros& valores) const {
    // Both dates are included. The values must stay in the order of the question marks: first day,
    // last day, vehicle.
    sql = QStringLiteral("(([Data servico] >= ?) AND [Data servico] <= ?) AND Veiculo = ?");
    valores = {DataInicial, DataFinal, VeiculoEscolhido};
    return true;
}

// The first column of each SELECT is the key; the others are read by position from 0. For a
// vehicle, 0 is Descricao_v, 1 is Placa and 2 is Conservacao, so reordering a SELECT changes what
// Cadastro returns in the heading and the supplier text.
void CorpoServicosVeiculo::LeCadastros() {
    m_veiculos = LeCadastro(QStringLiteral("SELECT Codigo_v, Descricao_v, Placa, Conservacao FROM Veiculo"));
    m_fornecedores = LeCadastro(QStringLiteral("SELECT Codigo, Nome, Endereco FROM Fornecedor"));
    m_tipos = LeCadastro(QStringLiteral("SELECT [Codigo servico], Descricao FROM Tipo_servico"));
}

std::vector<ItemRequisicao> CorpoServicosVeiculo::LeItens(int i) {
    return LeItensDe(QStringLiteral("SELECT [Codigo servico], Qtd_hora, Total FROM [Item servico] WHERE [Data servico] = ? "
                                    "And [Numero servico] = ? And Veiculo = ? ORDER BY [Codigo servico]"),
                     i, QStringLiteral("Data servico"), QStringLiteral("Numero servico"), m_tipos);
}

void CorpoServicosVeiculo::CabecalhoPagina(output::SaidaRelatorio& s, int numero) {
    const QString periodo = QStringLiteral("RELAÇÃO DE SERVIÇO NO PERÍODO DE  %1  A  %2")
                                .arg(DataInicial.toString(QStringLiteral("dd/MM/yyyy")),
                                     DataFinal.toString(QStringLiteral("dd/MM/yyyy")));
    Titulo(s, periodo, numero);
    Regua(s, 1.05, 22.88, 201.05, 22.88);
    // Every service of the run is of the chosen vehicle.
    s.ImprimeItem(QStringLiteral("VEÍCULO:  %1 - %2  PLACA:  %3  CONSERVAÇÃO:  %4")
                      .arg(VeiculoEscolhido, Cadastro(m_veiculos, VeiculoEscolhido, 0).toString(),
                           Cadastro(m_veiculos, VeiculoEscolhido, 1).toString(),
                           Cadastro(m_veiculos, VeiculoEscolhido, 2).toString()),
                  8.46, 24.5, Formato().Limite(250));
    Regua(s, 1.05, 29, 201.05, 29);
    s.ImprimeItem(QStringLiteral("Data"), 8.46, 30, Formato().Limite(19));
    s.ImprimeItem(QStringLiteral("Nº Serviço"), 32.8, 30, Formato().Limite(23));
    s.ImprimeItem(QStringLiteral("Executou o Serviço"), 60, 30, Formato().Limite(60));
    Regua(s, 1.05, 34, 201.05, 34);
    RodapeDocumento(s, 251, 201.05, 252, 201);
    // The first line of the body starts 1 mm below the rule at 34.
    vgPosLin = AjustaAlturaTexto(35);
}

void CorpoServicosVeiculo::LinhaPostagem(output::SaidaRelatorio& s, int i) {
    const QVariant fornecedor = Campo(i, QStringLiteral("Codigo"));
    s.ImprimeItem(Campo(i, QStringLiteral("Data servico")), 8.46, vgPosLin, Formato().Limite(21),
                  QStringLiteral("99/99/9999"));
    s.ImprimeItem(Campo(i, QStringLiteral("Numero servico")), 32.8, vgPosLin, Formato().Limite(25));
    // Name and address are printed as one text from 60 mm, cut at 141.05 mm of width (201.05 -
    // 60).
    s.ImprimeItem(Cadastro(m_fornecedores, fornecedor, 0).toString() + QStringLiteral(" - ") +
                      Cadastro(m_fornecedores, fornecedor, 1).toString(),
                  60, vgPosLin, Formato().Limite(kDireita - 60));
    vgPosLin += AjustaAlturaTexto(4.23);
}

void CorpoServicosVeiculo::SemItens(output::SaidaRelatorio&, int) {
    vgPosLin += AjustaAlturaTexto(8.99);
}

void CorpoServicosVeiculo::CabecalhoItens(output::SaidaRelatorio& s) {
    vgPosLin += AjustaAlturaTexto(1.05);
    // Taken after the 1.05 gap, so the captions and the rule hang from the same point. The rule
    // falls at y + 4.76 and the first item at about y + 5.29, just under it.
    const double y = vgPosLin;
    s.ImprimeItem(QStringLiteral("Descrição"), 32.8, y, Formato().Limite(21));
    s.ImprimeItem(QStringLiteral("Total"), 174.91, y, Formato().Limite(22).Direita());
    Regua(s, 32.27, y + 4.76, 175.66, y + 4.76);
    vgPosLin += AjustaAlturaTexto(5.29);
}

void CorpoServicosVeiculo::LinhaItem(output::SaidaRelatorio& s, const ItemRequisicao& item) {
    // The grand total grows as items are printed, so each item must pass here once and LinhaFinal
    // must come after the last of them.
    m_totalGeral += item.total;
    const double y = vgPosLin;
    s.ImprimeItem(item.descricao, 32.8, y, Formato().Limite(108));
    s.ImprimeItem(QVariant::fromValue(item.total), 174.5, y, Formato().Limite(29).Direita(), kValor);
    vgPosLin += AjustaAlturaTexto(3.7);
}

double CorpoServicosVeiculo::AlturaFechamento(int) const {
    return (m_blocoAbriuPagina ? 0 : 1.05) + 7.34;
}

void CorpoServicosVeiculo::FechaPostagem(output::SaidaRelatorio& s, int) {
    if (!m_blocoAbriuPagina)
        vgPosLin += AjustaAlturaTexto(1.05);
    const double y = vgPosLin;
    s.ImprimeItem(QStringLiteral("Total do Serviço >>>"), 116.4, y + 1.58, Formato().Limite(31));
    Regua(s, 148.14, y, 175.66, y);
    s.ImprimeItem(QVariant::fromValue(m_total), 174.5, y + 1.58, Formato().Limite(29).Direita(), kValor);
    // This rule separates one service from the next; the 7.34 step below leaves 1 mm after it.
    Regua(s, 8.46, y + 6.34, 201.05, y + 6.34);
    vgPosLin += AjustaAlturaTexto(7.34);
}

void CorpoServicosVeiculo::LinhaFinal(output::SaidaRelatorio& s) {
    // Printed 1 mm below the current position; with the 3.7 line that makes the 4.7 declared by
    // AlturaFinal.
    s.ImprimeItem(QStringLiteral("Total Geral >>>"), 116.4, vgPosLin + 1, Formato().Limite(26));
    s.ImprimeItem(QVariant::fromValue(m_totalGeral), 174.5, vgPosLin + 1, Formato().Limite(29).Direita(), kValor);
    vgPosLin += AjustaAlturaTexto(3.7);
}

} // namespace zov::reports
