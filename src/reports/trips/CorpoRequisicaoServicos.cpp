#include "reports/trips/CorpoRequisicaoServicos.h"

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {

const QString kTitulo = QStringLiteral("REQUISIÇÃO DE SERVIÇOS");
const QString kValor = QStringLiteral("999.999.999,99");

} // namespace

CorpoRequisicaoServicos::CorpoRequisicaoServicos() {
    vgOrdemBase = QStringLiteral("[Numero servico]");
}

// The footer rule stands at 251 mm: the body ends at 250 mm, the services leaving 8.55 mm for the
// total, which keeps to 250 mm too.
ModeloRequisicao CorpoRequisicaoServicos::Modelo() const {
    return {.limiteBloco = 250, .limiteItem = 250 - 8.55, .limitePrimeiroItem = 250, .folgaPrimeiroItem = 10.05,
            .alturaItem = 3.79, .limiteFechamento = 250, .limiteMetadeSuperior = 115};
}

bool CorpoRequisicaoServicos::Condicao(QString& sql, engine::Parametros& valores) const {
    const CriterioNumero c = CondicaoDaCorrida(QStringLiteral("[Numero servico]"), vgNumero);
    sql = c.condicao;
    valores = {c.valor};
    return true;
}

void CorpoRequisicaoServicos::LeCadastros() {
    m_veiculos = LeCadastro(QStringLiteral("SELECT Codigo_v, Descricao_v, Placa FROM Veiculo"));
    m_tipos = LeCadastro(QStringLiteral("SELECT [Codigo servico], Descricao FROM Tipo_servico"));
}

std::vector<ItemRequisicao> CorpoRequisicaoServicos::LeItens(int i) {
    return LeItensDe(QStringLiteral("SELECT [Codigo servico], Qtd_hora, Total FROM [Item servico] WHERE "
                                    "[Data servico] = ? And [Numero servico] = ? And Veiculo = ? "
                                    "ORDER BY [Codigo servico]"),
                     i, QStringLiteral("Data servico"), QStringLiteral("Numero servico"), m_tipos);
}

void CorpoRequisicaoServicos::Colunas(output::SaidaRelatorio& s, double y) {
    s.ImprimeItem(QStringLiteral("Data"), 7.4, y, Formato().Limite(16));
    s.ImprimeItem(QStringLiteral("Número"), 29.62, y, Formato().Limite(20));
    s.ImprimeItem(QStringLiteral("Nota Fiscal"), 49, y, Formato().Limite(20));
    s.ImprimeItem(QStringLiteral("Veículo"), 73, y, Formato().Limite(20));
    s.ImprimeItem(QStringLiteral("Placa"), 182.01, y, Formato().Limite(10));
}

void CorpoRequisicaoServicos::CabecalhoPagina(output::SaidaRelatorio& s, int numero) {
    ModeloTitulo titulo;
    titulo.xEmissao = 1.05;
    titulo.larguraOrgao = 192;
    titulo.centroOrgao = 191.79;
    BlocoTitulo(s, titulo, kTitulo, vgDataEmissao.date(), numero);
    Regua(s, 1.05, 22.88, 200, 22.88);
    Colunas(s, 23.5);
    Regua(s, 1.05, 27.5, 200, 27.5);
    Rodape(s, {.yRegua = 251, .x1Regua = 1.05, .x2Regua = 200, .yTexto = 252, .xEscritorio = 194,
               .larguraEscritorio = 100, .xProduto = 1.05, .larguraProduto = 40});
    vgPosLin = AjustaAlturaTexto(28);
}

void CorpoRequisicaoServicos::LinhaPostagem(output::SaidaRelatorio& s, int i) {
    const double y = vgPosLin;
    const QVariant veiculo = Campo(i, QStringLiteral("Veiculo"));
    s.ImprimeItem(Campo(i, QStringLiteral("Data servico")), 7.4, y, Formato().Limite(21), QStringLiteral("99/99/9999"));
    s.ImprimeItem(Campo(i, QStringLiteral("Numero servico")), 28, y, Formato().Limite(22));
    s.ImprimeItem(Campo(i, QStringLiteral("Nota_fiscal")), 49, y, Formato().Limite(22));
    s.ImprimeItem(veiculo.toString() + u' ' + Cadastro(m_veiculos, veiculo, 0).toString(), 73, y,
                  Formato().Limite(100));
    s.ImprimeItem(Cadastro(m_veiculos, veiculo, 1), 182.01, y, Formato().Limite(18));
    vgPosLin += AjustaAlturaTexto(4.23);
}

