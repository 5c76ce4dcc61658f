#include "reports/consumption/CorpoConsumoAcumulado.h"

#include "core/bancos/NomeOrgao.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/TextoDoCampo.h"
#include "reports/consumption/ArredondamentoConsumo.h"
#include "reports/consumption/FiguraImpressa.h"
#include "reports/consumption/LitrosCombustivel.h"

#include <algorithm>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFim = 179;     // mm: the rows end here
constexpr double kLinha = 3.96;  // mm: a vehicle row
constexpr double kBloco = 4.49;  // mm: a line of the closing block
const Formato kNarrow = Formato().Fonte(QStringLiteral("Arial Narrow"));

struct ColunaMes {
    const char* titulo;
    double xTitulo, xValor;
};
// The month columns: heading x, value x (right-aligned).
constexpr ColunaMes kMeses[12] = {
    {"JANEIRO", 91, 101.83},    {"FEVEREIRO", 102.64, 116.64}, {"MARÇO", 120.63, 130.4},
    {"ABRIL", 134.39, 144.15},  {"MAIO", 148.14, 158.97},      {"JUNHO", 162.96, 173.78},
    {"JULHO", 177.77, 188.6},   {"AGOSTO", 192.59, 203.41},    {"SETEMBRO", 205.29, 218.23},
    {"OUTUBRO", 222.22, 233.04}, {"NOVEMBRO", 237.03, 247.86}, {"DEZEMBRO", 252.91, 263.73},
};

// January prints two decimals, the other months three (the masks cut, they do not round).
QString MascaraMes(int i) {
    return i == 0 ? QStringLiteral("999.999,99") : QStringLiteral("999.999,999");
}

} // namespace

namespace {

// The statements of a run, by place in its first stage: the vehicles, the fuels' names, the chosen
// secretariat's name, the first vehicles' litres (the sums, then the items when needed). The
// second stage holds every vehicle's litres, in the same two statements.
enum Lugar { kVeiculos, kCombustiveis, kSecretaria, kLitros };

// The vehicles whose litres the first stage reads: twice the rows a page holds, as a vehicle
// without litres in the months takes no row.
constexpr int kVeiculosDaPrimeira = 60;

} // namespace

