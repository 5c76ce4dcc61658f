/*
 * Turns a month's distribution plans into a flat list of blocks and draws them one at a time.
 * AbreConsulta reads the plans selected by Condicao, LeCarros attaches the planned fill-ups to
 * them by key, and each plan then yields one block for its totals and one per fill-up. While a
 * page is drawn, Cabecalho resets the vertical position vgPosLin, CabeLinha tells whether block
 * m_proximo still fits, and Linha draws a block, moves vgPosLin down and advances m_proximo.
 * AbreConsulta has to run first, because CabeLinha and Linha work from the lists it fills.
 */
#include "reports/fuel/CorpoDistribuicao.h"

#include "core/bancos/NomeOrgao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/fuel/CorpoAutorizacao.h"

#include <QLocale>

#include <tuple>

namespace zov::reports {

using output::Formato;

namespace {

// The x passed with this format is the column's right edge: on a fill-up line the litres end at
// 258.26, and the 23 mm of the value beside them begin at 259.25.
Formato D(double mm) {
    return Formato().Limite(mm).Direita();
}
Formato N(double mm) {
    return Formato().Peso(700).Limite(mm);
}

const QString kLitros = QStringLiteral("99999,999");
const QString kValor = QStringLiteral("99.999.999,999");

// A plan's key as the plan index orders it (month, secretaria, fuel).
using Chave = std::tuple<QString, QString, QString>;
// Trimming and capitals let rows of Distribui and Distribui_carros match even when their codes
// differ in case or padding. The tuple compares as text, month first, then secretaria, then fuel,
// so ("03", "02", "1") comes before ("03", "10", "1").
Chave ChaveDe(const QVariantMap& linha) {
    const auto k = [&linha](const char* campo) { return linha.value(QString::fromLatin1(campo)).toString().trimmed().toUpper(); };
    return {k("Mes"), k("Codigo secretaria"), k("Codigo_c")};
}

} // namespace

CorpoDistribuicao::CorpoDistribuicao() {
    // Same columns in the same order as ChaveDe; keep the two in step, since LeCarros compares
    // keys to decide which plans get a closing rule.
    vgOrdemBase = QStringLiteral("Mes, [Codigo secretaria], Codigo_c");
}

CondicaoViagem CorpoDistribuicao::Condicao() const {
    // Each value is appended together with its "?", so the two stay in the same order. With mes
    // "03", secretaria "01" and no fuel, the text is "Mes = ? AND [Codigo secretaria] = ?" and the
    // values are "03", "01".
    CondicaoViagem c{QStringLiteral("Mes = ?"), {mes.trimmed()}};
    if (!secretaria.trimmed().isEmpty()) {
        c.texto += QStringLiteral(" AND [Codigo secretaria] = ?");
        c.valores << secretaria.trimmed();
    }
    if (!combustivel.trimmed().isEmpty()) {
        c.texto += QStringLiteral(" AND Codigo_c = ?");
        c.valores << combustivel.trimmed();
    }
    return c;
}

QString CorpoDistribuicao::MesExercicio() const {
    const QString exercicio = output::CampoEntidade(QStringLiteral("Exercicio")).toString().trimmed();
    const int m = mes.trimmed().toInt();
    // A month outside 1 to 12, or text that toInt reads as 0, is printed as it was given: "13"
    // gives "13/" and the year, where monthName would have no name to return.
    const QString nome = m >= 1 && m <= 12 ? QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(m).toUpper() : mes;
    return nome + QStringLiteral("/") + exercicio;
}

int CorpoDistribuicao::AbreConsulta() {
    // The base returns the number of plan rows, which Campo then reads by index; the lists are
    // cleared so that a second opening does not add to the first.
    const int n = CorpoViagens::AbreConsulta();
    m_planos.clear();
    m_blocos.clear();
    // Read once for all plans. The lookup below uses the trimmed code in capitals, and a code that
    // is not found leaves the description empty.
    const QHash<QString, QString> combustiveis = DescricoesCombustivel(Banco());
    for (int i = 0; i < n; ++i) {
        Plano p;
        for (const char* campo : {"Mes", "Codigo secretaria", "Codigo_c", "Qtd_posta", "Valor", "N_carros",
                                  "Litro_carro", "Valor_carro"})
            p.linha.insert(QString::fromLatin1(campo), Campo(i, QString::fromLatin1(campo)));
        p.secretaria = Secretaria(Campo(i, QStringLiteral("Codigo secretaria"))).value(QStringLiteral("Descricao")).toString();
        p.combustivel = combustiveis.value(Campo(i, QStringLiteral("Codigo_c")).toString().trimmed().toUpper());
        m_planos.append(p);
    }
    // Must come before the blocks are built, as they are counted from each plan's carros. Two
    // plans with 2 and 0 fill-ups give {0,-1}, {0,0}, {0,1}, {1,-1}, so 4 is returned instead of
    // the base's 2.
    LeCarros();
    for (int p = 0; p < m_planos.size(); ++p) {
        m_blocos.append(Bloco{p, -1});
        for (int c = 0; c < m_planos[p].carros.size(); ++c)
            m_blocos.append(Bloco{p, c});
    }
    m_proximo = 0;
    return int(m_blocos.size());
}

// One query for the month's planned fill-ups, in the plan index's order (vehicle, then day).
void CorpoDistribuicao::LeCarros() {
    if (m_planos.isEmpty())
        return;
    QHash<QString, int> porChave;
    for (int p = 0; p < m_planos.size(); ++p) {
        const auto [m, s, c] = ChaveDe(m_planos[p].linha);
        // The separator keeps the parts apart, so that "1" + "12" and "11" + "2" do not become the
        // same key.
        porChave.insert(m + u'|' + s + u'|' + c, p);
    }
    auto rs = Banco().OpenRecordset(QStringLiteral("SELECT * FROM Distribui_carros WHERE Mes = ? ORDER BY Mes, "
                                                   "[Codigo secretaria], Codigo_c, Codigo_v, Dias"),
                                    {mes.trimmed()}, engine::dbOpenSnapshot);
    const int campos = rs->Fields().Count();
    for (; !rs->Eof(); rs->MoveNext()) {
        QVariantMap carro;
        for (int f = 0; f < campos; ++f)
            carro.insert(rs->Fields(f).Name, rs->Fields(f).Value());
        const auto [m, s, c] = ChaveDe(carro);
        const auto plano = porChave.constFind(m + u'|' + s + u'|' + c);
        // The query filters by month alone, so fill-ups of a secretaria or fuel left out by the
        // criteria also arrive here and are skipped.
        if (plano == porChave.cend())
            continue;
        // Plate and description are merged into the row now, so that Linha draws from memory
        // without a lookup per line.
        const QVariantMap v = Veiculo(carro.value(QStringLiteral("Codigo_v")));
        carro.insert(QStringLiteral("Placa"), v.value(QStringLiteral("Placa")));
        carro.insert(QStringLiteral("Descricao_v"), v.value(QStringLiteral("Descricao_v")));
        m_planos[*plano].carros.append(carro);
    }
    // A plan without lines still closes with its rule when planned fill-ups of a later plan (in
    // the index's order) exist, as the walk over the index finds them; after the last plan of the
    // index it closes with none.
    auto ultimo = Banco().OpenRecordset(QStringLiteral("SELECT TOP 1 Mes, [Codigo secretaria], Codigo_c FROM "
                                                       "Distribui_carros ORDER BY Mes DESC, [Codigo secretaria] DESC, "
                                                       "Codigo_c DESC"),
                                        engine::dbOpenSnapshot);
    // With no planned fill-ups in the table, each plan keeps regua at its default, false.
    if (ultimo->Eof())
        return;
    QVariantMap maior;
    for (const char* campo : {"Mes", "Codigo secretaria", "Codigo_c"})
        maior.insert(QString::fromLatin1(campo), ultimo->Fields(QString::fromLatin1(campo)).Value());
    // The greatest key is taken over the whole table, not just this month or the chosen criteria.
    // If it is ("03", "05", "1"), an empty plan ("03", "02", "1") gets the rule and an empty plan
    // ("03", "07", "1") does not.
    for (Plano& p : m_planos)
        p.regua = p.carros.isEmpty() && ChaveDe(p.linha) <= ChaveDe(maior);
}

void CorpoDistribuicao::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    const Formato centro = Formato().Limite(279).Centro(279.36);
    s.ImprimeItem(QStringLiteral("VORTAN"), 4.23, 13.75, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 4.23, 17.98, centro);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 4.23, 22.22, centro);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 4.23, 26.45, Largura(17));
    s.ImprimeItem(vgDataEmissao.date(), 21.16, 26.45, Largura(16), kMascaraData);
    s.ImprimeItem(QStringLiteral("DISTRIBUIÇÃO DE ABASTECIMENTO DO MÊS DE"), 4.23, 26.45, centro);
    s.ImprimeItem(MesExercicio(), 179.89, 26.45, Largura(31));
    NumeroDaPagina(s, pagina, 274.43, 282.19, 26.45);
    output::Regua(s, 4.23, 31.21, 283.59, 31.21);
    output::Regua(s, 4.23, 182.4, 283.59, 182.4);
    s.ImprimeItem(QStringLiteral("Carvelo -"), 4.23, 183.06, N(30));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Exercicio")), 31.74, 183.06, N(10));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Escritorio")), 283.67, 184.12, Formato(N(135)).Direita());
    // Lines start just under the upper rule at 31.21. The flag makes the first fill-up on a
    // continuation page repeat the sub-heading.
    vgPosLin = AjustaAlturaTexto(31.74);
    m_inicioPagina = true;
}

