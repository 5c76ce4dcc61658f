#include "reports/consumption/CorpoConsumoGeral.h"

#include "core/bancos/NomeOrgao.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/consumption/ArredondamentoConsumo.h"
#include "reports/consumption/FiguraImpressa.h"
#include "reports/consumption/GruposConsumo.h"

#include <map>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kInicio = 30;      // mm: the first row under the column heads
constexpr double kFim = 250;        // mm: the limit the page tests measure against
constexpr double kFimBloco = 279;   // mm: a secretariat's block ends at least 1 mm above the footer's rule
constexpr double kEps = 1e-9;
// Where the quantity column (19 mm ending at 172) starts: a fuel's name ends 1 mm before it.
constexpr double kInicioQuant = 172 - 19;
const QString kQuant = QStringLiteral("999.999,999");
const QString kValor = QStringLiteral("999.999.999,99");

// The value of a summary row: cut (not rounded) to two decimals.
Decimal CortaCentavos(const Decimal& v) {
    return Decimal::fromRaw(v.raw() - v.raw() % 100);
}

// The name a row shows: the registry's, or "OUTROS: " and the code of a fuel no longer registered.
QString NomeCombustivel(const QHash<QString, QString>& nomes, const QString& codigo) {
    const auto n = nomes.constFind(codigo);
    return n != nomes.cend() ? *n : QStringLiteral("OUTROS: ") + codigo;
}

} // namespace

QString CorpoConsumoGeral::CondicaoItens(engine::Parametros& valores) const {
    QString onde = QStringLiteral("[Data abastece] >= ? AND [Data abastece] <= ?");
    valores << vgInicio << vgFim;
    if (vgSoCombustivel)
        onde += QStringLiteral(" AND LEFT([Tipo combustivel],1) = '1'");
    if (!vgCombustiveis.isEmpty()) {
        QStringList ou;
        for (const QString& codigo : vgCombustiveis) {
            ou << QStringLiteral("Codigo_c = ?");
            valores << codigo;
        }
        onde += QStringLiteral(" AND (%1)").arg(ou.join(QStringLiteral(" OR ")));
    }
    return onde;
}

namespace {

// The statements of a run, by place in its first stage: the secretariats, the fuels' names, the
// groups and their items summed again.
enum Lugar { kSecretarias, kNomes, kGrupos };
// The statements of its second stage: every secretariat's groups, their items summed again, and
// for the closing the fuels whose items are summed again (kResumo, read only when some group was)
// and those items (kItensResumo).
enum LugarTodos { kTodos, kTodosRefeitos, kResumo, kItensResumo };

// The secretariats whose blocks the first stage reads: more than a page of blocks holds.
constexpr int kSecretariasDaPrimeira = 10;

} // namespace

FonteGrupos CorpoConsumoGeral::FonteDosGrupos(bool primeiras) const {
    QString onde = m_condicao;
    engine::Parametros p = m_valores;
    if (!vgSecretaria.isEmpty()) {
        onde += QStringLiteral(" AND [Codigo secretaria] = ?");
        p << vgSecretaria;
    }
    // The first secretariats' groups: their codes are bound last, as the first stage reads them.
    if (primeiras)
        onde += QStringLiteral(" AND [Codigo secretaria] IN (%1)").arg(ListaDeMarcas(kSecretariasDaPrimeira));
    return {QStringLiteral("[Item abastece]"), onde, p, QStringLiteral("[Codigo secretaria]"), QStringLiteral("Codigo_c"),
            QStringLiteral("Qtd_posta"), QStringLiteral("Total")};
}

