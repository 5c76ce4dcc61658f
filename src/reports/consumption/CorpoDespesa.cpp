#include "reports/consumption/CorpoDespesa.h"

#include "core/bancos/NomeOrgao.h"
#include "engine/colacao/OrdemTexto.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "core/base/SqlTexto.h"
#include "reports/comum/TextoDoCampo.h"
#include "reports/consumption/ArredondamentoConsumo.h"
#include "reports/consumption/FiguraImpressa.h"
#include "reports/consumption/GruposConsumo.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <functional>
#include <map>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFimCorpo = 220;     // mm: entries and totals end above it; the signatures start there
constexpr double kInicioCorpo = 72;   // mm
const QString kQuant = QStringLiteral("999.999,999");
const QString kValor = QStringLiteral("999.999.999,99");
const QString kKm = QStringLiteral("999.999.999.999");

// x of the quantity and value of each column (right edges).
constexpr double kXQuant[4] = {109.29, 138, 165, 191};
constexpr double kXValor[4] = {124, 150, 177, 205};

Formato Narrow() {
    return Formato().Fonte(QStringLiteral("Arial Narrow"));
}

Formato Estreita(double limite) {
    return Narrow().Limite(limite);
}

} // namespace

ColunaDespesa ColunaDoCombustivel(const QString& d) {
    if (d.startsWith(QStringLiteral("ETANOL")) || d.startsWith(QStringLiteral("ALCOOL")) ||
        d.startsWith(QStringLiteral("ÁLCOOL")))
        return ColunaDespesa::Alcool;
    if (d.startsWith(QStringLiteral("GASOLINA")))
        return ColunaDespesa::Gasolina;
    if (d.startsWith(QStringLiteral("DIESEL COMUM")))
        return ColunaDespesa::DieselComum;
    if (d.startsWith(QStringLiteral("DIESEL S10")))
        return ColunaDespesa::DieselS10;
    return ColunaDespesa::Outros;
}

// Letter. The statement's rules and value column end at 205 mm, past the printable width of
// 202.89 mm: the page is as wide as its layout, so the preview shows the last column whole (the
// PDF places it inside the sheet's margin).
output::Papel CorpoDespesa::PapelRelatorio() const {
    return {206, 269.2064, 1, 1};
}

int CorpoDespesa::Exercicio() const {
    return output::CampoEntidade(QStringLiteral("Exercicio")).toInt();
}

QDate CorpoDespesa::InicioPeriodo() const {
    return vgMensal ? QDate(Exercicio(), vgMes, 1) : vgInicio;
}

QDate CorpoDespesa::FimPeriodo() const {
    return vgMensal ? UltimoDiaDoMes(InicioPeriodo()) : vgFim;
}

QString CorpoDespesa::SecretariaDoItem(const QString& onde, const engine::Parametros& valores, const QString& veiculo,
                                       const QString& codigo) const {
    engine::Parametros p = valores;
    p << veiculo << codigo;
    auto rs = Abre(QStringLiteral("SELECT TOP 1 [Codigo secretaria] FROM [Item abastece] WHERE (%1) AND Veiculo = ? AND "
                                  "Codigo_c = ?").arg(onde),
                   p);
    return rs->Eof() ? QString() : rs->Fields(0).Value().toString();
}