// A plan always opens a page of its own; a plan's first line needs room for the sub-heading too.
bool CorpoDistribuicao::CabeLinha() const {
    // Past the last block nothing is left to place, so no new page is asked for.
    if (m_proximo >= m_blocos.size())
        return true;
    const Bloco& b = m_blocos[m_proximo];
    if (b.carro < 0)
        return false;
    if (vgPosLin > kLimite - AjustaAlturaTexto(3.43))
        return false;
    // Only a plan's first fill-up needs the larger room here; later ones have passed the
    // single-line test above. The sub-heading repeated on a continuation page starts at the top,
    // where there is space.
    return b.carro > 0 || vgPosLin <= kLimite - AjustaAlturaTexto(10.05);
}

double CorpoDistribuicao::Linha(output::SaidaRelatorio& s, int i) {
    // Set from i rather than incremented, so CabeLinha tests the right block even after a jump to
    // another page.
    m_proximo = i + 1;
    const Bloco& b = m_blocos[i];
    const Plano& p = m_planos[b.plano];
    if (b.carro < 0) {
        DesenhaPlano(s, p);
        if (p.regua)
            ReguaFinal(s);
        // The plan's first fill-up, which comes next, draws the sub-heading anyway because its
        // carro is 0.
        m_inicioPagina = false;
        return 0;
    }
    if (b.carro == 0 || m_inicioPagina)
        SubCabecalho(s, p);
    m_inicioPagina = false;
    const QVariantMap& c = p.carros[b.carro];
    const double y = vgPosLin;
    s.ImprimeItem(c.value(QStringLiteral("Codigo_v")), 95.23, y, Largura(7));
    s.ImprimeItem(c.value(QStringLiteral("Placa")), 102.64, y, Largura(20));
    s.ImprimeItem(c.value(QStringLiteral("Descricao_v")), 121.16, y, Largura(76));
    s.ImprimeItem(c.value(QStringLiteral("Tanque")), 205.94, y, D(7), QStringLiteral("999"));
    s.ImprimeItem(c.value(QStringLiteral("Dias")), 215.52, y, D(6), QStringLiteral("99"));
    s.ImprimeItem(c.value(QStringLiteral("Data")), 221.16, y, Largura(18), kMascaraData);
    s.ImprimeItem(c.value(QStringLiteral("Qtd_posta")), 258.26, y, D(17), kLitros);
    s.ImprimeItem(c.value(QStringLiteral("Valor")), 282.25, y, D(23), kValor);
    vgPosLin += AjustaAlturaTexto(3.43);
    // The gap is both added to vgPosLin and returned. After the plan's last line it is not added:
    // ReguaFinal does its own spacing and the result is 0.
    const double espaco = AjustaAlturaTexto(1);
    if (b.carro + 1 < p.carros.size()) {
        vgPosLin += espaco;
        return espaco;
    }
    ReguaFinal(s);
    return 0;
}