int CorpoConsumoGeral::AbreConsulta() {
    EncerraLeitura();
    m_linhas.clear();
    m_secretarias.clear();
    m_quantidade = m_valor = Decimal();
    vgProxima = 0;
    const bool uma = !vgSecretaria.isEmpty();
    m_valores.clear();
    m_condicao = CondicaoItens(m_valores);
    // Every statement of the run in one read transaction on a thread of its own: first the
    // secretariats, the fuels' names and the groups of the first secretariats (the first page's
    // blocks), then every secretariat's groups (registered or not) for the rest and the closing.
    std::vector<Instrucao> primeira{InstrucaoSecretarias(vgSecretaria),
                                    {QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"), {}, {}}};
    for (Instrucao& i : InstrucoesDosGrupos(FonteDosGrupos(!uma), SomaGrupo::Arredondada, kGrupos,
                                            uma ? QString() : QStringLiteral("Codigo secretaria"))) {
        i.linhasDaPrimeira = kSecretariasDaPrimeira;
        primeira.push_back(std::move(i));
    }
    Etapas etapas{std::move(primeira)};
    if (!uma)
        etapas.push_back(InstrucoesTodas());
    LeEmEtapas(std::move(etapas));
    m_secretarias = SecretariasLidas(*Lido(0, kSecretarias));
    if (m_secretarias.empty()) {
        EncerraLeitura();
        return 0;
    }
    m_nomes = Mapa(*Lido(0, kNomes));
    auto grupos = Lido(0, kGrupos);
    auto refeitos = Lido(0, kGrupos + 1);
    // The first stage's groups are whole for the secretariats whose codes it bound.
    m_montadas = uma ? int(m_secretarias.size()) : std::min(int(m_secretarias.size()), kSecretariasDaPrimeira);
    MontaBlocos(AgrupaDaEtapa(*grupos, refeitos.get(), SomaGrupo::Arredondada, m_nomes), 0, m_montadas);
    if (uma) {
        EncerraLeitura(); // one secretariat without items in the period has nothing to print
        return int(m_linhas.size());
    }
    // Every secretariat: the closing still follows, and its general total, zero, as a period
    // without consumption has; a run whose first secretariats have no block waits for it.
    return m_linhas.empty() ? LeAte(0) : int(m_linhas.size());
}

std::vector<CorpoConsumoGeral::Instrucao> CorpoConsumoGeral::InstrucoesTodas() const {
    std::vector<Instrucao> todas = InstrucoesDosGrupos(FonteDosGrupos(false), SomaGrupo::Arredondada, kTodos);
    Q_ASSERT(todas.size() == kResumo);
    Instrucao resumo{QStringLiteral("SELECT Codigo_c AS Codigo, Sum(IIf((%1) OR (%2), 1, 0)) AS Quarta FROM [Item abastece] "
                                    "WHERE %3 GROUP BY Codigo_c")
                         .arg(ComQuartaDecimal(QStringLiteral("Total")), ComQuartaDecimal(QStringLiteral("Qtd_posta")),
                              m_condicao),
                     m_valores, {}};
    resumo.porLinhaDe = kTodos;
    resumo.campoCondicao = QStringLiteral("Quarta");
    Instrucao itens{QStringLiteral("SELECT Codigo_c, Total, Qtd_posta FROM [Item abastece] WHERE (%1) AND Codigo_c = ?")
                        .arg(m_condicao),
                    m_valores, {}};
    itens.porLinhaDe = kResumo;
    itens.campoCondicao = QStringLiteral("Quarta");
    itens.camposLigados = {QStringLiteral("Codigo")};
    todas.push_back(std::move(resumo));
    todas.push_back(std::move(itens));
    return todas;
}

void CorpoConsumoGeral::ProssegueLeitura(int /*etapa: the one later stage*/) {
    auto lidos = Lido(1, kTodos);
    auto refeitos = Lido(1, kTodosRefeitos);
    const GruposPorDono grupos = AgrupaDaEtapa(*lidos, refeitos.get(), SomaGrupo::Arredondada, m_nomes);
    MontaBlocos(grupos, m_montadas, int(m_secretarias.size()));
    m_montadas = int(m_secretarias.size());
    MontaResumo(grupos, *Lido(1, kItensResumo));
}

void CorpoConsumoGeral::MontaBlocos(const GruposPorDono& grupos, int de, int ate) {
    const double linha = AjustaAlturaTexto(3.43), lacuna = AjustaAlturaTexto(1);
    for (int i = de; i < ate; ++i) {
        const auto g = grupos.constFind(m_secretarias[size_t(i)].codigo);
        if (g == grupos.cend() || g->empty())
            continue; // a secretariat without items prints nothing
        Decimal qtd, valor;
        const size_t cabecalho = m_linhas.size();
        m_linhas.push_back({Tipo::Secretaria, i});
        for (const GrupoConsumo& c : *g) {
            const Decimal ajustado = AjusteCentavo(c.valor);
            m_linhas.push_back({Tipo::Combustivel, i, NomeCombustivel(m_nomes, c.codigo), c.codigo, c.quantidade, ajustado});
            qtd += c.quantidade;
            valor += ajustado;
        }
        double altura = linha + double(g->size()) * (linha + lacuna);
        if (qtd + valor > Decimal()) {
            m_linhas.push_back({Tipo::TotalSecretaria, i, {}, {}, qtd, valor});
            altura += AjustaAlturaTexto(4);
        }
        m_linhas[cabecalho].altura = altura;
        m_quantidade += qtd;
        m_valor += valor;
    }
}

void CorpoConsumoGeral::MontaResumo(const GruposPorDono& grupos, engine::Recordset& itens) {
    // A fuel's summary adds its secretariats' groups. Values and litres of three decimals or fewer
    // add alike with or without the rounding of each addition; a fuel some of whose values or litres
    // carry a fourth decimal has both added again item by item, in the items' stored order (itens:
    // those fuels' items).
    std::map<QString, GrupoConsumo> porCombustivel;
    for (auto dono = grupos.cbegin(); dono != grupos.cend(); ++dono)
        for (const GrupoConsumo& g : *dono) {
            GrupoConsumo& r = porCombustivel[g.codigo];
            r.codigo = g.codigo;
            r.quantidade += g.quantidade;
            r.valor += g.valor;
            r.refeito = r.refeito || g.refeito;
        }
    QHash<QString, GrupoConsumo> refeitos;
    for (; !itens.Eof(); itens.MoveNext()) {
        GrupoConsumo& v = refeitos[itens.Fields(0).Value().toString()];
        v.valor = SomaArredondada(v.valor, ValorDecimal(itens.Fields(1).Value()));
        v.quantidade = SomaArredondada(v.quantidade, ValorDecimal(itens.Fields(2).Value()));
    }
    for (auto& [codigo, r] : porCombustivel)
        if (r.refeito) {
            r.valor = refeitos.value(codigo).valor;
            r.quantidade = refeitos.value(codigo).quantidade;
        }
    // The closing takes back the gap after the last fuel row before its own page test.
    Passo inicio{Tipo::InicioResumo};
    inicio.altura = m_linhas.empty() ? 0 : AjustaAlturaTexto(1);
    m_linhas.push_back(inicio);
    for (const auto& [codigo, c] : porCombustivel) // in fuel-code order
        m_linhas.push_back({Tipo::Resumo, -1, NomeCombustivel(m_nomes, codigo), codigo, c.quantidade, CortaCentavos(c.valor)});
    m_linhas.push_back({Tipo::TotalGeral, -1, {}, {}, m_quantidade, m_valor});
}

void CorpoConsumoGeral::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, Formato().Peso(700).Limite(200).Centro(200));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, 10.58, Formato().Limite(195).Centro(195));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 2.91, 14.81, Formato().Limite(195).Centro(195));
    s.ImprimeItem(QStringLiteral("CONSUMO GERAL DE COMBUSTÍVEL E LUBRIFICANTE DE  %1  A  %2")
                      .arg(DataCurta(vgInicio), DataCurta(vgFim)),
                  2.91, 19.04, Formato().Limite(215).Centro(215));
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 7.4, 18.25, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), 26, 18.25, Formato().Limite(16), QStringLiteral("99/99/9999"));
    NumeroDaPagina(s, pagina, 186.86, 193.56, 18.25);
    Regua(s, 7.4, 22.88, 192.59, 22.88);
    s.ImprimeItem(QStringLiteral("Secretaria"), 7.4, 24, Formato().Limite(21));
    s.ImprimeItem(QStringLiteral("Combustível/Lubrificante"), 24, 24, Formato().Limite(60));
    s.ImprimeItem(QStringLiteral("Quant. Consumida"), 149.68, 24, Formato().Limite(29));
    s.ImprimeItem(QStringLiteral("Valor Total"), 192, 24, Formato().Limite(23).Direita());
    Regua(s, 7.4, 28, 192.59, 28);
    Rodape(s, {280, 7.4, 192.59, 281, 192, 100, 7.4, 40});
    vgPosLin = AjustaAlturaTexto(kInicio);
}