namespace {

// The readings a vehicle's kilometres in the run's period come from: the first and the last of the
// period (in date order, then reading order), the latest before it, and the vehicle's registered
// odometer. Null where there is none (the last two are read only when needed).
struct LeiturasKm {
    QVariant primeira, ultima, antes, odometro;
};

bool SemLeitura(const LeiturasKm& l) {
    return l.primeira.isNull();
}

// The kilometres the readings of the period give: last minus first, or, with one reading (or equal
// ones), minus the latest reading before the period.
Decimal Rodados(const LeiturasKm& l) {
    const Decimal ultima = ValorDecimal(l.ultima);
    Decimal primeira = ValorDecimal(l.primeira);
    if (primeira == ultima && !l.antes.isNull())
        primeira = ValorDecimal(l.antes);
    return ultima - primeira;
}

// Kilometres of a vehicle in the run's period: what its readings give, or when they give nothing, the
// last reading minus the registered odometer. A vehicle with no reading in the period ran no
// kilometre that the statement can show.
Decimal Quilometros(const LeiturasKm& l) {
    if (SemLeitura(l))
        return {};
    const Decimal km = Rodados(l);
    return km == Decimal() ? ValorDecimal(l.ultima) - ValorDecimal(l.odometro) : km;
}

// Text keys compared as the database compares the columns (PTBR): a vehicle code read from one
// table finds the same code read from another.
struct MenorNoBanco {
    bool operator()(const QString& a, const QString& b) const { return engine::dialect::comparaTexto(a, b) < 0; }
};
using PorVeiculo = std::map<QString, LeiturasKm, MenorNoBanco>;

// The readings of rs (vehicle, reading), in vehicle order: calls lidas(vehicle, first, last) once
// per vehicle.
void PorRodada(engine::Recordset& rs, const std::function<void(const QString&, const QVariant&, const QVariant&)>& lidas) {
    while (!rs.Eof()) {
        const QString veiculo = rs.Fields(0).Value().toString();
        const QVariant primeira = rs.Fields(1).Value();
        QVariant ultima = primeira;
        for (rs.MoveNext(); !rs.Eof() && engine::dialect::comparaTexto(rs.Fields(0).Value().toString(), veiculo) == 0;
             rs.MoveNext())
            ultima = rs.Fields(1).Value();
        lidas(veiculo, primeira, ultima);
    }
}

// The vehicles of leituras for which precisa holds, and their values for an IN list.
QStringList Quais(const PorVeiculo& leituras, const std::function<bool(const LeiturasKm&)>& precisa,
                  engine::Parametros& valores) {
    QStringList quais;
    for (const auto& [veiculo, l] : leituras)
        if (precisa(l)) {
            quais << veiculo;
            valores << veiculo;
        }
    return quais;
}

} // namespace

QHash<QString, Decimal> CorpoDespesa::QuilometrosDosVeiculos(const QStringList& veiculos) const {
    QHash<QString, Decimal> km;
    if (veiculos.isEmpty())
        return km;
    const QDate d1 = InicioPeriodo(), d2 = FimPeriodo();
    PorVeiculo leituras;
    for (const QString& veiculo : veiculos)
        leituras[veiculo];
    // Each vehicle's readings of the period in one pass, in date order then reading order: its first
    // and last.
    engine::Parametros p;
    for (const QString& veiculo : veiculos)
        p << veiculo;
    p << d1 << d2;
    PorRodada(*Abre(QStringLiteral("SELECT a.Veiculo, a.Kmrodados FROM Abastecimento AS a WHERE a.Veiculo IN (%1) AND "
                                   "a.[Data abastece] >= ? AND a.[Data abastece] <= ? AND a.Kmrodados > 0 "
                                   "ORDER BY a.Veiculo, a.[Data abastece], a.Kmrodados")
                        .arg(ListaDeMarcas(int(veiculos.size()))),
                    p),
              [&](const QString& veiculo, const QVariant& primeira, const QVariant& ultima) {
                  const auto l = leituras.find(veiculo);
                  if (l != leituras.end())
                      l->second = {primeira, ultima, {}, {}};
              });
    // The latest reading before the period, only for the vehicles with one reading (or equal ones).
    engine::Parametros antes;
    const QStringList umaLeitura = Quais(
        leituras, [](const LeiturasKm& l) { return !SemLeitura(l) && ValorDecimal(l.primeira) == ValorDecimal(l.ultima); },
        antes);
    if (!umaLeitura.isEmpty()) {
        antes << d1;
        PorRodada(*Abre(QStringLiteral("SELECT a.Veiculo, a.Kmrodados FROM Abastecimento AS a WHERE a.Veiculo IN (%1) "
                                       "AND a.[Data abastece] < ? AND a.Kmrodados > 0 "
                                       "ORDER BY a.Veiculo, a.[Data abastece] DESC, a.Kmrodados DESC")
                            .arg(ListaDeMarcas(int(umaLeitura.size()))),
                        antes),
                  [&](const QString& veiculo, const QVariant& ultima, const QVariant&) {
                      const auto l = leituras.find(veiculo);
                      if (l != leituras.end())
                          l->second.antes = ultima;
                  });
    }
    // The registered odometer, only for the vehicles whose readings leave nothing run.
    engine::Parametros semKm;
    const QStringList nadaRodado =
        Quais(leituras, [](const LeiturasKm& l) { return !SemLeitura(l) && Rodados(l) == Decimal(); }, semKm);
    if (!nadaRodado.isEmpty())
        for (auto v = Abre(QStringLiteral("SELECT Codigo_v, Odometro FROM Veiculo WHERE Codigo_v IN (%1)")
                               .arg(ListaDeMarcas(int(nadaRodado.size()))),
                           semKm);
             !v->Eof(); v->MoveNext()) {
            const auto l = leituras.find(v->Fields(0).Value().toString());
            if (l != leituras.end())
                l->second.odometro = v->Fields(1).Value();
        }
    for (const auto& [veiculo, l] : leituras)
        km.insert(veiculo, Quilometros(l));
    return km;
}

