/*
 * Reads and draws the requisitions that a DefinicaoRequisicao describes. AbreEmEtapas turns the
 * period or number into SQL and reads in two stages: a limited first set of postings with their
 * items, then the whole selection. TomaEtapa matches items and closings to postings by date,
 * number and vehicle, and hands over only the postings not yet prepared. LeCadastros and the
 * LeItens methods fetch the same data outside the stages. The drawing methods share vgPosLin, the
 * current height on the page: each prints at it and moves it down, so their order decides the
 * layout.
 */
#include "reports/trips/RequisicaoDesenhada.h"

#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/ItensDasPostagens.h"
#include "core/base/SqlTexto.h"
#include "engine/Field.h"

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

// Field names such as Data abastece contain a blank and need the brackets in SQL. Reading a field
// from a recordset uses the bare name instead.
QString Colchetes(const QString& campo) {
    return u'[' + campo + u']';
}

} // namespace

QVariant PostagemLida::Campo(const QString& campo) const {
    return m_linhas.Valor(m_i, campo);
}

// The text of the posting's field is the key. The answer is null in three cases: no registry of
// that name, no row with that key, or a row with c or fewer columns.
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

// With porPeriodo set, the number is not looked at. The dates go into valores in the order of the
// question marks; for a number, the text, the values and the result are those of CondicaoNumero.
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

// The registries are cleared first so that a second run keeps no rows of the first. m_semItens
// tells that the item table as a whole is empty, not that one posting has no items. AbreEmEtapas
// fills the same members from its first stage.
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

// Only the text is returned; the values are dropped, so whoever runs the statement passes those of
// the same Condicao, kept in m_valores.
QString RequisicaoDesenhada::Postagens(bool primeiras, const QString& colunas) const {
    QString condicao;
    engine::Parametros valores;
    Condicao(condicao, valores);
    const QString sql = QStringLiteral("SELECT %1%2 FROM %3")
                            .arg(primeiras ? QStringLiteral("TOP %1 ").arg(kPostagensDaPrimeiraEtapa) : QString(),
                                 colunas, m_def.tabela);
    // The report's order, the user's, then the posting's key (unique): the first postings of a
    // TOP statement are the first ones of the whole statement.
    QStringList ordem;
    // Empty parts are left out, otherwise a run without a user's order would leave a stray comma
    // in the clause.
    for (const QString& parte : {vgOrdemBase, vgUltimaOrdem,
                                 QStringLiteral("%1, %2, Veiculo").arg(Colchetes(m_def.campoData), Colchetes(m_def.campoNumero))})
        if (!parte.isEmpty())
            ordem << parte;
    return core::TrocaClausula(ComFiltro(sql, condicao, QString()), core::ClausulaOrderBy, ordem.join(QStringLiteral(", ")));
}

std::vector<engine::LeituraEmEtapas::Instrucao> RequisicaoDesenhada::InstrucoesDasPostagens(bool primeiras) const {
    const QString data = Colchetes(m_def.campoData);
    const QString numero = Colchetes(m_def.campoNumero);
    const QString chave = QStringLiteral("%1, %2, Veiculo").arg(data, numero);
    // Three question marks in the order date, number, vehicle; camposLigados below must list the
    // fields in this same order.
    const QString daChave = QStringLiteral("%1 = ? AND %2 = ? AND Veiculo = ?").arg(data, numero);
    const QString mesmaChave = QStringLiteral("%1.%2 = p.%2 AND %1.%3 = p.%3 AND %1.Veiculo = p.Veiculo");
    // A posting without items whose key some item's key follows (FechaSemItens), over the postings p.
    const QString fecha = QStringLiteral("NOT EXISTS (SELECT * FROM %1 AS k WHERE %2) AND EXISTS (SELECT * FROM %1 AS j "
                                         "WHERE j.%3 > p.%3 OR (j.%3 = p.%3 AND (j.%4 > p.%4 OR (j.%4 = p.%4 AND "
                                         "j.Veiculo > p.Veiculo))))")
                              .arg(m_def.tabelaItens, mesmaChave.arg(QStringLiteral("k"), data, numero), data, numero);
    std::vector<Instrucao> instrucoes;
    if (primeiras) {
        // The first postings' keys, found once (the period's postings ordered for them), then each
        // posting, its items in the order its own statement gives them and its closing by its
        // key: a few lookups of the tables' keys.
        instrucoes.push_back({Postagens(true, chave + QStringLiteral(", 1 AS Ler")), m_valores, {}});
        // Makes a statement that depends on statement 0, the keys: its question marks take the
        // three key fields of a row there. Ler is the constant 1 that statement 0 selects beside
        // the keys for campoCondicao.
        const auto porPostagem = [&](const QString& sql) {
            Instrucao i{sql, {}, {}};
            i.porLinhaDe = 0;
            i.campoCondicao = QStringLiteral("Ler");
            i.camposLigados = {m_def.campoData, m_def.campoNumero, QStringLiteral("Veiculo")};
            return i;
        };
        instrucoes.push_back(porPostagem(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_def.tabela, daChave)));
        // The key's three columns come first and the item's code, quantity and total after them,
        // the positions 0 to 5 that TomaEtapa reads. The joined statement of the later stage keeps
        // the same layout.
        instrucoes.push_back(porPostagem(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %5")
                                             .arg(chave, m_def.colunasItens, m_def.tabelaItens, daChave, m_def.ordemItens)));
        if (m_def.totalQuandoItensSeguem)
            instrucoes.push_back(porPostagem(QStringLiteral("SELECT p.%1, p.%2, p.Veiculo FROM %3 AS p WHERE p.%1 = ? AND "
                                                            "p.%2 = ? AND p.Veiculo = ? AND %4")
                                                 .arg(data, numero, m_def.tabela, fecha)));
        return instrucoes;
    }
    // Every posting, and every posting's items through the item table's key, each posting's in the
    // order its own statement gives them.
    const QString chaves = Postagens(false, chave);
    // Each statement from here on contains the selection once, directly or as the subquery p, and
    // so takes m_valores once.
    instrucoes.push_back({Postagens(false, QStringLiteral("*")), m_valores, {}});
    instrucoes.push_back({QStringLiteral("SELECT i.%1, i.%2, i.Veiculo, %3 FROM %4 AS i INNER JOIN (%5) AS p ON (%6) "
                                         "ORDER BY i.%1, i.%2, i.Veiculo, %7")
                              .arg(data, numero, m_def.colunasItens, m_def.tabelaItens, chaves,
                                   mesmaChave.arg(QStringLiteral("i"), data, numero), m_def.ordemItens),
                          m_valores, {}});
    if (m_def.totalQuandoItensSeguem)
        instrucoes.push_back({QStringLiteral("SELECT p.%1, p.%2, p.Veiculo FROM (%3) AS p WHERE %4").arg(data, numero, chaves, fecha),
                              m_valores, {}});
    return instrucoes;
}

