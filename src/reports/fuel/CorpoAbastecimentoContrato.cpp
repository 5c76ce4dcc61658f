/*
 * Turns the fill-up items of one contract into a flat list of steps (group start, items, closing
 * line) and prints that list page by page. Opening the query reads the look-ups and the first
 * items, and a later stage appends the rest to the same list. Printing then walks the list by
 * index: the heading sets the line position, the fit test looks at the next step, and the line
 * method places it. The fit test and the closing line share the position, the last gap and the
 * new-page flag, so these must change together.
 */
#include "reports/fuel/CorpoAbastecimentoContrato.h"

#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/TextoDoCampo.h"
#include "reports/consumption/ArredondamentoConsumo.h"
#include "reports/consumption/FiguraImpressa.h"
#include "reports/consumption/GruposConsumo.h"
#include "reports/fuel/CabecalhoContratos.h"

#include <QHash>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFim = 250; // mm: the page-break line
// Line positions are sums of fractions, so a line that ends exactly at the limit could miss it by
// a rounding error; this tolerance lets it stay.
constexpr double kEps = 1e-9;
const Formato kNarrow = Formato().Fonte(QStringLiteral("Arial Narrow"));
const Formato kNarrowNegrito = Formato(kNarrow).Peso(700);
const QString kMascaraContrato = QStringLiteral("999999,999");

// A null date gives an empty text, so the heading keeps its label with nothing after it.
QString DataDoCampo(const QVariant& v) {
    return v.isNull() ? QString() : DataCurta(v.toDate());
}

} // namespace

namespace {

// The items the first stage reads: more than the lines of a detailed page, so that the first page
// ends without waiting for the rest.
constexpr int kItensDaPrimeiraEtapa = 100;

// The statements of the first stage; the later stage reads kItens alone.
enum : int { kItens, kContrato, kVeiculos, kCombustiveis, kLitros };

} // namespace

// Kept in the object and not in AbreConsulta, because ProssegueLeitura still needs the names and
// litres when it appends the later items.
struct CorpoAbastecimentoContrato::Cadastros {
    QHash<QString, QString> veiculos, combustiveis; // code -> plate and description / description
    QHash<QString, Decimal> litros;                 // fuel -> the contract's litres (its first row)
};

CorpoAbastecimentoContrato::CorpoAbastecimentoContrato() = default;
CorpoAbastecimentoContrato::~CorpoAbastecimentoContrato() = default;

// The old values are cleared before the end-of-rows test, so a contract number with no row prints
// a blank contractor and blank dates instead of those of the previous run.
void CorpoAbastecimentoContrato::LeContrato(engine::Recordset& c) {
    m_contratado.clear();
    m_dataInicio = m_dataFinal = QVariant();
    if (c.Eof())
        return;
    m_contratado = TextoDoCampo(c, "Contratado");
    m_dataInicio = c.Fields(QStringLiteral("Data_inicio")).Value();
    m_dataFinal = c.Fields(QStringLiteral("Data_final")).Value();
}