int CorpoDespesa::AbreConsulta() {
    m_entradas.clear();
    m_totais = {};
    m_temOutros = false;
    vgProxima = 0;
    // A month outside 01 to 12 names no month of the working year: nothing to print.
    if (vgMensal && (vgMes < 1 || vgMes > 12))
        return 0;
    const bool porSecretaria = !vgSecretaria.isEmpty();
    const QString combustivel = QStringLiteral("LEFT([Tipo combustivel],1) = '1' OR LEFT([Tipo combustivel],1) = '3'");
    // By secretariat the fuel type is tested only on the secretariat's items: as a condition of
    // its own SQLite would test it on every entry of the date index (the index holds the column)
    // before reading the item, and a year's 200,000 entries make that a third of the statement.
    // By vehicle the vehicle's own index finds the items.
    const QString condicao =
        QStringLiteral("[Data abastece] >= ? AND [Data abastece] <= ? AND ") +
        (porSecretaria ? QStringLiteral("IIf([Codigo secretaria] = ?, %1, False)").arg(combustivel)
                       : QStringLiteral("Veiculo = ? AND (%1)").arg(combustivel));
    vgQueryAtual = ComFiltro(ConsultaBase(), condicao, QStringLiteral("Veiculo, Codigo_c"));
    const engine::Parametros valores{InicioPeriodo(), FimPeriodo(), porSecretaria ? vgSecretaria : vgVeiculo};
    // The entries: the items grouped by vehicle and fuel (the query's order), summed by the database
    // and, where a value carries a fourth decimal, again item by item with the rounding.
    const QString onde = core::ExtraiClausula(vgQueryAtual, core::ClausulaWhere);
    const GruposPorDono grupos =
        AgrupaNoBanco(Abridor(),
                      {QStringLiteral("[Item abastece]"), onde, valores, QStringLiteral("Veiculo"),
                       QStringLiteral("Codigo_c"), QStringLiteral("Qtd_posta"), QStringLiteral("Total")},
                      SomaGrupo::Arredondada, {}, vgUltimaOrdem);

    QHash<QString, QStringList> veiculos; // code -> owner, description, plate
    for (auto v = Abre(QStringLiteral("SELECT Codigo_v, Proprietario, Descricao_v, Placa FROM Veiculo")); !v->Eof(); v->MoveNext())
        veiculos.insert(TextoDoCampo(*v, "Codigo_v"), {TextoDoCampo(*v, "Proprietario"), TextoDoCampo(*v, "Descricao_v"), TextoDoCampo(*v, "Placa")});
    auto secs = Abre(QStringLiteral("SELECT [Codigo secretaria], Descricao FROM Secretaria"));
    const QHash<QString, QString> secretarias = Mapa(*secs);
    auto fuels = Abre(QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"));
    const QHash<QString, QString> combustiveis = Mapa(*fuels);

    QStringList ordem = grupos.keys();
    ordem.sort(); // vehicle codes: three digits
    const QHash<QString, Decimal> quilometros = QuilometrosDosVeiculos(ordem);
    for (const QString& veiculo : ordem) {
        const Decimal km = quilometros.value(veiculo);
        const QStringList v = veiculos.value(veiculo);
        for (const GrupoConsumo& g : grupos.value(veiculo)) {
            Entrada e;
            e.veiculo = veiculo;
            if (v.size() == 3) {
                e.proprietario = v[0];
                e.descricao = v[1];
                e.placa = v[2];
            }
            e.orgao = secretarias.value(porSecretaria ? vgSecretaria : SecretariaDoItem(onde, valores, veiculo, g.codigo));
            e.combustivel = combustiveis.value(g.codigo);
            e.coluna = ColunaDoCombustivel(e.combustivel);
            e.km = km;
            e.quantidade = g.quantidade;
            e.valor = g.valor;
            m_entradas.push_back(e);
        }
    }
    for (Entrada& e : m_entradas) {
        e.valor = AjusteCentavo(e.valor);
        const auto c = size_t(e.coluna);
        m_totais.quantidade[c] += e.quantidade;
        m_totais.valor[c] = SomaArredondada(m_totais.valor[c], e.valor);
        m_temOutros = m_temOutros || e.coluna == ColunaDespesa::Outros;
    }
    // The entries, then the closing block (totals and signatures) as the last line.
    return m_entradas.empty() ? 0 : int(m_entradas.size()) + 1;
}

void CorpoDespesa::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    const Formato centro = Formato().Limite(195).Centro(195);
    s.ImprimeItem(QStringLiteral("VORTAN"), 15, 13.04, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 15, 17.28, centro);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 15, 21.52, centro);
    s.ImprimeItem(QStringLiteral("RELATÓRIO DE DESPESA COM COMBUSTÍVEL"), 15, 25.76, centro);
    Regua(s, 15, 254, 205, 254);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Escritorio")), 205, 255, Formato().Peso(700).Limite(100).Direita());
    s.ImprimeItem(QStringLiteral("Carvelo - ") + output::CampoEntidade(QStringLiteral("Exercicio")).toString(), 15, 255,
                  Formato().Peso(700).Limite(40));
    if (vgMensal) {
        const QString mes = QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(vgMes).toUpper();
        s.ImprimeItem(QStringLiteral("MES/ANO:  %1/%2").arg(mes).arg(Exercicio()), 15, 37.03, Formato().Limite(57));
    } else {
        s.ImprimeItem(QStringLiteral("PERÍODO:  %1  A  %2").arg(DataCurta(vgInicio), DataCurta(vgFim)), 15, 37.03,
                      Formato().Limite(100));
    }
    // The secretariat of the page's first entry; a page of the closing block alone shows the last one's.
    const size_t i = std::min(size_t(std::max(vgProxima, 0)), m_entradas.size() - 1);
    // The organ's name is cut 1 mm before the budget unit beside it.
    s.ImprimeItem(QStringLiteral("Órgão       :  ") + m_entradas[i].orgao, 15, 42.32, Formato().Limite(146.03 - 15 - 1));
    s.ImprimeItem(QStringLiteral("UNIDADE ORÇAMENTÁRIA: ") + vgSecretaria, 146.03, 42.32, Formato().Limite(47));
    // Narrow type: in the regular face the label runs past its 55 mm and is cut before the law.
    s.ImprimeItem(QStringLiteral("LEI MUNICIPAL QUE DISCIPLINA A MATERIAL:"), 15, 47.61, Estreita(55));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Lei")), 70.49, 47.61, Formato().Limite(59));
    NumeroDaPagina(s, pagina, 190, 197, 47.61);

    Regua(s, 15, 54.49, 205, 54.49);
    s.ImprimeItem(QStringLiteral("PROPRIETÁRIO"), 30, 58.2, Formato().Limite(71));
    s.ImprimeItem(QStringLiteral("VEÍCULO / EQUIPAMENTO"), 23, 64.55, Formato().Limite(50));
    s.ImprimeItem(QStringLiteral("PLACA"), 69.84, 56.08, Formato().Limite(11).Centro(10.58));
    s.ImprimeItem(QStringLiteral("OU"), 69.84, 60.31, Formato().Limite(11).Centro(10.58));
    s.ImprimeItem(QStringLiteral("IDENTIF."), 69.84, 64.55, Estreita(11).Centro(10.58));
    s.ImprimeItem(QStringLiteral("KM"), 82.99, 58.99, Formato().Limite(12).Centro(12.16));
    s.ImprimeItem(QStringLiteral("Rodados"), 82, 63.49, Formato().Limite(16));
    s.ImprimeItem(QStringLiteral("ou Horas"), 82, 67.5, Formato().Limite(16));
    s.ImprimeItem(QStringLiteral("QUANTIDADE DE COMBUSTÍVEL"), 96.82, 55.69, Formato().Limite(98).Centro(97.88));
    // Each fuel's head over its two columns, quantity and value.
    struct Combustivel {
        const char* nome;
        double x, largura, centro;
        double xQuantidade, larguraQuantidade, xValor, larguraValor;
    };
    static constexpr Combustivel combustiveis[] = {
        {"ALCOOL", 95, 30, 29.62, 110.47, 11, 115, 12},
        {"GASOLINA", 123, 33, 33.33, 138, 12, 142, 10},
        {"DIESEL COMUM", 150, 31, 31.21, 165, 13, 169, 11},
        {"DIESEL S10", 175, 31, 31.21, 190, 13, 197, 11},
    };
    for (const Combustivel& c : combustiveis) {
        s.ImprimeItem(QString::fromUtf8(c.nome), c.x, 62, Estreita(c.largura).Centro(c.centro));
        s.ImprimeItem(QStringLiteral("QUANT."), c.xQuantidade, 67, Estreita(c.larguraQuantidade).Direita());
        s.ImprimeItem(QStringLiteral("VALOR"), c.xValor, 67, Estreita(c.larguraValor));
    }
    Regua(s, 15, 71.42, 205, 71.42);
    Regua(s, 67.72, 54.69, 67.72, 71.12);
    Regua(s, 81.11, 54.69, 81.11, 71.12);
    Regua(s, 96.29, 54.69, 96.29, 71.12);
    Regua(s, 125, 61, 125, 71.34);
    Regua(s, 96.29, 60.84, 205, 60.84);
    Regua(s, 96.29, 66.13, 205, 66.13);
    Regua(s, 152, 61, 152, 71.32);
    Regua(s, 178, 61, 178, 71.32);
    vgPosLin = kInicioCorpo;
}

