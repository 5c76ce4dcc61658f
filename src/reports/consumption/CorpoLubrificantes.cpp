/*
 * Turns one vehicle's fill-ups of a period into a flat list of steps and lays them out page by
 * page, with a subtotal for each fill-up that has lubricant items and a total at the end.
 * AbreConsulta comes first: it reads the fill-ups and their items, adds them up and fills
 * m_linhas. On each page Cabecalho sets the starting height, CabeLinha tests the step at vgProxima
 * against the room left, and Linha prints a step and moves vgProxima on. They share the height
 * vgPosLin, while m_colunas tells whether the column heading must be drawn again.
 */
#include "reports/consumption/CorpoLubrificantes.h"

#include "core/bancos/NomeOrgao.h"
#include "core/base/Periodo.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/TextoDoCampo.h"

namespace zov::reports {

using output::Formato;

namespace {

// Cabecalho draws the bottom rule at 251 and the footer at 252, so a step that passes this limit
// would run into them.
constexpr double kFim = 250; // mm: the body ends here
const QString kQuant = QStringLiteral("99999,999");
// Sums keep three decimals but this mask shows two, so a printed subtotal may differ by a cent
// from the sum of its printed rows.
const QString kValor = QStringLiteral("999.999.999,99");

} // namespace

// Builds the vehicle line that Cabecalho prints on each page. A code with no row in Veiculo still
// gives a line, with the code alone.
void CorpoLubrificantes::LeVeiculo() {
    auto v = Abre(QStringLiteral("SELECT Codigo_v, Descricao_v, Placa, Conservacao FROM Veiculo WHERE Codigo_v = ?"),
                  {vgVeiculo});
    m_veiculo = v->Eof() ? QStringLiteral("VEÍCULO:  %1").arg(vgVeiculo)
                         : QStringLiteral("VEÍCULO:  %1 - %2   PLACA:  %3   CONSERVAÇÃO:  %4")
                               .arg(TextoDoCampo(*v, "Codigo_v"), TextoDoCampo(*v, "Descricao_v"), TextoDoCampo(*v, "Placa"),
                                    TextoDoCampo(*v, "Conservacao"));
}

// The inner join takes only items with a fill-up of the same number and date; the left join keeps
// an item whose fuel has no row in Combustivel, which would otherwise drop out of the totals.
CorpoLubrificantes::ItensPorAbastecimento CorpoLubrificantes::LeItens() const {
    // The lubricant items of the vehicle's fill-ups of the period, read at once for every fill-up:
    // a posting number repeats every year, so an item belongs to the fill-up of its number and date.
    // Within a fill-up the items come in the order of the items' key (vehicle, fuel).
    auto it = Abre(QStringLiteral(
                       "SELECT a.[Numero abastece] AS NumeroDoAbastecimento, a.[Data abastece] AS DataDoAbastecimento, "
                       "i.Qtd_posta, i.Total, i.Codigo_c, c.Descricao "
                       "FROM ([Item abastece] AS i INNER JOIN Abastecimento AS a ON (a.[Numero abastece] = i.[Numero abastece] "
                       "AND a.[Data abastece] = i.[Data abastece])) LEFT JOIN Combustivel AS c ON c.Codigo_c = i.Codigo_c "
                       "WHERE ((a.Veiculo = ? AND a.[Data abastece] >= ?) AND a.[Data abastece] <= ?) "
                       "AND i.[Tipo combustivel] = '2 - LUBRIFICANTE' "
                       "ORDER BY i.[Data abastece], i.[Numero abastece], i.Veiculo, i.Codigo_c, i.rowid"),
                   {vgVeiculo, vgInicio, vgFim});
    ItensPorAbastecimento itens;
    for (; !it->Eof(); it->MoveNext()) {
        const QVariant descricao = it->Fields(QStringLiteral("Descricao")).Value();
        // An item whose fuel is not registered shows its code.
        itens[{TextoDoCampo(*it, "NumeroDoAbastecimento"), it->Fields(QStringLiteral("DataDoAbastecimento")).Value().toDate()}]
            .push_back({Tipo::Item, false, {}, {}, {},
                        descricao.isNull() ? it->Fields(QStringLiteral("Codigo_c")).Value().toString() : descricao.toString(),
                        {}, ValorDecimal(it->Fields(QStringLiteral("Qtd_posta")).Value()).roundHalfEven(3),
                        ValorDecimal(it->Fields(QStringLiteral("Total")).Value()).roundHalfEven(3)});
    }
    return itens;
}

// Returns the number of steps, or 0 when there is no vehicle, no valid period or no fill-up. Two
// fill-ups, the first with two items and the second with none, give six: heading, item, item,
// subtotal, SemItens, total.
int CorpoLubrificantes::AbreConsulta() {
    // The steps and totals of an earlier run are dropped first, since the loop below only appends
    // and adds.
    m_linhas.clear();
    m_totalQuantidade = m_totalValor = Decimal();
    vgProxima = 0;
    vgQueryAtual = ComFiltro(ConsultaBase(),
                             QStringLiteral("((Veiculo = ?) AND [Data abastece] >= ?) AND [Data abastece] <= ?"),
                             QStringLiteral("[Numero abastece]"));
    if (vgVeiculo.isEmpty() || !core::PeriodoValido(vgInicio, vgFim))
        return 0;
    // The values are bound by position, so their order must follow the question marks of the
    // filter above.
    auto rs = Abre(vgQueryAtual, {vgVeiculo, vgInicio, vgFim});
    if (rs->Eof())
        return 0;
    LeVeiculo();
    // LeItens reads by vehicle and period alone. Items of a fill-up that vgQueryAtual does not
    // return are never looked up below, so they enter no total.
    const ItensPorAbastecimento itens = LeItens();
    for (; !rs->Eof(); rs->MoveNext()) {
        const QDate data = rs->Fields(QStringLiteral("Data abastece")).Value().toDate();
        const QString numero = TextoDoCampo(*rs, "Numero abastece");
        // value returns a copy, empty when the fill-up has no lubricant; the items can then be
        // moved out of it without touching the map.
        std::vector<Passo> seus = itens.value({numero, data});
        if (seus.empty()) {
            m_linhas.push_back({Tipo::SemItens});
            continue;
        }
        m_linhas.push_back({Tipo::Abastecimento, false, data, numero, TextoDoCampo(*rs, "Autorizacao"), {},
                            ValorDecimal(rs->Fields(QStringLiteral("Kmrodados")).Value())});
        Decimal subQuantidade, subValor;
        // The mark is set before the loop because each item is moved into m_linhas there.
        // CabeLinha and Linha rely on it to make room for the column heading and to draw it.
        seus.front().primeira = true;
        for (Passo& item : seus) {
            subQuantidade += item.quantidade;
            subValor += item.valor;
            m_totalQuantidade += item.quantidade;
            m_totalValor += item.valor;
            m_linhas.push_back(std::move(item));
        }
        m_linhas.push_back({Tipo::SubTotal, false, {}, {}, {}, {}, {}, subQuantidade, subValor});
    }
    // The total closes the list whenever a fill-up was found, even if none had lubricants and both
    // sums are zero.
    m_linhas.push_back({Tipo::Total, false, {}, {}, {}, {}, {}, m_totalQuantidade, m_totalValor});
    return int(m_linhas.size());
}

void CorpoLubrificantes::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    // A new page has no column heading yet; clearing this makes Linha draw it again when the page
    // begins inside an item list.
    m_colunas = false;
    const Formato centro = Formato().Limite(192).Centro(191.79);
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, 10.58, centro);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 2.91, 14.81, centro);
    s.ImprimeItem(QStringLiteral("RELATÓRIO DE CONSUMO DE LUBRIFICANTES NO PERÍODO DE  %1  A  %2")
                      .arg(DataCurta(vgInicio), DataCurta(vgFim)),
                  2.91, 19.04, Formato().Limite(210).Centro(210));
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 1.05, 18.25, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), 20.37, 18.25, Formato().Limite(16), QStringLiteral("99/99/9999"));
    NumeroDaPagina(s, pagina, 186.86, 193.56, 18.25);
    Regua(s, 1.05, 22.88, 197, 22.88);
    s.ImprimeItem(m_veiculo, 1.05, 24, Formato().Limite(250));
    Regua(s, 1.05, 28, 197, 28);
    Regua(s, 1.05, 251, 197, 251);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Escritorio")), 197, 252, Formato().Peso(700).Limite(100).Direita());
    s.ImprimeItem(QStringLiteral("Carvelo - ") + output::CampoEntidade(QStringLiteral("Exercicio")).toString(), 1.05, 252,
                  Formato().Peso(700).Limite(40));
    // The first step starts just below the rule at 28.
    vgPosLin = AjustaAlturaTexto(29);
}