bool CorpoConsumoGeral::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    const Passo& l = m_linhas[size_t(vgProxima)];
    switch (l.tipo) {
    case Tipo::Secretaria:
        // A block begins above the limit and is not split; one that would run into the footer
        // goes to the next page whole.
        return vgPosLin <= kFim - AjustaAlturaTexto(3.43) + kEps && vgPosLin + l.altura <= kFimBloco + kEps;
    case Tipo::Combustivel:
        return Cabe(3.43, kFimBloco); // always, but in a block taller than a page
    case Tipo::TotalSecretaria:
        return Cabe(4, kFimBloco);
    case Tipo::InicioResumo:
        return vgPosLin - l.altura <= kFim - AjustaAlturaTexto(3.96) + kEps;
    case Tipo::Resumo:
        return vgPosLin <= kFim - AjustaAlturaTexto(3.96) + kEps;
    case Tipo::TotalGeral:
        // The general total stays above the limit like the summary rows.
        return vgPosLin + AjustaAlturaTexto(1) <= kFim - AjustaAlturaTexto(3.96) + kEps;
    }
    return true;
}

void CorpoConsumoGeral::PoeCabecalhoSecretaria(output::SaidaRelatorio& s, const Passo& l) {
    const DadosSecretaria& sec = m_secretarias[size_t(l.secretaria)];
    s.ImprimeItem(sec.codigo + QStringLiteral(" - ") + sec.descricao, 7.4, vgPosLin, Formato().Limite(73));
    vgPosLin += AjustaAlturaTexto(3.43);
}