// The plan's totals: captions on its first line, values on the next, then the block's height.
void CorpoDistribuicao::DesenhaPlano(output::SaidaRelatorio& s, const Plano& p) {
    const double y = vgPosLin;
    const double v = y + 4.23;
    const QVariantMap& l = p.linha;
    s.ImprimeItem(QStringLiteral("Secretaria"), 4.23, y, Largura(22));
    s.ImprimeItem(l.value(QStringLiteral("Codigo secretaria")), 4.23, v, N(6));
    s.ImprimeItem(p.secretaria, 9.52, v, N(95));
    s.ImprimeItem(QStringLiteral("Combustível"), 105.82, y, Largura(22));
    s.ImprimeItem(l.value(QStringLiteral("Codigo_c")), 105.82, v, N(7));
    s.ImprimeItem(p.combustivel, 112.16, v, N(33));
    s.ImprimeItem(QStringLiteral("Quantidade Mensal em Litros"), 180.79, y, D(39));
    s.ImprimeItem(l.value(QStringLiteral("Qtd_posta")), 179.96, v, D(17), kLitros);
    s.ImprimeItem(QStringLiteral("Valor Mensal Total"), 208.06, y, D(25));
    // As wide as the mask's widest value (99.999.999,999): the litres end 27 mm to its left.
    s.ImprimeItem(l.value(QStringLiteral("Valor")), 207.53, v, D(23), kValor);
    s.ImprimeItem(QStringLiteral("No. Carros"), 237.1, y, D(17));
    s.ImprimeItem(l.value(QStringLiteral("N_carros")), 233.45, v, D(7), QStringLiteral("999"));
    s.ImprimeItem(QStringLiteral("Litros por Carro"), 260.15, y, D(21));
    s.ImprimeItem(l.value(QStringLiteral("Litro_carro")), 259.32, v, D(17), kLitros);
    s.ImprimeItem(QStringLiteral("Valor por Carro"), 282.84, y, D(22));
    s.ImprimeItem(l.value(QStringLiteral("Valor_carro")), 282.25, v, D(23), kValor);
    // Twice the 4.23 step between captions and values, which leaves vgPosLin below both rows.
    vgPosLin += AjustaAlturaTexto(8.46);
}

