#include "reports/trips/RequisicaoDesenhada.h"

#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {

const QString kValor = QStringLiteral("999.999.999,99");

Formato FormatoDe(const LugarTexto& lugar) {
    const Formato formato = Formato().Limite(lugar.limite);
    return lugar.direita ? Formato(formato).Direita() : formato;
}

void Imprime(output::SaidaRelatorio& s, const QVariant& valor, const LugarTexto& lugar, double y,
             const QString& mascara = {}) {
    s.ImprimeItem(valor, lugar.x, y + lugar.abaixo, FormatoDe(lugar), mascara);
}

QString Colchetes(const QString& campo) {
    return u'[' + campo + u']';
}

} // namespace

QVariant PostagemLida::Campo(const QString& campo) const {
    return m_linhas.Valor(m_i, campo);
}

QVariant PostagemLida::Cadastro(const QString& cadastro, const QString& campo, int c) const {
    const auto linhas = m_cadastros.constFind(cadastro);
    if (linhas == m_cadastros.cend())
        return {};
    const auto linha = linhas->constFind(Campo(campo).toString());
    return linha == linhas->cend() || c >= linha->size() ? QVariant() : linha->at(c);
}

RequisicaoDesenhada::RequisicaoDesenhada(const DefinicaoRequisicao& definicao) : m_def(definicao) {
    vgOrdemBase = Colchetes(m_def.campoNumero);
}

bool RequisicaoDesenhada::Condicao(QString& sql, engine::Parametros& valores) const {
    if (porPeriodo) {
        const QString data = Colchetes(m_def.campoData);
        sql = data + QStringLiteral(" >= ? and ") + data + QStringLiteral(" <= ?");
        valores = {dataInicial, dataFinal};
        return true;
    }
    return CondicaoNumero(Colchetes(m_def.campoNumero), vgNumero, sql, valores);
}

bool RequisicaoDesenhada::DuasPorFolha() const {
    return porPeriodo || duasPorFolha || (m_def.duasPorNumeroParcial && NumeroParcial(vgNumero));
}

void RequisicaoDesenhada::LeCadastros() {
    m_cadastros.clear();
    for (const auto& [nome, sql] : m_def.cadastros)
        m_cadastros.insert(nome, LeCadastro(sql));
    m_descricoes = LeCadastro(m_def.cadastroItens);
    m_semItens = TabelaVazia(m_def.tabelaItens);
}

FonteItens RequisicaoDesenhada::Itens() const {
    return {m_def.tabelaItens, m_def.campoData, m_def.campoNumero, m_def.colunasItens, m_def.ordemItens};
}

std::vector<ItemRequisicao> RequisicaoDesenhada::LeItens(int i) {
    if (m_semItens)
        return {};
    return LeItensDe(SqlDaPostagem(Itens()), i, m_def.campoData, m_def.campoNumero, m_descricoes);
}

std::vector<std::vector<ItemRequisicao>> RequisicaoDesenhada::LeItensDaCorrida() {
    // A period's requisitions are many: their items are read together.
    if (m_semItens)
        return std::vector<std::vector<ItemRequisicao>>(size_t(vgLinhas.Quantidade()));
    return LeItensDe(Itens(), m_descricoes);
}

void RequisicaoDesenhada::Colunas(output::SaidaRelatorio& s, double y) const {
    for (const RotuloDesenhado& r : m_def.colunas)
        Imprime(s, r.texto, r.lugar, y);
}

void RequisicaoDesenhada::CabecalhoPagina(output::SaidaRelatorio& s, int numero) {
    const CabecalhoDeRequisicao& c = m_def.cabecalho;
    Titulo(s, m_def.titulo, numero);
    Regua(s, 1.05, 22.88, c.x2, 22.88);
    RodapeDocumento(s, c.yRodape, c.x2, c.yTextoRodape);
    Colunas(s, c.yColunas);
    Regua(s, c.x1Colunas, c.yReguaColunas, c.x2Colunas, c.yReguaColunas);
    vgPosLin = AjustaAlturaTexto(c.topo);
}