bool RequisicaoDesenhada::AbreEmEtapas() {
    QString condicao;
    // m_valores must be filled before InstrucoesDasPostagens is called, because the statements
    // copy it.
    Condicao(condicao, m_valores);
    vgQueryAtual = Postagens(false, QStringLiteral("*"));
    vgMudouCriterio = false;
    std::vector<Instrucao> primeira = InstrucoesDasPostagens(true);
    for (const auto& [nome, sql] : m_def.cadastros)
        primeira.push_back({sql, {}, {}});
    primeira.push_back({m_def.cadastroItens, {}, {}});
    primeira.push_back({QStringLiteral("SELECT TOP 1 * FROM ") + m_def.tabelaItens, {}, {}});
    LeEmEtapas({std::move(primeira), InstrucoesDasPostagens(false)});
    // The registries' results come after the posting statements, whose number depends on
    // totalQuandoItensSeguem. With it there are four (keys, postings, items, closings), so a
    // definition with one registry has that registry at 4, the item descriptions at 5 and the
    // empty-table test at 6; without it each index is one lower. The reads below must follow the
    // order in which the statements were pushed.
    const int registros = int(InstrucoesDasPostagens(true).size());
    m_cadastros.clear();
    int k = registros;
    for (const auto& [nome, sql] : m_def.cadastros)
        m_cadastros.insert(nome, LeCadastro(*Lido(0, k++)));
    m_descricoes = LeCadastro(*Lido(0, k++));
    m_semItens = Lido(0, k++)->Eof();
    // Comes after the registries because TomaEtapa needs m_descricoes to build the items.
    TomaEtapa(0);
    // Fewer postings than the first stage reads are all of them: the later stage is not needed.
    if (Preparadas() < kPostagensDaPrimeiraEtapa)
        EncerraLeitura();
    return true;
}

void RequisicaoDesenhada::ProssegueLeitura(int etapa) {
    TomaEtapa(etapa);
}