// Answers for the step at vgProxima without moving anything. The 1e-9 in the comparisons absorbs
// the rounding error of added heights, so a block that ends exactly at kFim still fits.
bool CorpoLubrificantes::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    const Passo& l = m_linhas[size_t(vgProxima)];
    switch (l.tipo) {
    case Tipo::SemItens:
        // This step prints nothing, yet it asks for the same room as a heading, which is how it
        // can come to begin a page.
        return Cabe(7.67, kFim);
    case Tipo::Abastecimento:
        // The heading stays with its first item, and that item with its subtotal when it is the
        // fill-up's only one: no page ends with a heading whose items begin on the next.
        return Cabe(7.67, kFim) && vgPosLin + AlturaInicio() <= kFim + 1e-9;
    case Tipo::Item:
        // The first item needs the room of the column heading and a row below the fill-up heading.
        if (l.primeira && (vgPosLin + 9.25 > kFim || !Cabe(6.87, kFim)))
            return false;
        // The last item keeps its subtotal block with it, so no page begins with a subtotal alone (a
        // fill-up's only item was given its heading's and subtotal's room with the heading).
        if (UltimoItem())
            return vgPosLin + AjustaAlturaTexto(3.43) + AlturaSubTotal() <= kFim + 1e-9;
        return Cabe(3.43, kFim);
    case Tipo::SubTotal:
        // The subtotal block: its rule, its line and the closing rule stay above the body's end.
        return vgPosLin + AlturaSubTotal() <= kFim + 1e-9;
    case Tipo::Total:
        return Cabe(3.43, kFim);
    }
    return true;
}