void RequisicaoDesenhada::MetadeInferior(output::SaidaRelatorio& s, int numero) {
    const CabecalhoDeRequisicao& c = m_def.cabecalho;
    RodapeDocumento(s, c.yRodapeMetade, c.x2, c.yTextoRodapeMetade);
    const ModeloTitulo titulo = Titulo(s, m_def.titulo, numero, c.yMarcaMetade, AjustaAlturaTexto(c.passoMetade));
    vgPosLin = titulo.yTitulo + AjustaAlturaTexto(c.antesReguaMetade);
    Regua(s, c.x1Colunas, vgPosLin, c.x2Colunas, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
    Colunas(s, vgPosLin);
    vgPosLin += AjustaAlturaTexto(c.antesReguaMetade);
    Regua(s, c.x1Colunas, vgPosLin, c.x2Colunas, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
}

void RequisicaoDesenhada::LinhaPostagem(output::SaidaRelatorio& s, int i) {
    const PostagemLida postagem(vgLinhas, i, m_cadastros);
    for (const LinhaDePostagem& linha : m_def.linhas) {
        for (const CelulaPostagem& celula : linha.celulas)
            Imprime(s, celula.valor(postagem), celula.lugar, vgPosLin, celula.mascara);
        vgPosLin += AjustaAlturaTexto(linha.altura);
    }
}

bool RequisicaoDesenhada::FechaSemItens(int i) {
    if (!m_def.totalQuandoItensSeguem || m_semItens)
        return false;
    const QString data = Colchetes(m_def.campoData);
    const QString numero = Colchetes(m_def.campoNumero);
    const QVariant vData = Campo(i, m_def.campoData);
    const QVariant vNumero = Campo(i, m_def.campoNumero);
    auto rs = Banco().OpenRecordset(
        QStringLiteral("SELECT TOP 1 * FROM %1 WHERE %2 > ? OR (%2 = ? AND (%3 > ? OR (%3 = ? AND Veiculo > ?)))")
            .arg(m_def.tabelaItens, data, numero),
        engine::Parametros{vData, vData, vNumero, vNumero, Campo(i, QStringLiteral("Veiculo"))},
        engine::dbOpenSnapshot);
    return !rs->Eof();
}

void RequisicaoDesenhada::SemItens(output::SaidaRelatorio&, int) {
    if (m_semItens && m_def.semItensTabelaVazia > 0)
        vgPosLin += AjustaAlturaTexto(m_def.semItensTabelaVazia);
    if (m_def.semItens > 0)
        vgPosLin += AjustaAlturaTexto(m_def.semItens);
}

void RequisicaoDesenhada::CabecalhoItens(output::SaidaRelatorio& s) {
    const DefinicaoRequisicao& d = m_def;
    vgPosLin += AjustaAlturaTexto(d.antesItens);
    const double y = vgPosLin;
    Regua(s, d.x1Itens, y, d.x2Itens, y);
    for (const RotuloDesenhado& r : d.titulosItens)
        Imprime(s, r.texto, r.lugar, y);
    Regua(s, d.x1Itens, y + d.reguaInferior, d.x2Itens, y + d.reguaInferior);
    vgPosLin += AjustaAlturaTexto(d.alturaItens);
}

void RequisicaoDesenhada::LinhaItem(output::SaidaRelatorio& s, const ItemRequisicao& item) {
    const DefinicaoRequisicao& d = m_def;
    const double y = vgPosLin;
    Imprime(s, item.codigo, d.codigo, y);
    Imprime(s, item.descricao, d.descricao, y);
    Imprime(s, item.quantidade, d.quantidade, y, d.mascaraQuantidade);
    Imprime(s, QVariant::fromValue(item.total), d.total, y, kValor);
    vgPosLin += AjustaAlturaTexto(d.modelo.alturaItem);
}

Decimal RequisicaoDesenhada::Desconto(int i) const {
    return m_def.desconto.campo.isEmpty() ? Decimal() : ValorDecimal(Campo(i, m_def.desconto.campo));
}

// The total line is 4.23 mm high; a discount adds its two lines and the rule.
double RequisicaoDesenhada::AlturaFechamento(int i) const {
    const double antes = m_blocoAbriuPagina ? 0 : m_def.antesTotal;
    return antes + (Desconto(i) > Decimal() ? 13 : 4.23);
}

void RequisicaoDesenhada::FechaPostagem(output::SaidaRelatorio& s, int i) {
    const DefinicaoRequisicao& d = m_def;
    if (!m_blocoAbriuPagina)
        vgPosLin += AjustaAlturaTexto(d.antesTotal);
    Regua(s, d.x1Total, vgPosLin, d.x2Total, vgPosLin);
    Imprime(s, QVariant::fromValue(m_total), d.valorTotal, vgPosLin, kValor);
    const Decimal desconto = Desconto(i);
    if (desconto > Decimal()) {
        const DescontoDeRequisicao& r = d.desconto;
        const Formato valor = Formato().Limite(r.limiteValor).Direita();
        vgPosLin += 4;
        s.ImprimeItem(QStringLiteral("Desconto >>>"), r.xRotulo, vgPosLin, Formato().Limite(63));
        s.ImprimeItem(QVariant::fromValue(desconto), r.xValor, vgPosLin + 0.52, valor, kValor);
        vgPosLin += 4;
        s.ImprimeItem(QStringLiteral("Líquido >>>"), r.xRotulo, vgPosLin, Formato().Limite(63));
        s.ImprimeItem(QVariant::fromValue(m_total - desconto), r.xValor, vgPosLin, valor, kValor);
        vgPosLin += 4;
        Regua(s, 1.05, vgPosLin, r.x2Regua, vgPosLin);
        vgPosLin += 1;
    }
    vgPosLin += AjustaAlturaTexto(d.aposTotal);
}

} // namespace zov::reports