int CorpoAbastecimentoContrato::AbreConsulta() {
    EncerraLeitura();
    m_cadastros.reset();
    m_linhas.clear();
    m_grupoAberto = false;
    m_lidos = 0;
    vgProxima = 0;
    const QString condicao = QStringLiteral("((Numero_contrato = ?) AND [Data abastece] >= ?) AND [Data abastece] <= ?");
    // Grouping relies on this order: a fuel's items must be adjacent, or its group would split
    // into several closing lines. Both stages use the same order and condition, because the items
    // already taken are skipped by position alone.
    const QString ordem = QStringLiteral("Numero_contrato, Codigo_c, [Data abastece]");
    vgQueryAtual = ComFiltro(ConsultaBase(), condicao, ordem);
    const engine::Parametros valores{vgContrato, vgInicio, vgFim};
    // The statements of the first stage stand in the order of the enum above (kItens first), which
    // Lido uses as index. The values follow the order of the question marks: contract, start, end.
    LeEmEtapas({{{ComFiltro(QStringLiteral("SELECT TOP %1 * FROM [Item abastece]").arg(kItensDaPrimeiraEtapa), condicao,
                            ordem),
                  valores,
                  {}},
                 {QStringLiteral("SELECT Contratado, Data_inicio, Data_final FROM Contrato WHERE Numero_contrato = ?"),
                  {vgContrato},
                  {}},
                 {QStringLiteral("SELECT Codigo_v, Descricao_v, Placa FROM Veiculo"), {}, {}},
                 {QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"), {}, {}},
                 {QStringLiteral("SELECT Codigo_c, Litros FROM [Item contrato] WHERE Numero_contrato = ?"), {vgContrato}, {}}},
                {{vgQueryAtual, valores, {}}}});
    // Must be filled before AcrescentaItens(0), which dereferences it and copies vehicle and fuel
    // names into the lines.
    m_cadastros = std::make_unique<Cadastros>();
    LeContrato(*Lido(0, kContrato));
    for (auto v = Lido(0, kVeiculos); !v->Eof(); v->MoveNext())
        m_cadastros->veiculos.insert(TextoDoCampo(*v, "Codigo_v"), TextoDoCampo(*v, "Placa") + u' ' + TextoDoCampo(*v, "Descricao_v"));
    m_cadastros->combustiveis = Mapa(*Lido(0, kCombustiveis));
    for (auto l = Lido(0, kLitros); !l->Eof(); l->MoveNext())
        if (!m_cadastros->litros.contains(TextoDoCampo(*l, "Codigo_c")))
            m_cadastros->litros.insert(TextoDoCampo(*l, "Codigo_c"), ValorDecimal(l->Fields(1).Value()));
    AcrescentaItens(0);
    // Fewer items than the first stage may read are all of them: the later stage is not needed.
    if (m_lidos < kItensDaPrimeiraEtapa) {
        // The last group is closed here because no later stage will do it. With exactly 100 items
        // read there may be more, so that case goes on to the later stage.
        FechaGrupo();
        EncerraLeitura();
        return Preparadas();
    }
    // A first stage without a whole line (the summary layout prints closing lines alone) waits.
    return Preparadas() == 0 ? LeAte(0) : Preparadas();
}

void CorpoAbastecimentoContrato::ProssegueLeitura(int etapa) {
    AcrescentaItens(etapa);
    if (etapa + 1 == EtapasDaLeitura()) {
        FechaGrupo();
        EncerraLeitura();
    }
}

// The items come by contract and fuel: a group is the run of items of one contract and one fuel.
void CorpoAbastecimentoContrato::AcrescentaItens(int etapa) {
    auto rs = Lido(etapa, kItens);
    const Cadastros& cadastros = *m_cadastros;
    // n counts the rows of this stage and m_lidos those taken in the whole run. After a first
    // stage of 100 items, the next one skips n = 0 to 99 and takes n = 100 as its first new item.
    for (int n = 0; !rs->Eof(); rs->MoveNext(), ++n) {
        if (n < m_lidos)
            continue; // read again in this stage, in the same state: already taken
        ++m_lidos;
        const QString contrato = TextoDoCampo(*rs, "Numero_contrato");
        const QString codigo = TextoDoCampo(*rs, "Codigo_c");
        if (!m_grupoAberto || contrato != m_grupoContrato || codigo != m_grupoCodigo) {
            // Closes the previous group before the keys change, since FechaGrupo looks up the
            // contract's litres by m_grupoCodigo.
            FechaGrupo();
            m_linhas.push_back({Tipo::InicioGrupo});
            m_fecho = Passo{Tipo::Fechamento};
            m_grupoContrato = contrato;
            m_grupoCodigo = codigo;
            m_grupoAberto = true;
        }
        Passo l;
        l.data = rs->Fields(QStringLiteral("Data abastece")).Value().toDate();
        l.numero = TextoDoCampo(*rs, "Numero abastece");
        // A code missing from the look-up gives an empty text; the item is still listed and
        // summed.
        l.veiculo = cadastros.veiculos.value(TextoDoCampo(*rs, "Veiculo"));
        l.combustivel = cadastros.combustiveis.value(codigo);
        l.quantidade = ValorDecimal(rs->Fields(QStringLiteral("Qtd_posta")).Value());
        l.valor = ValorDecimal(rs->Fields(QStringLiteral("Total")).Value());
        m_fecho.quantidade += l.quantidade;
        m_fecho.valor = SomaArredondada(m_fecho.valor, l.valor);
        // The sums above grow in both layouts; the summary only leaves the item out of the list.
        if (!vgResumido)
            m_linhas.push_back(l);
    }
}

// Does nothing without an open group, so the call before the first item and a run without items
// add no closing line.
void CorpoAbastecimentoContrato::FechaGrupo() {
    if (!m_grupoAberto)
        return;
    // Without a row for this fuel in the contract, litrosContrato stays empty and the closing line
    // omits both the contract's litres and the balance.
    if (m_cadastros->litros.contains(m_grupoCodigo))
        m_fecho.litrosContrato = m_cadastros->litros.value(m_grupoCodigo);
    m_linhas.push_back(m_fecho);
    m_grupoAberto = false;
}

void CorpoAbastecimentoContrato::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    // A new page has no line above, so there is no gap to take back before a closing line.
    m_paginaNova = true;
    m_lacuna = 0;
    CabecalhoContratos(s, {},
                       QStringLiteral("ABASTECIMENTOS POR CONTRATO DE  %1  A  %2").arg(DataCurta(vgInicio), DataCurta(vgFim)),
                       vgDataEmissao.date(), pagina);
    Rodape(s, {251, 1.05, 193.91, 252, 193, 100, 1.05, 40});
    // The contractor's name ends 1 mm before the contract's start date.
    s.ImprimeItem(QStringLiteral("CONTRATO:  %1 - %2").arg(vgContrato, m_contratado), 1.05, 23.5,
                  Formato().Limite(134 - 1.05 - 1));
    s.ImprimeItem(QStringLiteral("INÍCIO:  ") + DataDoCampo(m_dataInicio), 134, 23.5, Formato().Limite(50));
    s.ImprimeItem(QStringLiteral("TERMINO:  ") + DataDoCampo(m_dataFinal), 163, 23.5, Formato().Limite(50));
    Regua(s, 1.05, 27.5, 195, 27.5);
    // The summary has no column titles, so its lines begin at 28.5 instead of 35.
    if (vgResumido) {
        vgPosLin = AjustaAlturaTexto(28.5);
        return;
    }
    s.ImprimeItem(QStringLiteral("Data"), 1.05, 29, Formato().Limite(11));
    s.ImprimeItem(QStringLiteral("Número"), 17, 29, Formato().Limite(14));
    s.ImprimeItem(QStringLiteral("Veículo"), 30, 29, Formato().Limite(16));
    s.ImprimeItem(QStringLiteral("Combustível/Lubrificante"), 90, 29, Formato().Limite(90));
    s.ImprimeItem(QStringLiteral("QTD Posta"), 194.07, 29, Formato().Limite(20).Direita());
    Regua(s, 1.05, 33, 195, 33);
    vgPosLin = AjustaAlturaTexto(35);
}