// Only an item is directly followed by a subtotal in the list AbreConsulta builds, so looking one
// step ahead is enough.
bool CorpoLubrificantes::UltimoItem() const {
    const size_t seguinte = size_t(vgProxima) + 1;
    return seguinte < m_linhas.size() && m_linhas[seguinte].tipo == Tipo::SubTotal;
}

// Holds only while vgProxima is at a fill-up heading. With the heading at step 5 and its item at
// 6, a subtotal at 7 means a single item. Before AjustaAlturaTexto, the sum is 7.4 + 7.4 + 3.43 =
// 18.23, or 24.23 with the subtotal block.
double CorpoLubrificantes::AlturaInicio() const {
    // The step after the heading is its first item; a subtotal after that item makes it the only one.
    const size_t subTotal = size_t(vgProxima) + 2;
    const bool unico = subTotal < m_linhas.size() && m_linhas[subTotal].tipo == Tipo::SubTotal;
    return AjustaAlturaTexto(7.4) + AlturaColunas() + AjustaAlturaTexto(3.43) + (unico ? AlturaSubTotal() : 0);
}

// These are the two moves CabecalhoColunas makes; a change to either must be made in both places.
double CorpoLubrificantes::AlturaColunas() const {
    return AjustaAlturaTexto(1.58) + AjustaAlturaTexto(5.82);
}

// Covers the moves of the SubTotal step up to its closing rule. The 2 mm that Linha adds after
// that rule are blank and need no room on the page.
double CorpoLubrificantes::AlturaSubTotal() const {
    return AjustaAlturaTexto(1) + AjustaAlturaTexto(1) + AjustaAlturaTexto(4);
}