bool CorpoDespesa::CabeLinha() const {
    const bool fechamento = size_t(vgProxima) >= m_entradas.size();
    // The closing block needs its totals line (and the OUTROS line) above the signatures.
    const double altura = !fechamento ? 3.96 : m_temOutros ? 8.12 : 4.12;
    return vgPosLin <= kFimCorpo - AjustaAlturaTexto(altura) + 1e-9;
}

double CorpoDespesa::Linha(output::SaidaRelatorio& s, int i) {
    if (size_t(i) < m_entradas.size())
        PoeEntrada(s, m_entradas[size_t(i)]);
    else
        PoeFechamento(s);
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return 0;
}

void CorpoDespesa::PoeEntrada(output::SaidaRelatorio& s, const Entrada& e) {
    const double y = vgPosLin;
    const double y2 = y + AjustaAlturaTexto(3.5);
    s.ImprimeItem(e.proprietario, 15, y, Estreita(50));
    // The description is cut 1 mm before the plate's column: 40 characters had run over the plate.
    s.ImprimeItem(e.descricao, 15, y2, Estreita(69.84 - 15 - 1));
    s.ImprimeItem(e.placa, 69.84, y2, Estreita(16));
    const Figura km{e.km, 95.42, Narrow(), 15, kKm};
    std::vector<Figura> figuras{km};
    if (e.coluna == ColunaDespesa::Outros) {
        // A fuel of none of the four columns: its amounts on the entry's first line, named.
        s.ImprimeItem(QStringLiteral("OUTROS: ") + e.combustivel, 97, y, Estreita(40));
        PoeFiguras(s, y, {{e.quantidade, 165, Narrow(), 13, kQuant}, {e.valor, 205, Narrow(), 18, kValor}});
    } else {
        const auto c = size_t(e.coluna);
        figuras.push_back({e.quantidade, kXQuant[c], Narrow(), 13, kQuant});
        figuras.push_back({e.valor, kXValor[c], Narrow(), 18, kValor});
    }
    // Kilometres of a billion and more (or pushed left by a wide quantity beside them) would reach
    // over the plate: they go up to the entry's first line, where the owner ends well before their
    // column, whole and clear of it.
    const double fimPlaca = 69.84 + std::min(16.0, s.LarguraTexto(e.placa, Narrow()));
    if (LugaresDasFiguras(s, figuras).front().esquerda < fimPlaca + 1) {
        figuras.erase(figuras.begin());
        PoeFiguras(s, y, {km});
    }
    PoeFiguras(s, y2, figuras);
    const double yr = y + AjustaAlturaTexto(7.5);
    Regua(s, 15, yr, 205, yr);
    vgPosLin = y + AjustaAlturaTexto(8);
}