bool CorpoAbastecimentoContrato::CabeLinha() const {
    // Past the end of the list there is nothing to place, so no page break is asked for.
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    switch (m_linhas[size_t(vgProxima)].tipo) {
    case Tipo::InicioGrupo:
        return vgPosLin <= kFim + kEps;
    case Tipo::Item:
        return vgPosLin <= kFim - AjustaAlturaTexto(3.43) + kEps;
    case Tipo::Fechamento:
        // Repeats the move PoeFechamento makes before printing (last gap off, 0.79 on) and adds
        // the text height. Change both together, or the break will be decided for a position other
        // than the one printed.
        return vgPosLin - m_lacuna + AjustaAlturaTexto(0.79) + AjustaAlturaTexto(3.43) <= kFim + kEps;
    }
    return true;
}

void CorpoAbastecimentoContrato::PoeFechamento(output::SaidaRelatorio& s, const Passo& l) {
    // On a page of its own the closing line stands at the page's first line.
    if (!m_paginaNova)
        vgPosLin += AjustaAlturaTexto(0.79) - m_lacuna;
    const double y = vgPosLin;
    if (l.litrosContrato) {
        s.ImprimeItem(QStringLiteral("Litros do Contrato:  "), 1.05, y, Formato(kNarrowNegrito).Limite(50));
        s.ImprimeItem(QStringLiteral("Saldo do Contrato:  "), 55, y, Formato(kNarrowNegrito).Limite(40));
        // The balance may go below zero: 1000 litres in the contract and 1200 consumed give -200.
        PoeFiguras(s, y,
                   {{*l.litrosContrato, 50, kNarrowNegrito, 30, kMascaraContrato},
                    {*l.litrosContrato - l.quantidade, 100, kNarrowNegrito, 17, kMascaraContrato}});
    }
    s.ImprimeItem(QStringLiteral("Total Consumido:"), 110, y, Formato(kNarrowNegrito).Limite(70));
    s.ImprimeItem(QStringLiteral("Total R$:"), 160, y, Formato(kNarrowNegrito).Limite(70));
    PoeFiguras(s, y,
               {{l.quantidade, 155, kNarrowNegrito, 17, kMascaraContrato},
                {l.valor, 195, kNarrowNegrito, 17, QStringLiteral("999.999,99")}});
    vgPosLin += AjustaAlturaTexto(4);
    Regua(s, 1.05, vgPosLin, 195, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
}

double CorpoAbastecimentoContrato::Linha(output::SaidaRelatorio& s, int i) {
    const Passo& l = m_linhas[size_t(i)];
    vgProxima = i + 1;
    switch (l.tipo) {
    // Leaves the new-page flag and the gap untouched, so a closing line that directly follows, as
    // in the summary, still counts as the first on its page.
    case Tipo::InicioGrupo:
        return 0; // a group begins on this page while the line position is at most the limit
    case Tipo::Fechamento:
        PoeFechamento(s, l);
        m_paginaNova = false;
        // The height passed is 0 because PoeFechamento has already moved the position past its
        // text and rule.
        return m_lacuna = AvancaLinha(0, 1);
    case Tipo::Item:
        s.ImprimeItem(l.data, 1.05, vgPosLin, Formato(kNarrow).Limite(18), kMascaraData);
        s.ImprimeItem(l.numero, 17, vgPosLin, Formato(kNarrow).Limite(17));
        s.ImprimeItem(l.veiculo, 30, vgPosLin, Formato(kNarrow).Limite(55), QStringLiteral("@!"));
        s.ImprimeItem(l.combustivel, 90, vgPosLin, Formato(kNarrow).Limite(90));
        s.ImprimeItem(QVariant::fromValue(l.quantidade), 195, vgPosLin, Formato(kNarrow).Limite(17).Direita(),
                      kMascaraLitros);
        break;
    }
    m_paginaNova = false;
    // The gap is stored as well as returned, for CabeLinha and PoeFechamento to take back if a
    // closing line comes next.
    return m_lacuna = AvancaLinha(3.43, 1);
}

} // namespace zov::reports