// Leaves vgPosLin at the height of the first row below the heading. The rules and titles hang from
// y, taken after the first move.
void CorpoLubrificantes::CabecalhoColunas(output::SaidaRelatorio& s) {
    vgPosLin += AjustaAlturaTexto(1.58);
    const double y = vgPosLin;
    Regua(s, 25.39, y, 151.32, y);
    s.ImprimeItem(QStringLiteral("Descrição"), 25.39, y + 1.09, Formato().Limite(18));
    s.ImprimeItem(QStringLiteral("Qtd. Posta"), 124.52, y + 1.09, Formato().Limite(15).Direita());
    s.ImprimeItem(QStringLiteral("Total"), 150.15, y + 1.09, Formato().Limite(11).Direita());
    Regua(s, 25.39, y + 5.29, 151.32, y + 5.29);
    vgPosLin += AjustaAlturaTexto(5.82);
    m_colunas = true;
}

// Prints step i at vgPosLin and moves vgPosLin down itself, returning 0 for each type. The moves
// must agree with the heights CabeLinha tests, or a step could pass the end of the body.
double CorpoLubrificantes::Linha(output::SaidaRelatorio& s, int i) {
    const Passo& l = m_linhas[size_t(i)];
    // Subtotal and total share this line; its figures use the positions and masks of the item
    // rows, so they stand in the same columns.
    const auto totais = [&s, this](const char* rotulo, const Decimal& q, const Decimal& v) {
        s.ImprimeItem(QString::fromUtf8(rotulo), 101.25, vgPosLin, Formato().Limite(42).Direita());
        s.ImprimeItem(QVariant::fromValue(q), 124.93, vgPosLin, Formato().Limite(17).Direita(), kQuant);
        s.ImprimeItem(QVariant::fromValue(v), 149.98, vgPosLin, Formato().Limite(23).Direita(), kValor);
    };
    switch (l.tipo) {
    case Tipo::SemItens:
        break;
    case Tipo::Abastecimento: {
        const double y = vgPosLin;
        s.ImprimeItem(QStringLiteral("Data"), 7.4, y, Formato().Limite(12));
        s.ImprimeItem(l.data, 7.4, y + 4.23, Formato().Limite(18), QStringLiteral("99/99/9999"));
        s.ImprimeItem(QStringLiteral("Nº Abastecimento"), 25.39, y, Formato().Limite(24));
        s.ImprimeItem(l.numero, 25.39, y + 4.23, Formato().Limite(17));
        s.ImprimeItem(QStringLiteral("Controle/Bloco"), 50.79, y, Formato().Limite(22));
        s.ImprimeItem(l.autorizacao, 50.79, y + 4.23, Formato().Limite(19));
        s.ImprimeItem(QStringLiteral("Km Rodados"), 105.06, y, Formato().Limite(22).Direita());
        s.ImprimeItem(QVariant::fromValue(l.km), 104.42, y + 4.23, Formato().Limite(24).Direita(),
                      QStringLiteral("999.999.999.999"));
        vgPosLin += AjustaAlturaTexto(7.4);
        // The columns drawn for the previous fill-up do not serve this one.
        m_colunas = false;
        break;
    }
    case Tipo::Item:
        // The column heading opens the item list, and again on a page that begins inside it.
        if (l.primeira || !m_colunas)
            CabecalhoColunas(s);
        s.ImprimeItem(l.descricao, 25.39, vgPosLin, Formato().Limite(77));
        s.ImprimeItem(QVariant::fromValue(l.quantidade), 124.93, vgPosLin, Formato().Limite(17).Direita(), kQuant);
        s.ImprimeItem(QVariant::fromValue(l.valor), 149.98, vgPosLin, Formato().Limite(23).Direita(), kValor);
        vgPosLin += AjustaAlturaTexto(3.43);
        break;
    case Tipo::SubTotal:
        vgPosLin += AjustaAlturaTexto(1);
        Regua(s, 25.39, vgPosLin, 151.32, vgPosLin);
        vgPosLin += AjustaAlturaTexto(1);
        totais("SubTotal >>>", l.quantidade, l.valor);
        vgPosLin += AjustaAlturaTexto(4);
        Regua(s, 1.05, vgPosLin, 197, vgPosLin);
        vgPosLin += AjustaAlturaTexto(2);
        break;
    case Tipo::Total:
        totais("Total no Período >>>", l.quantidade, l.valor);
        vgPosLin += AjustaAlturaTexto(3.43);
        break;
    }
    // SemItens reaches this point too, so a step that prints nothing still hands over to the next.
    // ValorPagina carries this number from page to page.
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return 0;
}

} // namespace zov::reports