void CorpoRequisicaoServicos::SemItens(output::SaidaRelatorio&, int) {
    vgPosLin += AjustaAlturaTexto(10.05);
}

void CorpoRequisicaoServicos::CabecalhoItens(output::SaidaRelatorio& s) {
    vgPosLin += AjustaAlturaTexto(1.58);
    const double y = vgPosLin;
    s.ImprimeItem(QStringLiteral("Descrição do Serviço"), 69.84, y + 0.95, Formato().Limite(41));
    Regua(s, 69.84, y, 200, y);
    s.ImprimeItem(QStringLiteral("Qtd Horas"), 167, y + 0.95, Formato().Limite(22));
    s.ImprimeItem(QStringLiteral("Valor Total"), 199.24, y + 0.95, Formato().Limite(22).Direita());
    Regua(s, 69.84, y + 5.29, 200, y + 5.29);
    vgPosLin += AjustaAlturaTexto(6.26);
}

void CorpoRequisicaoServicos::LinhaItem(output::SaidaRelatorio& s, const ItemRequisicao& item) {
    const double y = vgPosLin;
    s.ImprimeItem(item.codigo, 69.84, y, Formato().Limite(10));
    s.ImprimeItem(item.descricao, 82.53, y, Formato().Limite(63));
    s.ImprimeItem(item.quantidade, 177, y + 0.08, Formato().Limite(31).Direita(), QStringLiteral("9999,99"));
    s.ImprimeItem(QVariant::fromValue(item.total), 198.72, y + 0.08, Formato().Limite(31).Direita(), kValor);
    vgPosLin += AjustaAlturaTexto(3.79);
}

double CorpoRequisicaoServicos::AlturaFechamento(int) const {
    return (m_blocoAbriuPagina ? 0 : 0.52) + 4.23;
}

void CorpoRequisicaoServicos::FechaPostagem(output::SaidaRelatorio& s, int) {
    if (!m_blocoAbriuPagina)
        vgPosLin += AjustaAlturaTexto(0.52);
    Regua(s, 172.48, vgPosLin, 200, vgPosLin);
    s.ImprimeItem(QVariant::fromValue(m_total), 198.72, vgPosLin + 0.52, Formato().Limite(31).Direita(), kValor);
    vgPosLin += AjustaAlturaTexto(4.23);
}

void CorpoRequisicaoServicos::MetadeInferior(output::SaidaRelatorio& s, int numero) {
    const double passo = AjustaAlturaTexto(4.23);
    ModeloTitulo titulo;
    titulo.yMarca = 134;
    titulo.yOrgao = titulo.yMarca + passo;
    titulo.yNome = titulo.yOrgao + passo;
    titulo.yTitulo = titulo.yEmissao = titulo.yNome + passo;
    titulo.xEmissao = 1.05;
    titulo.larguraOrgao = 192;
    titulo.centroOrgao = 191.79;
    BlocoTitulo(s, titulo, kTitulo, vgDataEmissao.date(), numero);
    vgPosLin = titulo.yTitulo + AjustaAlturaTexto(4);
    Regua(s, 1.05, vgPosLin, 200, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
    Colunas(s, vgPosLin);
    vgPosLin += AjustaAlturaTexto(4);
    Regua(s, 1.05, vgPosLin, 200, vgPosLin);
    Rodape(s, {.yRegua = 115, .x1Regua = 1.05, .x2Regua = 200, .yTexto = 117, .xEscritorio = 194,
               .larguraEscritorio = 100, .xProduto = 1.05, .larguraProduto = 40});
    vgPosLin += AjustaAlturaTexto(1);
}

} // namespace zov::reports