int CorpoConsumoAcumulado::AbreConsulta() {
    EncerraLeitura();
    m_linhas.clear();
    m_veiculos.clear();
    m_totais = {};
    m_montados = 0;
    vgProxima = 0;
    const bool uma = !vgSecretaria.isEmpty();
    vgQueryAtual = ComFiltro(ConsultaBase(), uma ? QStringLiteral("[Codigo secretaria] = ?") : QString(),
                             QStringLiteral("Descricao_v"));
    const int ano = output::CampoEntidade(QStringLiteral("Exercicio")).toInt();
    const CriterioLitros criterio{ano, 1, std::clamp(vgMes, 1, 12), vgSecretaria};
    // Every statement of the run in one read transaction on a thread of its own: first the
    // vehicles, the names and the first vehicles' litres (the first page's rows), then every
    // vehicle's litres for the rest, the month totals and the fuels' totals.
    std::vector<Instrucao> primeira{
        {vgQueryAtual, uma ? engine::Parametros{vgSecretaria} : engine::Parametros{}, {}},
        {QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"), {}, {}},
        {QStringLiteral("SELECT Descricao FROM Secretaria WHERE [Codigo secretaria] = ?"), {vgSecretaria}, {}}};
    for (Instrucao& i : InstrucoesLitros(criterio, kLitros,
                                         QStringLiteral("Veiculo IN (%1)").arg(ListaDeMarcas(kVeiculosDaPrimeira)),
                                         QStringLiteral("Codigo_v"), kVeiculosDaPrimeira))
        primeira.push_back(std::move(i));
    LeEmEtapas({std::move(primeira), InstrucoesLitros(criterio, 0)});
    auto veiculos = Lido(0, kVeiculos);
    if (veiculos->Eof()) {
        EncerraLeitura();
        return 0;
    }
    m_combustiveis = Mapa(*Lido(0, kCombustiveis));
    for (; !veiculos->Eof(); veiculos->MoveNext())
        m_veiculos.push_back({TextoDoCampo(*veiculos, "Codigo_v"), TextoDoCampo(*veiculos, "Descricao_v"),
                              TextoDoCampo(*veiculos, "Placa"), m_combustiveis.value(TextoDoCampo(*veiculos, "Codigo_c"))});
    m_secretariaDescricao = QStringLiteral("TODAS AS SECRETARIAS");
    if (uma) {
        auto sec = Lido(0, kSecretaria);
        m_secretariaDescricao = sec->Eof() ? QString() : sec->Fields(0).Value().toString();
    }
    auto somados = Lido(0, kLitros);
    auto itens = Lido(0, kLitros + 1);
    const SomaLitros primeiros = SomaPorVeiculoECombustivel(LitrosLidos(*somados, *itens), m_combustiveis);
    MontaVeiculos(primeiros, std::min(int(m_veiculos.size()), kVeiculosDaPrimeira));
    // The month totals and the fuels' follow the last vehicle: a run whose first vehicles have no
    // row waits for them.
    return m_linhas.empty() ? LeAte(0) : int(m_linhas.size());
}

void CorpoConsumoAcumulado::ProssegueLeitura(int /*etapa: the one later stage*/) {
    auto somados = Lido(1, 0);
    auto itens = Lido(1, 1);
    const SomaLitros soma = SomaPorVeiculoECombustivel(LitrosLidos(*somados, *itens), m_combustiveis);
    MontaVeiculos(soma, int(m_veiculos.size()));
    m_linhas.push_back({Tipo::Totais, {}, {}, {}, m_totais, {}});
    m_linhas.push_back({Tipo::TituloCombustivel, {}, {}, {}, {}, {}});
    for (const GrupoConsumo& g : soma.porCombustivel)
        m_linhas.push_back({Tipo::GrupoCombustivel, g.descricao, {}, {}, {}, g.valor});
}

void CorpoConsumoAcumulado::MontaVeiculos(const SomaLitros& soma, int ate) {
    for (; m_montados < ate; ++m_montados) {
        const DadosVeiculo& dados = m_veiculos[size_t(m_montados)];
        Passo v{Tipo::Veiculo, dados.descricao, dados.placa, dados.combustivel, {}, {}};
        // Each litre added to the vehicle's month and to the run's month, each addition rounded.
        for (const LitrosItem& item : soma.porVeiculo.value(dados.codigo)) {
            const size_t m = size_t(item.mes - 1);
            v.meses[m] = SomaArredondada(v.meses[m], item.litros);
            m_totais[m] = SomaArredondada(m_totais[m], item.litros);
        }
        Decimal total;
        for (const Decimal& d : v.meses)
            total += d;
        if (total > Decimal())
            m_linhas.push_back(v);
    }
}

void CorpoConsumoAcumulado::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    m_lacuna = 0;
    const QString ano = output::CampoEntidade(QStringLiteral("Exercicio")).toString();
    const Formato centro = Formato().Limite(285.71).Centro(285.71);
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, 10.58, centro);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 2.91, 14.82, centro);
    s.ImprimeItem(QStringLiteral("DEMONSTRATIVO DE CONSUMO ATÉ O MÊS DE %1/%2").arg(NomeDoMes(vgMes), ano), 2.91, 19.06,
                  centro);
    s.ImprimeItem(m_secretariaDescricao, 2.91, 23.3, vgSecretaria.isEmpty() ? centro : Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 5.29, 23.3, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), 22, 23.3, Formato().Limite(16), QStringLiteral("99/99/9999"));
    NumeroDaPagina(s, pagina, 255, 265, 23.3);
    Regua(s, 5.29, 28.04, 267.46, 28.04);
    s.ImprimeItem(QStringLiteral("Descricao do Veículo"), 5.29, 28.57, Formato(kNarrow).Limite(38));
    s.ImprimeItem(QStringLiteral("Placa"), 56.08, 28.57, Formato(kNarrow).Limite(7));
    s.ImprimeItem(QStringLiteral("Tipo combustivel"), 65.6, 28.57, Formato(kNarrow).Limite(21));
    for (int m = 0; m < std::clamp(vgMes, 1, 12); ++m)
        s.ImprimeItem(QString::fromUtf8(kMeses[m].titulo), kMeses[m].xTitulo, 28.57,
                      Formato(kNarrow).Limite(m == 2 || m == 3 ? 12 : 16));
    Regua(s, 5.29, 33.58, 267.46, 33.58);
    Rodape(s, {181, 5.29, 267.46, 182, 267, 100, 5.29, 40});
    vgPosLin = AjustaAlturaTexto(33.86);
}

