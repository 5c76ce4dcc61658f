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
const QString kValor = QStringLiteral("999.999.999,99");

} // namespace

CorpoRequisicaoAbastecimento::CorpoRequisicaoAbastecimento() {
    vgOrdemBase = QStringLiteral("[Numero abastece]");
}

// The footer rule stands at 260 mm: no line of the body passes it.
ModeloRequisicao CorpoRequisicaoAbastecimento::Modelo() const {
    return {.limiteBloco = 260, .limiteItem = 260, .limitePrimeiroItem = 260, .folgaPrimeiroItem = 9.52,
            .limiteFechamento = 260, .limiteMetadeSuperior = 117};
}

bool CorpoRequisicaoAbastecimento::Condicao(QString& sql, engine::Parametros& valores) const {
    if (porPeriodo) {
        sql = QStringLiteral("[Data abastece] >= ? and [Data abastece] <= ?");
        valores = {dataInicial, dataFinal};
        return true;
    }
    const CriterioNumero c = CondicaoDaCorrida(QStringLiteral("[Numero abastece]"), vgNumero);
    sql = c.condicao;
    valores = {c.valor};
    return true;
}

void CorpoRequisicaoAbastecimento::LeCadastros() {
    m_veiculos = LeCadastro(QStringLiteral("SELECT Codigo_v, Descricao_v, Placa FROM Veiculo"));
    m_combustiveis = LeCadastro(QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"));
    m_semItens = TabelaVazia(QStringLiteral("[Item abastece]"));
}

std::vector<ItemRequisicao> CorpoRequisicaoAbastecimento::LeItens(int i) {
    if (m_semItens)
        return {};
    return LeItensDe(QStringLiteral("SELECT Codigo_c, Qtd_posta, Total FROM [Item abastece] WHERE [Data abastece] = ? "
                                    "AND [Numero abastece] = ? AND Veiculo = ? ORDER BY [Tipo combustivel], Codigo_c"),
                     i, QStringLiteral("Data abastece"), QStringLiteral("Numero abastece"), m_combustiveis);
}

void CorpoRequisicaoAbastecimento::Colunas(output::SaidaRelatorio& s, double y) {
    s.ImprimeItem(QStringLiteral("Data"), 6.34, y, Formato().Limite(19));
    s.ImprimeItem(QStringLiteral("Número"), 27.51, y, Formato().Limite(22));
    s.ImprimeItem(QStringLiteral("Controle/Bloco"), 46.56, y, Formato().Limite(21));
    s.ImprimeItem(QStringLiteral("Veículo"), 68.78, y, Formato().Limite(10));
    s.ImprimeItem(QStringLiteral("Km Rodados"), 198.13, y, Formato().Limite(23).Direita());
    s.ImprimeItem(QStringLiteral("Placa"), 162.96, y, Formato().Limite(13));
}

void CorpoRequisicaoAbastecimento::CabecalhoPagina(output::SaidaRelatorio& s, int numero) {
    vgPosLin = AjustaAlturaTexto(29.5);
    ModeloTitulo titulo;
    titulo.xEmissao = 1.05;
    titulo.larguraOrgao = 192;
    titulo.centroOrgao = 191.79;
    BlocoTitulo(s, titulo, kTitulo, vgDataEmissao.date(), numero);
    Regua(s, 1.05, 22.88, 199, 22.88);
    Rodape(s, {.yRegua = 260, .x1Regua = 1.05, .x2Regua = 199, .yTexto = 262, .xEscritorio = 194,
               .larguraEscritorio = 100, .xProduto = 1.05, .larguraProduto = 40});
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

void CorpoRequisicaoAbastecimento::CabecalhoItens(output::SaidaRelatorio& s) {
    vgPosLin += AjustaAlturaTexto(2.64);
    const double y = vgPosLin;
    Regua(s, 75.5, y, 198.78, y);
    s.ImprimeItem(QStringLiteral("Descrição do Item"), 75.66, y + 0.79, Formato().Limite(38));
    s.ImprimeItem(QStringLiteral("Qtd. Posta"), 160.62, y + 0.81, Formato().Limite(22).Direita());
    s.ImprimeItem(QStringLiteral("Valor Total"), 198.13, y + 0.79, Formato().Limite(23).Direita());
    Regua(s, 75.5, y + 5.29, 198.78, y + 5.29);
    vgPosLin += AjustaAlturaTexto(5.82);
}

void CorpoRequisicaoAbastecimento::LinhaItem(output::SaidaRelatorio& s, const ItemRequisicao& item) {
    const double y = vgPosLin;
    s.ImprimeItem(item.codigo, 76.19, y, Formato().Limite(7));
    s.ImprimeItem(item.descricao, 85.71, y, Formato().Limite(54));
    s.ImprimeItem(item.quantidade, 160.92, y, Formato().Limite(26).Direita(), QStringLiteral("999.999,999"));
    s.ImprimeItem(QVariant::fromValue(item.total), 198.13, y, Formato().Limite(32).Direita(), kValor);
    vgPosLin += AjustaAlturaTexto(3.7);
}

double CorpoRequisicaoAbastecimento::AlturaFechamento(int) const {
    return (m_blocoAbriuPagina ? 0 : 1.05) + 4.23;
}

void CorpoRequisicaoAbastecimento::FechaPostagem(output::SaidaRelatorio& s, int) {
    if (!m_blocoAbriuPagina)
        vgPosLin += AjustaAlturaTexto(1.05);
    const double y = vgPosLin;
    Regua(s, 172.59, y, 198.51, y);
    s.ImprimeItem(QVariant::fromValue(m_total), 198.13, y + 0.52, Formato().Limite(32).Direita(), kValor);
    vgPosLin += AjustaAlturaTexto(4.23);
}

void CorpoRequisicaoAbastecimento::MetadeInferior(output::SaidaRelatorio& s, int numero) {
    Rodape(s, {.yRegua = 117, .x1Regua = 1.05, .x2Regua = 199, .yTexto = 119, .xEscritorio = 194,
               .larguraEscritorio = 100, .xProduto = 1.05, .larguraProduto = 40});
    const double passo = AjustaAlturaTexto(3.43);
    ModeloTitulo titulo;
    titulo.yMarca = 154;
    titulo.yOrgao = titulo.yMarca + passo;
    titulo.yNome = titulo.yOrgao + passo;
    titulo.yTitulo = titulo.yEmissao = titulo.yNome + passo;
    titulo.xEmissao = 1.05;
    titulo.larguraOrgao = 192;
    titulo.centroOrgao = 191.79;
    BlocoTitulo(s, titulo, kTitulo, vgDataEmissao.date(), numero);
    vgPosLin = titulo.yTitulo + AjustaAlturaTexto(4);
    Regua(s, 6.34, vgPosLin, 198.94, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
    Colunas(s, vgPosLin);
    vgPosLin += AjustaAlturaTexto(4);
    Regua(s, 6.34, vgPosLin, 198.94, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
}

} // namespace zov::reports
