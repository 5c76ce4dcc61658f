#include "reports/trips/CorpoRequisicaoPecas.h"

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {

const QString kTitulo = QStringLiteral("REPOSIÇÃO DE PEÇAS");
const QString kValor = QStringLiteral("999.999.999,99");

} // namespace

CorpoRequisicaoPecas::CorpoRequisicaoPecas() {
    vgOrdemBase = QStringLiteral("[Numero reposicao]");
}

// The body ends at 250 mm, above the footer rule at 251 mm; the total, discount and net lines
// keep to it too.
ModeloRequisicao CorpoRequisicaoPecas::Modelo() const {
    return {.limiteBloco = 250, .limiteItem = 250 - 8.99, .limitePrimeiroItem = 250, .folgaPrimeiroItem = 9.52,
            .limiteFechamento = 250, .limiteMetadeSuperior = 115};
}

bool CorpoRequisicaoPecas::Condicao(QString& sql, engine::Parametros& valores) const {
    const CriterioNumero c = CondicaoDaCorrida(QStringLiteral("[Numero reposicao]"), vgNumero);
    sql = c.condicao;
    valores = {c.valor};
    return true;
}

void CorpoRequisicaoPecas::LeCadastros() {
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

void CorpoRequisicaoPecas::Colunas(output::SaidaRelatorio& s, double y) {
    s.ImprimeItem(QStringLiteral("Data"), 1.05, y, Formato().Limite(19));
    s.ImprimeItem(QStringLiteral("Número"), 29, y, Formato().Limite(22));
    s.ImprimeItem(QStringLiteral("Veículo"), 70, y, Formato().Limite(16));
    s.ImprimeItem(QStringLiteral("Placa"), 176.71, y, Formato().Limite(10));
}

void CorpoRequisicaoPecas::CabecalhoPagina(output::SaidaRelatorio& s, int numero) {
    ModeloTitulo titulo;
    titulo.xEmissao = 1.05;
    titulo.larguraOrgao = 192;
    titulo.centroOrgao = 191.79;
    BlocoTitulo(s, titulo, kTitulo, vgDataEmissao.date(), numero);
    Regua(s, 1.05, 22.88, 198, 22.88);
    Rodape(s, {.yRegua = 251, .x1Regua = 1.05, .x2Regua = 198, .yTexto = 252, .xEscritorio = 194,
               .larguraEscritorio = 100, .xProduto = 1.05, .larguraProduto = 40});
    Colunas(s, 24);
    Regua(s, 1.05, 28, 198, 28);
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
    vgPosLin += AjustaAlturaTexto(1);
}

void CorpoRequisicaoPecas::CabecalhoItens(output::SaidaRelatorio& s) {
    vgPosLin += AjustaAlturaTexto(1.58);
    const double y = vgPosLin;
    s.ImprimeItem(QStringLiteral("Descrição do Item"), 58.2, y + 0.81, Formato().Limite(38));
    Regua(s, 58.2, y, 197.88, y);
    s.ImprimeItem(QStringLiteral("Quant."), 165.99, y + 0.81, Formato().Limite(13).Direita());
    s.ImprimeItem(QStringLiteral("Valor Total"), 197.24, y + 0.81, Formato().Limite(20).Direita());
    Regua(s, 58.2, y + 4.9, 197.88, y + 4.9);
    vgPosLin += AjustaAlturaTexto(5.82);
}

void CorpoRequisicaoPecas::LinhaItem(output::SaidaRelatorio& s, const ItemRequisicao& item) {
    const double y = vgPosLin;
    s.ImprimeItem(item.codigo, 58.2, y, Formato().Limite(10));
    s.ImprimeItem(item.descricao, 68.78, y, Formato().Limite(63));
    s.ImprimeItem(item.quantidade, 167.5, y, Formato().Limite(22).Direita(), QStringLiteral("999.999,99"));
    s.ImprimeItem(QVariant::fromValue(item.total), 196.84, y, Formato().Limite(27).Direita(), kValor);
    vgPosLin += AjustaAlturaTexto(3.7);
}

double CorpoRequisicaoPecas::AlturaFechamento(int i) const {
    return (m_blocoAbriuPagina ? 0 : 1.05) + (Desconto(i) > Decimal() ? 13 : 4.23);
}

void CorpoRequisicaoPecas::FechaPostagem(output::SaidaRelatorio& s, int i) {
    if (!m_blocoAbriuPagina)
        vgPosLin += AjustaAlturaTexto(1.05);
    Regua(s, 150.37, vgPosLin, 197.88, vgPosLin);
    s.ImprimeItem(QVariant::fromValue(m_total), 196.84, vgPosLin + 0.52, Formato().Limite(27).Direita(), kValor);
    const Decimal desconto = Desconto(i);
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
    ModeloTitulo titulo;
    titulo.yMarca = 135;
    titulo.yOrgao = titulo.yMarca + passo;
    titulo.yNome = titulo.yOrgao + passo;
    titulo.yTitulo = titulo.yEmissao = titulo.yNome + passo;
    titulo.xEmissao = 1.05;
    titulo.larguraOrgao = 192;
    titulo.centroOrgao = 191.79;
    BlocoTitulo(s, titulo, kTitulo, vgDataEmissao.date(), numero);
    vgPosLin = titulo.yTitulo + passo;
    Regua(s, 1.05, vgPosLin, 198, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
    Colunas(s, vgPosLin);
    vgPosLin += passo;
    Regua(s, 1.05, vgPosLin, 198, vgPosLin);
    Rodape(s, {.yRegua = 115, .x1Regua = 1.05, .x2Regua = 198, .yTexto = 117, .xEscritorio = 194,
               .larguraEscritorio = 100, .xProduto = 1.05, .larguraProduto = 40});
    vgPosLin += AjustaAlturaTexto(1);
}

} // namespace zov::reports
