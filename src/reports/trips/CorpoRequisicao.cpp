/*
 * Lays out posting documents page by page, leaving queries and drawing to derived reports.
 * AbreConsulta, or AcrescentaPostagens stage by stage, fills vgLinhas and m_itens in step, so that
 * index i means the same posting in both. Cabecalho then opens a page, CabeLinha tells whether
 * another posting may begin on it, and Linha prints a posting or resumes one where vgLinhaPagina
 * left it. Encerra finishes the posting and decides what follows: the lower half, a new sheet or
 * the report's closing line.
 */
#include "reports/trips/CorpoRequisicao.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/SaidaRelatorio.h"

namespace zov::reports {

std::optional<CriterioNumero> CondicaoDoNumero(const QString& campo, const QString& numero) {
    // Only the length is tested, not the characters: "05.12" compares the field's first 5
    // characters with "05.12", while "05.12.003" must equal the whole field.
    switch (numero.size()) {
    case 2:
    case 5:
        return CriterioNumero{QStringLiteral("left(%1,%2) = ?").arg(campo).arg(numero.size()), numero};
    case 9:
        return CriterioNumero{campo + QStringLiteral(" = ?"), numero};
    default:
        return std::nullopt;
    }
}

CriterioNumero CondicaoDaCorrida(const QString& campo, const QString& numero) {
    return CondicaoDoNumero(campo, numero).value_or(CriterioNumero{campo + QStringLiteral(" = ?"), numero});
}

QString MensagemNumeroInvalido(const QString& rotulo) {
    return QStringLiteral("Informe no %1 o mês (MM), o mês e o dia (MM.DD) ou o número completo (MM.DD.NNN)!")
        .arg(rotulo);
}


ModeloTitulo CorpoRequisicao::Titulo(output::SaidaRelatorio& saida, const QString& titulo, int numero, double yMarca,
                                     double passo) const {
    ModeloTitulo modelo;
    // With yMarca 140 and passo 5 the lines fall at 140, 145 and 150, and the title and issue date
    // share 155. With yMarca 0 the model keeps its default heights.
    if (yMarca > 0) {
        modelo.yMarca = yMarca;
        modelo.yOrgao = modelo.yMarca + passo;
        modelo.yNome = modelo.yOrgao + passo;
        modelo.yTitulo = modelo.yEmissao = modelo.yNome + passo;
    }
    modelo.xEmissao = 1.05;
    modelo.larguraOrgao = 192;
    modelo.centroOrgao = 191.79;
    BlocoTitulo(saida, modelo, titulo, vgDataEmissao.date(), numero);
    return modelo;
}

void CorpoRequisicao::RodapeDocumento(output::SaidaRelatorio& saida, double y, double x2, double yTexto,
                                      double xEscritorio) {
    Rodape(saida, {.yRegua = y, .x1Regua = 1.05, .x2Regua = x2, .yTexto = yTexto, .xEscritorio = xEscritorio,
                   .larguraEscritorio = 100, .xProduto = 1.05, .larguraProduto = 40});
}

bool CorpoRequisicao::CondicaoNumero(const QString& campo, const QString& numero, QString& sql,
                                     engine::Parametros& valores) {
    const CriterioNumero c = CondicaoDaCorrida(campo, numero);
    sql = c.condicao;
    valores = {c.valor};
    return true;
}

QHash<QString, QVariantList> CorpoRequisicao::LeCadastro(const QString& sql) const {
    return LeCadastro(*Banco().OpenRecordset(sql, engine::dbOpenSnapshot));
}

QHash<QString, QVariantList> CorpoRequisicao::LeCadastro(engine::Recordset& rs) {
    QHash<QString, QVariantList> linhas;
    const int n = rs.Fields().Count();
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList campos;
        // The code becomes the key and is left out of the values, so index 0 in Cadastro is the
        // query's second column. When a code repeats, the later row replaces the earlier.
        for (int c = 1; c < n; ++c)
            campos << rs.Fields(c).Value();
        linhas.insert(rs.Fields(0).Value().toString(), campos);
    }
    return linhas;
}

QVariant CorpoRequisicao::Cadastro(const QHash<QString, QVariantList>& cadastro, const QVariant& codigo, int c) {
    const auto it = cadastro.constFind(codigo.toString());
    return it == cadastro.cend() || c >= it->size() ? QVariant() : it->at(c);
}