// The later stage reads the selection again from its beginning, so the postings already prepared
// are skipped by count: with 20 prepared, rows 0 to 19 are passed over. This holds because both
// stages use the same complete order, ending in the unique key.
void RequisicaoDesenhada::TomaEtapa(int etapa) {
    // The first stage reads the keys of its postings before the postings.
    const int dePostagens = etapa == 0 ? 1 : 0;
    const int deItens = dePostagens + 1;
    auto postagens = Lido(etapa, dePostagens);
    auto itens = Lido(etapa, deItens);
    const int pular = Preparadas();
    std::vector<QVariantList> chaves; // of the postings this stage adds
    int r = 0;
    for (; !postagens->Eof(); ++r, postagens->MoveNext())
        if (r >= pular)
            chaves.push_back({postagens->Fields(m_def.campoData).Value(), postagens->Fields(m_def.campoNumero).Value(),
                              postagens->Fields(QStringLiteral("Veiculo")).Value()});
    // A posting for which no key can be formed keeps its place in chaves but is not entered here,
    // so it gets no items. Items of postings skipped above find no owner and are left out too.
    QHash<QString, size_t> porChave; // the table's key is unique
    for (size_t k = 0; k < chaves.size(); ++k)
        if (const auto chave = ChaveDaPostagem(chaves[k][0], chaves[k][1], chaves[k][2]))
            porChave.insert(*chave, k);
    const auto dono = [&](engine::Recordset& rs) -> std::optional<size_t> {
        const auto chave = ChaveDaPostagem(rs.Fields(0).Value(), rs.Fields(1).Value(), rs.Fields(2).Value());
        const auto it = chave ? porChave.constFind(*chave) : porChave.cend();
        return it == porChave.cend() ? std::nullopt : std::optional<size_t>(*it);
    };
    // One list per posting added, in the order of chaves, so that index k means the same posting
    // here and in fecha.
    std::vector<std::vector<ItemRequisicao>> daEtapa(chaves.size());
    for (; !itens->Eof(); itens->MoveNext())
        if (const auto k = dono(*itens))
            daEtapa[*k].push_back(ItemDe(itens->Fields(3).Value(), itens->Fields(4).Value(), itens->Fields(5).Value(),
                                         m_descricoes));
    std::vector<bool> fecha(chaves.size(), false);
    if (m_def.totalQuandoItensSeguem)
        for (auto rs = Lido(etapa, deItens + 1); !rs->Eof(); rs->MoveNext())
            if (const auto k = dono(*rs))
                fecha[*k] = true;
    // Counting the rows left the recordset past its end; it goes back to the first row for
    // AcrescentaPostagens, which is told how many to skip. An empty recordset is not moved.
    if (r > 0)
        postagens->MoveFirst();
    AcrescentaPostagens(*postagens, pular, std::move(daEtapa), fecha);
}

std::vector<ItemRequisicao> RequisicaoDesenhada::LeItens(int i) {
    if (m_semItens)
        return {};
    return LeItensDe(SqlDaPostagem(Itens()), i, m_def.campoData, m_def.campoNumero, m_descricoes);
}

// With an empty item table the result still has one empty list per posting, so it can be indexed
// like the postings.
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

// Closes the upper half with its footer, then starts the second heading. Everything after the
// title is placed from the height Titulo returns, not from fixed positions. antesReguaMetade
// serves twice, before the first rule and as the height of the captions: in the fuel form the body
// starts 4 + 1 + 4 + 1 = 10 mm below the title, before AjustaAlturaTexto.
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
        // The cells of a line print at the same height; vgPosLin moves only after the last one.
        for (const CelulaPostagem& celula : linha.celulas)
            Imprime(s, celula.valor(postagem), celula.lugar, vgPosLin, celula.mascara);
        vgPosLin += AjustaAlturaTexto(linha.altura);
    }
}

// Asks whether any item's key comes after this posting's, comparing date, then number, then
// vehicle. For a posting of day 10, number 5, vehicle 2, an item of day 10, number 5, vehicle 3
// counts, while one of day 10, number 4 does not. It does not check that the posting has no items,
// which the staged statement does with NOT EXISTS.
bool RequisicaoDesenhada::FechaSemItens(int i) {
    if (!m_def.totalQuandoItensSeguem || m_semItens)
        return false;
    const QString data = Colchetes(m_def.campoData);
    const QString numero = Colchetes(m_def.campoNumero);
    const QVariant vData = Campo(i, m_def.campoData);
    const QVariant vNumero = Campo(i, m_def.campoNumero);
    // Date and number are each bound twice, once for the greater-than test and once for the
    // equality that leads to the next field.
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
    // The gap comes before y is taken, so both rules and the captions hang from one height. In the
    // fuel form the rules are 5.29 mm apart and the first item starts 5.82 mm below the upper one.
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

// A definition without a discount field gives zero, and only an amount above zero prints the
// discount lines.
Decimal RequisicaoDesenhada::Desconto(int i) const {
    return m_def.desconto.campo.isEmpty() ? Decimal() : ValorDecimal(Campo(i, m_def.desconto.campo));
}

// The total line is 4.23 mm high; a discount adds its two lines and the rule.
double RequisicaoDesenhada::AlturaFechamento(int i) const {
    // Must make the same test as FechaPostagem, which leaves out the gap when the block opened the
    // page. For parts the height is 1.05 + 4.23 = 5.28 mm, or 14.05 mm with a discount; aposTotal
    // is not counted.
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
        // The steps of this branch, 4 + 4 + 4 + 1, make the 13 mm that AlturaFechamento announces;
        // change both together.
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
    // The gap after the closing applies with or without a discount and separates it from whatever
    // prints next.
    vgPosLin += AjustaAlturaTexto(d.aposTotal);
}

} // namespace zov::reports
