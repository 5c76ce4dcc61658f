/*
 * Prints one month's fuel litres, vehicle by vehicle, then a block of totals per fuel.
 * AbreConsulta reads everything into two lists and returns how many lines they make; the page
 * header, the fit test and the line printer then work from those lists, with the line index alone
 * deciding which kind of line comes next. vgProxima tells the fit test which line is due, vgPosLin
 * holds the height reached on the page, and m_lacuna carries the gap under the last vehicle row
 * over to the totals title. AbreConsulta must therefore run before any line is tested or printed.
 */
#include "reports/consumption/CorpoConsumoMes.h"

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

constexpr double kFim = 250;    // mm: the rows end here
constexpr double kLinha = 3.43; // mm: a vehicle row
constexpr double kBloco = 4.49; // mm: a line of the fuel block

} // namespace

// Lines: the vehicles (0 .. n-1), the fuel block's title (n), the fuel groups.
int CorpoConsumoMes::AbreConsulta() {
    // Emptied before the query, so that a run that finds no vehicle leaves no rows from the run
    // before.
    m_veiculos.clear();
    m_grupos.clear();
    vgProxima = 0;
    vgQueryAtual = ConsultaBase();
    auto veiculos = Abre(vgQueryAtual);
    if (veiculos->Eof())
        return 0;
    const QHash<QString, QString> combustiveis = Mapa(*Abre(QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel")));
    const QHash<QString, QString> secretarias =
        Mapa(*Abre(QStringLiteral("SELECT [Codigo secretaria], Descricao FROM Secretaria")));
    m_secretariaDescricao = vgSecretaria.isEmpty() ? QString() : secretarias.value(vgSecretaria);
    const int ano = output::CampoEntidade(QStringLiteral("Exercicio")).toInt();
    // A month out of range is pulled to the nearest end: 0 reads January, 13 reads December.
    const int mes = std::clamp(vgMes, 1, 12);
    const SomaLitros soma = SomaPorVeiculoECombustivel(LeLitros(Abridor(), {ano, mes, mes, vgSecretaria}), combustiveis);
    for (; !veiculos->Eof(); veiculos->MoveNext()) {
        // Starts anew for each vehicle. The sum is rounded after each addition, not once at the
        // end; a vehicle with no items gets an empty list and stays at zero.
        Decimal litros;
        for (const LitrosItem& item : soma.porVeiculo.value(TextoDoCampo(*veiculos, "Codigo_v")))
            litros = SomaArredondada(litros, item.litros);
        // Only a total above zero earns a row, so line numbers count the vehicles kept here, not
        // those read.
        if (litros > Decimal())
            m_veiculos.push_back({TextoDoCampo(*veiculos, "Descricao_v"), TextoDoCampo(*veiculos, "Placa"),
                                  secretarias.value(TextoDoCampo(*veiculos, "Codigo secretaria")),
                                  combustiveis.value(TextoDoCampo(*veiculos, "Codigo_c")), litros});
    }
    m_grupos = soma.porCombustivel;
    // The 1 is the title line, counted even when no vehicle was kept. With 3 vehicles and 2 fuels
    // the result is 6: rows 0 to 2, title 3, fuels 4 and 5.
    return int(m_veiculos.size() + 1 + m_grupos.size());
}

QString CorpoConsumoMes::TituloTotais(const QString& sep) const {
    const QString palavras = QStringList{QStringLiteral("TOTAIS"), QStringLiteral("POR"), QStringLiteral("TIPO"),
                                         QStringLiteral("DE"), QStringLiteral("COMBUSTÍVEL"), QStringLiteral("NO"),
                                         QStringLiteral("MÊS"), QStringLiteral("DE")}
                                 .join(sep);
    return palavras + sep + NomeDoMes(vgMes) + u'/' + output::CampoEntidade(QStringLiteral("Exercicio")).toString();
}

void CorpoConsumoMes::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    // The gap belongs to the page just left; kept, it would pull the totals title above the new
    // page's starting height.
    m_lacuna = 0;
    ModeloTitulo titulo;
    titulo.xEmissao = 6.34;
    titulo.xData = 23; // clear of "EMISSÃO:"
    titulo.larguraOrgao = titulo.centroOrgao = 193.91;
    BlocoTitulo(s, titulo,
                QStringLiteral("DEMONSTRATIVO DE CONSUMO DO MÊS DE %1/%2")
                    .arg(NomeDoMes(vgMes), output::CampoEntidade(QStringLiteral("Exercicio")).toString()),
                vgDataEmissao.date(), pagina);
    Regua(s, 6.34, 22.88, 193.91, 22.88);
    if (!vgSecretaria.isEmpty())
        s.ImprimeItem(m_secretariaDescricao, 6.34, 23.2, Formato().Peso(700).Limite(192));
    s.ImprimeItem(QStringLiteral("Descrição do Veículo"), 6.34, 27, Formato().Limite(38));
    s.ImprimeItem(QStringLiteral("Placa"), 95.23, 27, Formato().Limite(15));
    s.ImprimeItem(QStringLiteral("Tipo de Combustível"), 120, 27, Formato().Limite(50));
    s.ImprimeItem(QStringLiteral("Consumo do Mês"), 193.84, 27, Formato().Limite(24).Direita());
    Regua(s, 6.34, 31, 193.65, 31);
    Rodape(s, {251, 6.34, 193.91, 252, 193, 100, 6.34, 40});
    vgPosLin = AjustaAlturaTexto(32.8);
}

bool CorpoConsumoMes::CabeLinha() const {
    const size_t i = size_t(vgProxima);
    if (i < m_veiculos.size())
        return Cabe(kLinha, kFim);
    // The last row's gap is taken back; the title goes with the rule above it and the first fuel
    // under it; each fuel needs its own line. A page that begins inside the block repeats the title.
    const double y = vgPosLin - m_lacuna;
    // Before AjustaAlturaTexto the need is 1.32 + 2 × 4.49 = 10.30 mm. The 1e-9 keeps a
    // floating-point remainder from refusing a block that fits exactly.
    if (i == m_veiculos.size())
        return y + AjustaAlturaTexto(1.32) + 2 * AjustaAlturaTexto(kBloco) <= kFim + 1e-9;
    return Cabe(kBloco, kFim);
}

void CorpoConsumoMes::PoeTitulo(output::SaidaRelatorio& s) {
    s.ImprimeItem(TituloTotais(QStringLiteral("   ")), 68.78, vgPosLin + 0.52, Formato().Limite(200));
    vgPosLin += AjustaAlturaTexto(kBloco);
}

double CorpoConsumoMes::Linha(output::SaidaRelatorio& s, int i) {
    // Copied before the flag is cleared below, since the fuel branch still needs to know whether
    // this line opens the page.
    const bool primeira = vgPrimeiraDaPagina;
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    const size_t n = m_veiculos.size();
    double lacuna = 0;
    if (size_t(i) < n) {
        const VeiculoMes& v = m_veiculos[size_t(i)];
        s.ImprimeItem(v.descricao, 6.34, vgPosLin, Formato().Limite(80));
        // Up to the fuel's column: a plate with its dash is not cut.
        s.ImprimeItem(v.placa, 95.23, vgPosLin, Formato().Limite(24));
        s.ImprimeItem(v.combustivel, 120, vgPosLin, Formato().Limite(33));
        PoeFiguras(s, vgPosLin, {{v.litros, 193.31, Formato(), 24, QStringLiteral("999.999.999,999")}});
        lacuna = AvancaLinha(kLinha, 1);
    } else if (size_t(i) == n) {
        // Undoes the gap left by the last vehicle row, so the rule is spaced from the row itself,
        // at the height CabeLinha tested.
        vgPosLin -= m_lacuna;
        vgPosLin += AjustaAlturaTexto(1.32);
        Regua(s, 6.34, vgPosLin, 193.65, vgPosLin);
        PoeTitulo(s);
    } else {
        // Straight after the title line the flag is already false, so the title is not printed
        // twice on one page.
        if (primeira)
            PoeTitulo(s);
        const GrupoConsumo& g = m_grupos[size_t(i) - n - 1];
        // The fuel's name ends 1 mm before its litres' column (22 mm ending at 135).
        s.ImprimeItem(g.descricao, 68.78, vgPosLin + 0.52, Formato().Limite(135 - 22 - 68.78 - 1));
        PoeFiguras(s, vgPosLin + 0.52, {{g.valor, 135, Formato(), 22, QStringLiteral("999.999,999")}});
        vgPosLin += AjustaAlturaTexto(kBloco);
    }
    // Zero after a title or fuel line, so only a vehicle row leaves a gap to take back.
    m_lacuna = lacuna;
    return lacuna;
}

} // namespace zov::reports