std::vector<ItemRequisicao> CorpoRequisicao::LeItensDe(const QString& sql, int i, const QString& campoData,
                                                       const QString& campoNumero,
                                                       const QHash<QString, QVariantList>& descricoes) const {
    std::vector<ItemRequisicao> itens;
    auto rs = Banco().OpenRecordset(sql, engine::Parametros{Campo(i, campoData), Campo(i, campoNumero),
                                                            Campo(i, QStringLiteral("Veiculo"))},
                                    engine::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        itens.push_back(ItemDe(rs->Fields(0).Value(), rs->Fields(1).Value(), rs->Fields(2).Value(), descricoes));
    return itens;
}

std::vector<std::vector<ItemRequisicao>> CorpoRequisicao::LeItensDaCorrida() {
    std::vector<std::vector<ItemRequisicao>> itens;
    for (int i = 0, n = vgLinhas.Quantidade(); i < n; ++i)
        itens.push_back(LeItens(i));
    return itens;
}

std::vector<std::vector<ItemRequisicao>> CorpoRequisicao::LeItensDe(const FonteItens& fonte,
                                                                    const QHash<QString, QVariantList>& descricoes) const {
    std::vector<ChavePostagem> postagens;
    for (int i = 0, n = vgLinhas.Quantidade(); i < n; ++i)
        postagens.push_back({Campo(i, fonte.campoData), Campo(i, fonte.campoNumero), Campo(i, QStringLiteral("Veiculo"))});
    std::vector<std::vector<ItemRequisicao>> itens;
    // The result must hold one entry per posting, in the same order and empty where there are no
    // items, because the caller matches them by index.
    for (const std::vector<QVariantList>& linhas : ItensDasPostagens(Banco(), fonte, postagens)) {
        std::vector<ItemRequisicao>& daPostagem = itens.emplace_back();
        for (const QVariantList& v : linhas)
            daPostagem.push_back(ItemDe(v.value(0), v.value(1), v.value(2), descricoes));
    }
    return itens;
}

ItemRequisicao CorpoRequisicao::ItemDe(const QVariant& codigo, const QVariant& quantidade, const QVariant& total,
                                       const QHash<QString, QVariantList>& descricoes) {
    ItemRequisicao item;
    item.codigo = codigo.toString();
    item.descricao = Cadastro(descricoes, item.codigo, 0).toString();
    item.quantidade = quantidade;
    item.total = ValorDecimal(total);
    return item;
}

bool CorpoRequisicao::TabelaVazia(const QString& tabela) const {
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM ") + tabela, engine::dbOpenSnapshot);
    return rs->Eof();
}

int CorpoRequisicao::AbreConsulta() {
    EncerraLeitura(); // a run's reading never outlives the run
    m_itens.clear();
    m_fechaSemItens.clear();
    m_duas = DuasPorFolha();
    m_umaPorFolha = UmaPorFolha();
    m_numero = 0;
    m_totalGeral = Decimal();
    m_total = Decimal();
    vgQReg = 0;
    // The run's state is cleared before this call because the first stage already appends to
    // m_itens. A staged body skips everything below, including LeCadastros, so it must load its
    // own registries.
    if (AbreEmEtapas())
        return Preparadas();
    QString condicao;
    engine::Parametros valores;
    const bool temCondicao = Condicao(condicao, valores);
    vgQueryAtual = ComFiltro(ConsultaBase(), temCondicao ? condicao : QString(), vgOrdemBase);
    vgRsRel = Banco().OpenRecordset(vgQueryAtual, valores, engine::dbOpenDynaset);
    vgMudouCriterio = false;
    vgLinhas.Le(*vgRsRel);
    // The rows and registries come before the items, which are read per row of vgLinhas and may
    // take their descriptions from the registries.
    LeCadastros();
    // Every posting's items are read here, in the run's opening: read as the pages reach them, a
    // page would print what another station saved since (its litres, an item it added, a posting
    // it deleted shown with no item).
    const int n = vgLinhas.Quantidade();
    m_itens = LeItensDaCorrida();
    Q_ASSERT(int(m_itens.size()) == n);
    m_fechaSemItens.assign(size_t(n), false);
    // FechaSemItens is asked just for postings without items, sparing the others a possible read.
    for (int i = 0; i < n; ++i)
        m_fechaSemItens[size_t(i)] = m_itens[size_t(i)].empty() && FechaSemItens(i);
    return Preparadas();
}

void CorpoRequisicao::AcrescentaPostagens(engine::Recordset& postagens, int pular,
                                          std::vector<std::vector<ItemRequisicao>> itens,
                                          const std::vector<bool>& fechaSemItens) {
    // After a first stage of 20 postings, a recordset of 120 rows comes with pular 20 and adds
    // 100, so itens and fechaSemItens must hold 100 entries each.
    if (pular == 0)
        vgLinhas.Le(postagens);
    else
        vgLinhas.Acrescenta(postagens, pular);
    Q_ASSERT(itens.size() == fechaSemItens.size() && int(itens.size()) == vgLinhas.Quantidade() - pular);
    for (size_t k = 0; k < itens.size(); ++k) {
        // The emptiness test has to come before the move on the next line, which gives the items
        // away.
        m_fechaSemItens.push_back(itens[k].empty() && fechaSemItens[k]);
        m_itens.push_back(std::move(itens[k]));
    }
}

bool CorpoRequisicao::Ultima(int i) {
    // With 20 prepared, posting 5 is answered at once; posting 19 has to ask LeAte whether a 21st
    // exists.
    return i + 1 >= (i + 1 < Preparadas() ? Preparadas() : LeAte(i + 1));
}


QVariant CorpoRequisicao::ValorPagina() const {
    return QVariantList{m_numero, QVariant::fromValue(m_totalGeral)};
}

void CorpoRequisicao::DefineValorPagina(const QVariant& valor) {
    const QVariantList v = valor.toList();
    if (v.size() < 2)
        return;
    m_numero = v[0].toInt();
    m_totalGeral = v[1].value<Decimal>();
}

void CorpoRequisicao::Cabecalho(output::SaidaRelatorio& s, int) {
    m_vies = 0;
    m_metadeInferior = false;
    m_blocoAbriuPagina = true;
    // The counter rises before printing, so restoring 3 through DefineValorPagina makes the next
    // heading number 4.
    CabecalhoPagina(s, ++m_numero);
}

bool CorpoRequisicao::CabeLinha() const {
    // After Encerra sets m_vies to 9999 the limit falls far below zero, so no line fits and the
    // next posting starts a new page.
    return Cabe(3.7, Modelo().limiteBloco - m_vies);
}

double CorpoRequisicao::Linha(output::SaidaRelatorio& s, int i) {
    const ModeloRequisicao m = Modelo();
    const std::vector<ItemRequisicao>& itens = m_itens[size_t(i)];
    const int n = int(itens.size());
    // For a posting of 3 items: 0 starts it, 1 to 3 resume at that item, 4 resumes at the closing
    // lines and 5 leaves just the report's closing line.
    const int inicio = vgLinhaPagina;
    if (inicio == n + 2) { // a page that holds only the report's closing line
        LinhaFinal(s);
        vgLinhaPagina = 0;
        return 0;
    }
    int k = inicio;
    bool primeiroDaPagina = k > 0; // a continued posting places its next line whatever room is left
    if (k == 0) {
        m_total = Decimal();
        LinhaPostagem(s, i);
        if (n == 0 && !m_fechaSemItens[size_t(i)]) {
            SemItens(s, i);
            return Encerra(s, i);
        }
        if (n > 0 && vgPosLin + m.folgaPrimeiroItem > m.limitePrimeiroItem) {
            // The posting's line is already printed; saving 1 rather than 0 keeps it from being
            // printed again on the next page.
            vgLinhaPagina = 1;
            return 0;
        }
        k = 1;
    }
    bool cabecalhoItens = true;
    for (int j = k - 1; j < n; ++j) {
        if (!primeiroDaPagina && !Cabe(m.alturaItem, m.limiteItem)) {
            vgLinhaPagina = j + 1;
            return 0;
        }
        primeiroDaPagina = false;
        if (cabecalhoItens) {
            CabecalhoItens(s);
            cabecalhoItens = false;
        }
        m_total += itens[size_t(j)].total;
        LinhaItem(s, itens[size_t(j)]);
    }
    // The closing lines never run over the footer: they move to the next page, under the items head.
    if (inicio <= n && !Cabe(AlturaFechamento(i), m.limiteFechamento)) {
        // The test on inicio stops a page opened for the closing lines from putting them off
        // again, which would never end.
        vgLinhaPagina = n + 1;
        return 0;
    }
    if (cabecalhoItens && n > 0)
        CabecalhoItens(s);
    FechaPostagem(s, i);
    // Cleared after FechaPostagem, so the drawing methods can still see that a page began since
    // the last total.
    m_blocoAbriuPagina = false;
    return Encerra(s, i);
}

double CorpoRequisicao::Encerra(output::SaidaRelatorio& s, int i) {
    vgLinhaPagina = 0;
    m_total = Decimal();
    if (m_umaPorFolha) {
        // A sheet takes a second posting only if the first ended within the upper half; otherwise
        // the next one is forced onto a new page. Reports without a sheet per posting skip this
        // and run on.
        if (m_duas && !m_metadeInferior && vgPosLin <= Modelo().limiteMetadeSuperior) {
            // A requisition that ran past the upper half keeps the sheet to itself.
            m_metadeInferior = true;
            MetadeInferior(s, ++m_numero);
        } else {
            m_vies = 9999;
        }
    }
    // The height is tested first, so a report without a closing line never waits for later stages.
    if (AlturaFinal() > 0 && Ultima(i)) {
        if (!Cabe(AlturaFinal(), Modelo().limiteFechamento)) {
            // This is the n + 2 state that Linha handles at its top: the posting is done, and the
            // next page carries just the closing line.
            vgLinhaPagina = int(m_itens[size_t(i)].size()) + 2;
            return 0;
        }
        LinhaFinal(s);
    }
    return 0;
}

} // namespace zov::reports