void CorpoDistribuicao::SubCabecalho(output::SaidaRelatorio& s, const Plano& p) {
    vgPosLin += AjustaAlturaTexto(1.05);
    // Taken after the 1.05 gap, so the offsets below count from the title: rules at 3.7 and 8.99,
    // captions between them. The final 9.52 puts the first fill-up under the second rule.
    const double y = vgPosLin;
    s.ImprimeItem(QStringLiteral("Carros da Secretaria com  ") + p.combustivel, 108.46, y,
                  Formato().Peso(700).Limite(174).Centro(174.07));
    output::Regua(s, 94.7, y + 3.7, 283.59, y + 3.7);
    s.ImprimeItem(QStringLiteral("Veículo/Placa/Descrição"), 95.23, y + 4.72, Largura(44));
    s.ImprimeItem(QStringLiteral("Tanque"), 206.17, y + 4.72, D(12));
    s.ImprimeItem(QStringLiteral("Dias"), 217.52, y + 4.72, D(8));
    s.ImprimeItem(QStringLiteral("Data"), 221.49, y + 4.72, Largura(11));
    s.ImprimeItem(QStringLiteral("Quantidade"), 258.56, y + 4.72, D(21));
    s.ImprimeItem(QStringLiteral("Valor"), 282.54, y + 4.76, D(9));
    output::Regua(s, 94.7, y + 8.99, 283.59, y + 8.99);
    vgPosLin += AjustaAlturaTexto(9.52);
}

// The rule across the page under a plan's lines.
void CorpoDistribuicao::ReguaFinal(output::SaidaRelatorio& s) {
    // Works from the current vgPosLin, so the caller must already have moved it past what it drew.
    vgPosLin += AjustaAlturaTexto(2.38);
    output::Regua(s, 4.23, vgPosLin, 283.59, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
}

} // namespace zov::reports
