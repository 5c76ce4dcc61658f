#include "reports/trips/CorpoPecasPorVeiculo.h"

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/DinheiroImpresso.h"

namespace zov::reports {

using output::Formato;

namespace {

// mm: the rules' right end. A supplier's name and address end there, cut: at their widest (70 and
// 50 characters) they are longer than the page.
constexpr double kDireita = 201.05;

const QString kValor = QStringLiteral("999.999.999,99");

} // namespace

CorpoPecasPorVeiculo::CorpoPecasPorVeiculo() {
    vgOrdemBase = QStringLiteral("[Data reposicao], [Numero reposicao]");
}

// The body ends at 250 mm, above the footer rule at 251 mm; the closing lines keep to it too.
ModeloRequisicao CorpoPecasPorVeiculo::Modelo() const {
    return {.limiteBloco = 250 - 28.04, .limiteItem = 250 - 10.05, .limitePrimeiroItem = 250,
            .folgaPrimeiroItem = 8.99, .limiteFechamento = 250, .limiteMetadeSuperior = 0};
}

bool CorpoPecasPorVeiculo::Condicao(QString& sql, engine::Parametros& valores) const {
    sql = QStringLiteral("(([Data reposicao] >= ?) AND [Data reposicao] <= ?) AND Veiculo = ?");
    valores = {DataInicial, DataFinal, VeiculoEscolhido};
    return true;
}

void CorpoPecasPorVeiculo::LeCadastros() {
    m_veiculos = LeCadastro(QStringLiteral("SELECT Codigo_v, Descricao_v, Placa, Conservacao FROM Veiculo"));
    m_fornecedores = LeCadastro(QStringLiteral("SELECT Codigo, Nome, Endereco FROM Fornecedor"));
    m_pecas = LeCadastro(QStringLiteral("SELECT Codigo_p, Descricao FROM Pecas"));
}

std::vector<ItemRequisicao> CorpoPecasPorVeiculo::LeItens(int i) {
    return LeItensDe(QStringLiteral("SELECT Codigo_p, Qtd_peca, Total FROM [Item reposicao] WHERE [Data reposicao] = ? "
                                    "And [Numero reposicao] = ? And Veiculo = ? ORDER BY Codigo_p"),
                     i, QStringLiteral("Data reposicao"), QStringLiteral("Numero reposicao"), m_pecas);
}

void CorpoPecasPorVeiculo::CabecalhoPagina(output::SaidaRelatorio& s, int numero) {
    const QString periodo = QStringLiteral("REPOSIÇÃO DE PEÇAS NO PERÍODO DE  %1  A  %2")
                                .arg(DataInicial.toString(QStringLiteral("dd/MM/yyyy")),
                                     DataFinal.toString(QStringLiteral("dd/MM/yyyy")));
    Titulo(s, periodo, numero);
    Regua(s, 1.05, 22.88, 201.05, 22.88);
    RodapeDocumento(s, 251, 201.05, 252, 201);
    // Every posting of the run is of the chosen vehicle.
    s.ImprimeItem(QStringLiteral("VEÍCULO:  %1 - %2   PLACA:  %3   CONSERVAÇÃO:  %4")
                      .arg(VeiculoEscolhido, Cadastro(m_veiculos, VeiculoEscolhido, 0).toString(),
                           Cadastro(m_veiculos, VeiculoEscolhido, 1).toString(),
                           Cadastro(m_veiculos, VeiculoEscolhido, 2).toString()),
                  1.05, 24, Formato().Limite(250));
    Regua(s, 1.05, 28, 201.05, 28);
    s.ImprimeItem(QStringLiteral("Data"), 8.6, 29, Formato().Limite(19));
    s.ImprimeItem(QStringLiteral("Nº Reposição"), 32.8, 29, Formato().Limite(23));
    s.ImprimeItem(QStringLiteral("Fornecedor"), 60, 29, Formato().Limite(23));
    vgPosLin = AjustaAlturaTexto(33);
}

void CorpoPecasPorVeiculo::LinhaPostagem(output::SaidaRelatorio& s, int i) {
    const QVariant fornecedor = Campo(i, QStringLiteral("Codigo"));
    s.ImprimeItem(Campo(i, QStringLiteral("Data reposicao")), 8.46, vgPosLin, Formato().Limite(21),
                  QStringLiteral("99/99/9999"));
    s.ImprimeItem(Campo(i, QStringLiteral("Numero reposicao")), 32.8, vgPosLin, Formato().Limite(21));
    s.ImprimeItem(Cadastro(m_fornecedores, fornecedor, 0).toString() + QStringLiteral(" - ") +
                      Cadastro(m_fornecedores, fornecedor, 1).toString(),
                  60, vgPosLin, Formato().Limite(kDireita - 60));
    vgPosLin += AjustaAlturaTexto(4.23);
}

void CorpoPecasPorVeiculo::SemItens(output::SaidaRelatorio&, int) {
    vgPosLin += AjustaAlturaTexto(8.99);
}

void CorpoPecasPorVeiculo::CabecalhoItens(output::SaidaRelatorio& s) {
    vgPosLin += AjustaAlturaTexto(1.05);
    const double y = vgPosLin;
    s.ImprimeItem(QStringLiteral("Descrição"), 32.27, y, Formato().Limite(16));
    s.ImprimeItem(QStringLiteral("Quant."), 155.32, y, Formato().Limite(13).Direita());
    s.ImprimeItem(QStringLiteral("Total"), 181.89, y, Formato().Limite(11).Direita());
    Regua(s, 32.27, y + 4.46, 184.12, y + 4.46);
    vgPosLin += AjustaAlturaTexto(5.29);
}

void CorpoPecasPorVeiculo::LinhaItem(output::SaidaRelatorio& s, const ItemRequisicao& item) {
    m_totalGeral += item.total;
    const double y = vgPosLin;
    s.ImprimeItem(item.descricao, 32.27, y, Formato().Limite(99));
    s.ImprimeItem(item.quantidade, 154.97, y, Formato().Limite(19).Direita(), QStringLiteral("999.999,99"));
    s.ImprimeItem(QVariant::fromValue(item.total), 183.14, y, Formato().Limite(26).Direita(), kValor);
    vgPosLin += AjustaAlturaTexto(3.7);
}

double CorpoPecasPorVeiculo::AlturaFechamento(int i) const {
    return (m_blocoAbriuPagina ? 0 : 1.05) + (Desconto(i) > Decimal() ? 8 + 5.29 : 4.23);
}

// A posting's discount is printed and taken from the grand total whether or not its items are
// found: the net of a posting without items is less than zero, and says so.
void CorpoPecasPorVeiculo::FechaPostagem(output::SaidaRelatorio& s, int i) {
    if (!m_blocoAbriuPagina)
        vgPosLin += AjustaAlturaTexto(1.05);
    s.ImprimeItem(QStringLiteral("Total das Peças >>>"), 126.45, vgPosLin + 0.52, Formato().Limite(28));
    Regua(s, 158.2, vgPosLin, 184.12, vgPosLin);
    s.ImprimeItem(QVariant::fromValue(m_total), 183.14, vgPosLin + 0.52, Formato().Limite(26).Direita(), kValor);
    const Decimal desconto = Desconto(i);
    if (desconto > Decimal()) {
        vgPosLin += 4;
        s.ImprimeItem(QStringLiteral("Desconto >>>"), 126.45, vgPosLin, Formato().Limite(63));
        s.ImprimeItem(QVariant::fromValue(desconto), 183.14, vgPosLin + 0.52, Formato().Limite(27).Direita(), kValor);
        vgPosLin += 4;
        s.ImprimeItem(QStringLiteral("Líquido >>>"), 126.45, vgPosLin, Formato().Limite(63));
        // The net is the printed total less the printed discount, and the grand total takes off the
        // discount as printed: with a third or fourth decimal in either, the figures as stored would
        // print a net a cent off what the page adds up to.
        s.ImprimeItem(QVariant::fromValue(DinheiroImpresso(m_total) - DinheiroImpresso(desconto)), 183.14, vgPosLin,
                      Formato().Limite(27).Direita(), kValor);
        m_totalGeral -= DinheiroImpresso(desconto);
        Regua(s, 1.05, vgPosLin + 5.29, 201.05, vgPosLin + 5.29);
    }
    vgPosLin += AjustaAlturaTexto(5.29);
}

void CorpoPecasPorVeiculo::LinhaFinal(output::SaidaRelatorio& s) {
    s.ImprimeItem(QStringLiteral("Total Geral >>>"), 126.98, vgPosLin + 1, Formato().Limite(25));
    s.ImprimeItem(QVariant::fromValue(m_totalGeral), 183.14, vgPosLin + 1, Formato().Limite(26).Direita(), kValor);
    vgPosLin += AjustaAlturaTexto(3.7);
}

} // namespace zov::reports