void CorpoConsumoGeral::PoeValores(output::SaidaRelatorio& s, double y, const Decimal& quantidade, const Decimal& valor) {
    PoeFiguras(s, y, {{quantidade, 172, Formato(), 19, kQuant}, {valor, 192, Formato(), 31, kValor}});
}

double CorpoConsumoGeral::Linha(output::SaidaRelatorio& s, int i) {
    const Passo& l = m_linhas[size_t(i)];
    // A block taller than a page goes on under its secretariat's heading again.
    if (vgPrimeiraDaPagina && (l.tipo == Tipo::Combustivel || l.tipo == Tipo::TotalSecretaria))
        PoeCabecalhoSecretaria(s, l);
    double lacuna = 0;
    switch (l.tipo) {
    case Tipo::Secretaria:
        PoeCabecalhoSecretaria(s, l);
        break;
    case Tipo::Combustivel:
        s.ImprimeItem(l.texto, 24, vgPosLin, Formato().Limite(kInicioQuant - 24 - 1));
        PoeValores(s, vgPosLin, l.quantidade, l.valor);
        lacuna = AvancaLinha(3.43, 1);
        break;
    case Tipo::TotalSecretaria:
        s.ImprimeItem(QStringLiteral("Total da Secretaria >>>"), 100, vgPosLin, Formato().Limite(43));
        PoeValores(s, vgPosLin, l.quantidade, l.valor);
        vgPosLin += AjustaAlturaTexto(4);
        Regua(s, 7.4, vgPosLin, 192.59, vgPosLin);
        lacuna = AvancaLinha(0, 1);
        break;
    case Tipo::InicioResumo:
        if (!vgPrimeiraDaPagina)
            vgPosLin -= l.altura;
        vgPosLin += AjustaAlturaTexto(1);
        break;
    case Tipo::Resumo:
        s.ImprimeItem(QStringLiteral("TOTAL  ") + l.texto, 10, vgPosLin, Formato().Limite(kInicioQuant - 10 - 1));
        PoeValores(s, vgPosLin, l.quantidade, l.valor);
        vgPosLin += AjustaAlturaTexto(3.5);
        break;
    case Tipo::TotalGeral:
        vgPosLin += AjustaAlturaTexto(1);
        s.ImprimeItem(QStringLiteral("Total Geral         >>>"), 100, vgPosLin, Formato().Limite(43));
        PoeValores(s, vgPosLin, l.quantidade, l.valor);
        vgPosLin += AjustaAlturaTexto(3.96);
        break;
    }
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return lacuna;
}

} // namespace zov::reports