bool CorpoConsumoAcumulado::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    switch (m_linhas[size_t(vgProxima)].tipo) {
    case Tipo::Veiculo:
        return Cabe(kLinha, kFim);
    case Tipo::Totais:
        // The last row's gap is taken back before the totals.
        return vgPosLin - m_lacuna + AjustaAlturaTexto(kBloco) <= kFim + 1e-9;
    case Tipo::TituloCombustivel:
        // The title goes with the first fuel under it.
        return Cabe(2 * kBloco, kFim);
    case Tipo::GrupoCombustivel:
        return Cabe(kBloco, kFim);
    }
    return true;
}

void CorpoConsumoAcumulado::PoeMeses(output::SaidaRelatorio& s, const std::array<Decimal, 12>& meses, double y) {
    std::vector<Figura> figuras;
    for (int m = 0; m < std::clamp(vgMes, 1, 12); ++m) {
        const Decimal& v = meses[size_t(m)];
        // A million litres and more (a month's total of a large fleet) has more digits than the
        // column's mask: it prints whole in a smaller type, so that it fits the column's 14 mm.
        Formato f = Formato(kNarrow);
        if (v >= Decimal(1000000) || v <= Decimal(-1000000))
            f.Tamanho(6.5);
        figuras.push_back({v, kMeses[m].xValor, f, 14, MascaraMes(m)});
    }
    // Never cut: a figure still wider than its column widens it to the left.
    PoeFiguras(s, y, figuras);
}

void CorpoConsumoAcumulado::PoeTituloCombustivel(output::SaidaRelatorio& s) {
    s.ImprimeItem(QStringLiteral("TOTAIS   POR   TIPO   DE   COMBUSTIVEL   ATÉ   %1/%2")
                      .arg(NomeDoMes(vgMes), output::CampoEntidade(QStringLiteral("Exercicio")).toString()),
                  68.78, vgPosLin + 0.52, Formato(kNarrow).Limite(200));
    vgPosLin += AjustaAlturaTexto(kBloco);
}

double CorpoConsumoAcumulado::Linha(output::SaidaRelatorio& s, int i) {
    const Passo& l = m_linhas[size_t(i)];
    const bool primeira = vgPrimeiraDaPagina;
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    double lacuna = 0;
    switch (l.tipo) {
    case Tipo::Veiculo:
        s.ImprimeItem(l.texto, 5.29, vgPosLin, Formato(kNarrow).Limite(50));
        s.ImprimeItem(l.placa, 56.08, vgPosLin, Formato(kNarrow).Limite(14));
        s.ImprimeItem(l.combustivel, 72, vgPosLin, Formato(kNarrow).Limite(20));
        PoeMeses(s, l.meses, vgPosLin);
        lacuna = AvancaLinha(kLinha, 1);
        break;
    case Tipo::Totais:
        vgPosLin -= m_lacuna;
        vgPosLin += AjustaAlturaTexto(0.79);
        Regua(s, 5.29, vgPosLin, 267.46, vgPosLin);
        PoeMeses(s, l.meses, vgPosLin + 0.52);
        s.ImprimeItem(QStringLiteral("TOTAL >>>"), 68.78, vgPosLin + 0.52, Formato(kNarrow).Limite(15));
        vgPosLin += AjustaAlturaTexto(kBloco);
        break;
    case Tipo::TituloCombustivel:
        PoeTituloCombustivel(s);
        break;
    case Tipo::GrupoCombustivel:
        // A page that begins inside the fuel block repeats its title.
        if (primeira)
            PoeTituloCombustivel(s);
        // Up to the litres' column: a fuel's name is not cut short.
        s.ImprimeItem(l.texto, 80, vgPosLin, Formato(kNarrow).Limite(25));
        // 18 mm: a year's litres of a fuel may pass a million.
        PoeFiguras(s, vgPosLin + 0.52, {{l.litros, 120, Formato(kNarrow), 18, QStringLiteral("999.999,999")}});
        vgPosLin += AjustaAlturaTexto(kBloco);
        break;
    }
    m_lacuna = lacuna;
    return lacuna;
}

} // namespace zov::reports