void CorpoDespesa::PoeFechamento(output::SaidaRelatorio& s) {
    const double y1 = vgPosLin + 1;
    Regua(s, 96.29, y1, 205, y1);
    const double yt = vgPosLin + 1.65;
    std::vector<Figura> totais;
    for (size_t c = 0; c < 4; ++c) {
        totais.push_back({m_totais.quantidade[c], kXQuant[c], Narrow(), 13, kQuant});
        totais.push_back({m_totais.valor[c], kXValor[c], Narrow(), 18, kValor});
    }
    PoeFiguras(s, yt, totais);
    const size_t outros = size_t(ColunaDespesa::Outros);
    if (m_temOutros) {
        // The fuels of no column keep a totals line of their own, under the column totals.
        const double yo = yt + AjustaAlturaTexto(4);
        s.ImprimeItem(QStringLiteral("OUTROS"), 97, yo, Estreita(40));
        PoeFiguras(s, yo, {{m_totais.quantidade[outros], 165, Narrow(), 13, kQuant},
                           {m_totais.valor[outros], 205, Narrow(), 18, kValor}});
    }
    const bool soEsquerda = output::CampoEntidade(QStringLiteral("Codigo_municipio")).toString() == QStringLiteral("041");
    const QString ass = QStringLiteral("ASS.:  ___________________________________________");
    const QString nome = QStringLiteral("NOME: __________________________________________");
    const QString portaria = QStringLiteral("PORTARIA: __________________");
    double y = kFimCorpo;
    s.ImprimeItem(QStringLiteral("Tesoureiro ou Responsável pelo Controle Interno"), 15, y, Formato().Limite(150));
    if (!soEsquerda)
        s.ImprimeItem(QStringLiteral("Contador"), 95, y, Formato().Limite(40));
    for (const QString& linha : {ass, nome, portaria}) {
        y += AjustaAlturaTexto(5);
        s.ImprimeItem(linha, 15, y, Formato().Limite(250));
        if (!soEsquerda)
            s.ImprimeItem(linha, 95, y, Formato().Limite(250));
    }
    y += AjustaAlturaTexto(10);
    if (!soEsquerda)
        s.ImprimeItem(QString(46, u'_'), 95, y, Estreita(250));
    y += AjustaAlturaTexto(4);
    if (!soEsquerda)
        s.ImprimeItem(QStringLiteral("GESTOR MUNICIPAL"), 95, y, Formato().Limite(250));
    vgPosLin = y + AjustaAlturaTexto(4.12);
}

} // namespace zov::reports
