#include "reports/consumption/CorpoConsumoVeiculo.h"

#include "core/bancos/NomeOrgao.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/DinheiroImpresso.h"
#include "reports/comum/TextoDoCampo.h"
#include "reports/consumption/ArredondamentoConsumo.h"
#include "reports/consumption/FiguraImpressa.h"

#include <algorithm>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFim = 250; // mm: the body ends here
const QString kQuant = QStringLiteral("999.999,999");
const QString kValor = QStringLiteral("999.999.999,99");
constexpr double kXQuant = 164, kLimiteQuant = 25;   // quantity column: right edge, width (mm)
constexpr double kXValor = 198.88, kLimiteValor = 28; // value column

} // namespace

namespace {

// The statements of a run, by place in its first stage: the vehicles, the look-ups, then the first
// vehicle's groups, fines and discounts (InstrucoesDoDono), which a later stage holds for every
// vehicle.
enum Instrucao { kVeiculos, kCombustiveis, kPecas, kServicos, kSecretarias, kDoDono };

} // namespace

int CorpoConsumoVeiculo::AbreConsulta() {
    EncerraLeitura();
    m_linhas.clear();
    m_veiculos.clear();
    m_multas.clear();
    m_descontos.clear();
    m_totalQuantidade = m_totalValor = Decimal();
    vgProxima = 0;
    const bool um = !vgVeiculo.isEmpty();
    vgQueryAtual = ComFiltro(ConsultaBase(), um ? QStringLiteral("Codigo_v = ?") : QString(), QStringLiteral("Codigo_v"));
    // Every statement of the run is read in one read transaction on a thread of its own: first the
    // vehicles, the look-ups and the first vehicle's fines, discounts and groups (its pages can be
    // laid out at once), then every vehicle's groups, fines and discounts of the period. The
    // transaction ends with that reading (a fraction of a second), never waits on the pages;
    // another station's commit waits for its end at most.
    // One vehicle: its rows are the run's. Every vehicle: the first one's first, bound to the code
    // the vehicles' statement read first.
    const Grupos::De primeiro = um ? Grupos::DoVeiculo : Grupos::DoPrimeiro;
    std::vector<Instrucao> primeira{
        {vgQueryAtual, um ? engine::Parametros{vgVeiculo} : engine::Parametros{}, {}},
        {QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"), {}, {}},
        {QStringLiteral("SELECT Codigo_p, Descricao FROM Pecas"), {}, {}},
        {QStringLiteral("SELECT [Codigo servico], Descricao FROM Tipo_servico"), {}, {}},
        {QStringLiteral("SELECT [Codigo secretaria], Descricao FROM Secretaria"), {}, {}}};
    for (Instrucao& i : InstrucoesDoDono(primeiro))
        primeira.push_back(std::move(i));
    Etapas etapas{std::move(primeira)};
    if (!um)
        etapas.push_back(InstrucoesDoDono(Grupos::DeTodos));
    LeEmEtapas(std::move(etapas));
    auto rs = Lido(0, kVeiculos);
    for (; !rs->Eof(); rs->MoveNext())
        m_veiculos.push_back({TextoDoCampo(*rs, "Codigo_v"), TextoDoCampo(*rs, "Descricao_v"), TextoDoCampo(*rs, "Placa"),
                              TextoDoCampo(*rs, "Conservacao"), TextoDoCampo(*rs, "Tipo_carro"), TextoDoCampo(*rs, "Codigo secretaria")});
    if (m_veiculos.empty()) {
        EncerraLeitura();
        return 0;
    }
    m_combustiveis = Mapa(*Lido(0, kCombustiveis));
    m_pecas = Mapa(*Lido(0, kPecas));
    m_servicos = Mapa(*Lido(0, kServicos));
    const QHash<QString, QString> secretarias = Mapa(*Lido(0, kSecretarias));
    for (auto& v : m_veiculos)
        v.secretaria = secretarias.value(v.secretaria);
    MontaVeiculo(0, LeDoDono(0, kDoDono));
    if (um) {
        EncerraLeitura();
        return Fecha();
    }
    // The first vehicle's pages end where the second vehicle begins (a new page), without waiting.
    if (m_veiculos.size() > 1)
        m_linhas.push_back({Tipo::Veiculo, 1});
    return int(m_linhas.size());
}

void CorpoConsumoVeiculo::ProssegueLeitura(int /*etapa: the one later stage*/) {
    const Grupos grupos = LeDoDono(1, 0);
    for (int v = 1, n = int(m_veiculos.size()); v < n; ++v)
        MontaVeiculo(v, grupos, /*comInicio: the second's opens the run's lines already*/ v > 1);
    Fecha();
}

int CorpoConsumoVeiculo::Fecha() {
    m_linhas.push_back({Tipo::TotalGeral, int(m_veiculos.size()) - 1, false, {}, m_totalQuantidade, m_totalValor, {}});
    return int(m_linhas.size());
}

const std::vector<CorpoConsumoVeiculo::Passo>& CorpoConsumoVeiculo::Passos() {
    LeTudo();
    return m_linhas;
}

Decimal CorpoConsumoVeiculo::TotalQuantidade() {
    LeTudo();
    return m_totalQuantidade;
}

Decimal CorpoConsumoVeiculo::TotalValor() {
    LeTudo();
    return m_totalValor;
}

std::vector<FonteGrupos> CorpoConsumoVeiculo::FontesGrupos(Grupos::De de) const {
    const QString soUm = de == Grupos::DeTodos ? QString() : QStringLiteral(" AND Veiculo = ?");
    engine::Parametros periodo{vgInicio, vgFim};
    if (de == Grupos::DoVeiculo)
        periodo << vgVeiculo;
    const auto bloco = [&](const char* tabela, const char* data, const char* codigo, const char* quantidade) {
        const QString onde = QStringLiteral("[%1] >= ? AND [%1] <= ?").arg(QString::fromUtf8(data)) + soUm;
        return FonteGrupos{QString::fromUtf8(tabela), onde, periodo, QStringLiteral("Veiculo"), QString::fromUtf8(codigo),
                           QString::fromUtf8(quantidade), QStringLiteral("Total")};
    };
    return {bloco("[Item abastece]", "Data abastece", "Codigo_c", "Qtd_posta"),
            bloco("[Item reposicao]", "Data reposicao", "Codigo_p", "Qtd_peca"),
            bloco("[Item servico]", "Data servico", "[Codigo servico]", "")};
}

std::vector<CorpoConsumoVeiculo::Instrucao> CorpoConsumoVeiculo::InstrucoesDoDono(Grupos::De de) const {
    std::vector<Instrucao> instrucoes;
    // The first vehicle's code is bound after the statement's own values, from the vehicles read
    // first in the same stage.
    const QString doPrimeiro = de == Grupos::DoPrimeiro ? QStringLiteral("Codigo_v") : QString();
    for (const FonteGrupos& f : FontesGrupos(de))
        instrucoes.push_back({SqlDosGrupos(f, SomaGrupo::Exata), f.valores, doPrimeiro});
    const auto doDono = [&](const char* coluna, engine::Parametros& p) {
        if (de == Grupos::DeTodos)
            return QString();
        if (de == Grupos::DoVeiculo)
            p << vgVeiculo;
        return QStringLiteral(" AND %1 = ?").arg(QString::fromUtf8(coluna));
    };
    engine::Parametros multas{vgInicio, vgFim};
    const QString multasDoDono = doDono("Codigo_v", multas);
    instrucoes.push_back({QStringLiteral("SELECT Codigo_v, Vencimento_multa, Data_cadastro, Valor_multa FROM Multas WHERE "
                                         "Multa_paga = 'SIM' AND Data_cadastro >= ? AND Data_cadastro <= ?%1 "
                                         "ORDER BY Codigo_v, Data_cadastro")
                              .arg(multasDoDono),
                          multas, doPrimeiro});
    engine::Parametros descontos{vgInicio, vgFim};
    const QString descontosDoDono = doDono("Veiculo", descontos);
    instrucoes.push_back({QStringLiteral("SELECT Veiculo, Desconto_valor FROM Reposicao WHERE [Data reposicao] >= ? AND "
                                         "[Data reposicao] <= ? AND Desconto_valor > 0%1")
                              .arg(descontosDoDono),
                          descontos, doPrimeiro});
    return instrucoes;
}

CorpoConsumoVeiculo::Grupos CorpoConsumoVeiculo::LeDoDono(int etapa, int primeira) {
    const auto fontes = FontesGrupos(Grupos::DeTodos);
    const auto bloco = [&](int k, const QHash<QString, QString>& descricoes) {
        return AgrupaLidos(*Lido(etapa, primeira + k), {}, fontes[size_t(k)], SomaGrupo::Exata, descricoes);
    };
    Grupos grupos{bloco(0, m_combustiveis), bloco(1, m_pecas), bloco(2, m_servicos)};
    // A later stage reads the first vehicle's fines and discounts again, with every other's: the
    // stage's rows replace the first stage's, whose vehicle has its lines already.
    m_multas.clear();
    m_descontos.clear();
    auto multas = Lido(etapa, primeira + int(fontes.size()));
    for (; !multas->Eof(); multas->MoveNext()) {
        const QString texto = QStringLiteral("DT VENCIMENTO:  %1    DT PAGAMENTO:  %2")
                                  .arg(DataCurta(multas->Fields(1).Value().toDate()),
                                       DataCurta(multas->Fields(2).Value().toDate()));
        m_multas[TextoDoCampo(*multas, "Codigo_v")].push_back({texto, ValorDecimal(multas->Fields(3).Value())});
    }
    auto descontos = Lido(etapa, primeira + int(fontes.size()) + 1);
    for (; !descontos->Eof(); descontos->MoveNext())
        m_descontos[TextoDoCampo(*descontos, "Veiculo")] += ValorDecimal(descontos->Fields(1).Value());
    return grupos;
}

void CorpoConsumoVeiculo::MontaVeiculo(int i, const Grupos& blocos, bool comInicio) {
    const GruposPorDono& combustiveis = blocos.combustiveis;
    const GruposPorDono& pecas = blocos.pecas;
    const GruposPorDono& servicos = blocos.servicos;
    const QString codigo = m_veiculos[size_t(i)].codigo;
    if (comInicio)
        m_linhas.push_back({Tipo::Veiculo, i});
    const auto grupos = [&](Tipo tipo, const std::vector<GrupoConsumo>& g) {
        for (size_t k = 0; k < g.size(); ++k)
            m_linhas.push_back({tipo, i, k == 0, g[k].descricao, g[k].quantidade, g[k].valor, {}});
    };
    // Fuel and lubricants, with the vehicle's paid fines when it has fill-ups in the period.
    if (auto c = combustiveis.constFind(codigo); c != combustiveis.cend()) {
        grupos(Tipo::GrupoCombustivel, *c);
        Decimal qtd, valor;
        for (const GrupoConsumo& g : *c) {
            qtd += g.quantidade;
            valor += g.valor;
        }
        const auto& multas = m_multas.value(codigo);
        for (size_t k = 0; k < multas.size(); ++k) {
            m_linhas.push_back({Tipo::Multa, i, k == 0, multas[k].first, {}, multas[k].second, {}});
            valor += multas[k].second;
        }
        m_linhas.push_back({Tipo::TotalCombustivel, i, false, {}, qtd, valor, {}});
        m_totalQuantidade += qtd;
        m_totalValor += valor;
    }
    if (auto p = pecas.constFind(codigo); p != pecas.cend()) {
        grupos(Tipo::GrupoPeca, *p);
        Decimal qtd, valor;
        for (const GrupoConsumo& g : *p) {
            qtd += g.quantidade;
            valor += g.valor;
        }
        m_linhas.push_back({Tipo::TotalPecas, i, false, {}, qtd, valor, {}});
        // The net value is the printed total less the printed discount, and the grand total takes
        // off the discount as printed: a total or a discount with a third or fourth decimal would
        // otherwise make the net a cent off what the page adds up to.
        const Decimal desconto = m_descontos.value(codigo);
        const Decimal descontoImpresso = DinheiroImpresso(desconto);
        m_linhas.push_back({Tipo::Desconto, i, false, {}, {}, desconto, DinheiroImpresso(valor) - descontoImpresso});
        // Parts units are not litres: the grand quantity counts fuel and lubricants only.
        m_totalValor += valor - descontoImpresso;
    }
    if (auto s = servicos.constFind(codigo); s != servicos.cend()) {
        grupos(Tipo::GrupoServico, *s);
        Decimal valor;
        for (const GrupoConsumo& g : *s)
            valor += g.valor;
        m_linhas.push_back({Tipo::TotalServicos, i, false, {}, {}, valor, {}});
        m_totalValor += valor;
    }
}

void CorpoConsumoVeiculo::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    const size_t linha = std::min(size_t(std::max(vgProxima, 0)), m_linhas.size() - 1);
    const DadosVeiculo& v = m_veiculos[size_t(m_linhas[linha].veiculo)];
    const Formato centro = Formato().Limite(192).Centro(191.79);
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, 10.58, centro);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 2.91, 14.81, centro);
    s.ImprimeItem(QStringLiteral("RELATÓRIO DE CONSUMO GERAL POR VEÍCULO NO PERÍODO DE  %1  A  %2")
                      .arg(DataCurta(vgInicio), DataCurta(vgFim)),
                  2.91, 19.04, Formato().Limite(215).Centro(215));
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 7.4, 19.04, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), 24, 19.04, Formato().Limite(16), QStringLiteral("99/99/9999"));
    NumeroDaPagina(s, pagina, 189, 197, 19.04);
    QString veiculo = QStringLiteral("VEÍCULO:   %1 - %2     PLACA:  %3     CONSERVAÇÃO:  %4")
                          .arg(v.codigo, v.descricao, v.placa, v.conservacao);
    if (vgComTipo)
        veiculo += QStringLiteral("     TIPO: ") + v.tipoCarro.mid(2);
    s.ImprimeItem(veiculo, 7.4, 23, Formato().Limite(200 - 7.4).Peso(700)); // to the rules' end, on the page
    Regua(s, 7.4, 27, 200, 27);
    Regua(s, 7.4, 250, 200, 250);
    s.ImprimeItem(QStringLiteral("Carvelo - ") + output::CampoEntidade(QStringLiteral("Exercicio")).toString(), 7.4, 251,
                  Formato().Peso(700).Limite(50));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Escritorio")), 200, 251, Formato().Peso(700).Limite(100).Direita());
    // The secretariat's name ends 1 mm before the quantity column's head.
    s.ImprimeItem(v.secretaria, 7.4, 28.5, Formato().Peso(700).Limite(144.28 - 7.4 - 1));
    s.ImprimeItem(QStringLiteral("Quant. Consumida"), 144.28, 28.5, Formato().Limite(29));
    s.ImprimeItem(QStringLiteral("Valor Total"), 196.66, 28.5, Formato().Limite(21).Direita());
    Regua(s, 7.4, 33, 200, 33);
    vgPosLin = AjustaAlturaTexto(34);
}

bool CorpoConsumoVeiculo::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    const Passo& l = m_linhas[size_t(vgProxima)];
    const auto cabe = [this](double altura, double limite) { return Cabe(altura, limite); };
    switch (l.tipo) {
    case Tipo::Veiculo:
        return false; // every vehicle begins a new page
    case Tipo::GrupoCombustivel:
        return cabe(3.7, kFim - 10.05) && (!l.primeira || vgPosLin + 8.99 <= kFim);
    case Tipo::Multa:
        return cabe(3.7, kFim - 10.05) && (!l.primeira || cabe(2 + 4.5 + 3.7, kFim));
    case Tipo::GrupoPeca:
        return cabe(3.7, kFim - 9.77) && (!l.primeira || vgPosLin + 9.27 <= kFim);
    case Tipo::GrupoServico:
        return cabe(3.7, kFim - 16.93) && (!l.primeira || vgPosLin + 8.99 <= kFim);
    case Tipo::TotalCombustivel:
        return cabe(2 + 3.5, kFim);
    case Tipo::TotalPecas:
        return cabe(5, kFim);
    case Tipo::Desconto:
        return cabe(l.valor > Decimal() ? 4 + 5 : 5, kFim);
    case Tipo::TotalServicos:
        return cabe(1.05 + 3.7, kFim);
    case Tipo::TotalGeral:
        return cabe(3 + 3.7, kFim);
    }
    return true;
}

double CorpoConsumoVeiculo::Linha(output::SaidaRelatorio& s, int i) {
    Poe(s, m_linhas[size_t(i)]);
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return 0;
}

void CorpoConsumoVeiculo::Poe(output::SaidaRelatorio& s, const Passo& l) {
    // A block heading opens a block and is repeated when a page begins inside the block.
    const bool cabecalho = l.primeira || vgPrimeiraDaPagina;
    // Figures through PoeFiguras: a year's litres or money wider than its column print whole.
    const auto valor = [&](const Decimal& v, double y) {
        PoeFiguras(s, y, {{v, kXValor, Formato(), kLimiteValor, kValor}});
    };
    const auto quantidadeEValor = [&](double y) {
        PoeFiguras(s, y, {{l.quantidade, kXQuant, Formato(), kLimiteQuant, kQuant},
                          {l.valor, kXValor, Formato(), kLimiteValor, kValor}});
    };
    const auto grupo = [&](double limiteTexto, bool comQuantidade) {
        s.ImprimeItem(l.texto, 13.75, vgPosLin, Formato().Limite(limiteTexto));
        if (comQuantidade)
            quantidadeEValor(vgPosLin);
        else
            valor(l.valor, vgPosLin);
        vgPosLin += AjustaAlturaTexto(3.7);
    };
    switch (l.tipo) {
    case Tipo::Veiculo:
        break;
    case Tipo::GrupoCombustivel:
        if (cabecalho)
            TituloBloco(s, 2.11, QStringLiteral("Combustível/Lubrificantes/Multas"), 7.4, 53, 5.29);
        // The fuel's name ends 1 mm before the quantity column starts.
        grupo(kXQuant - kLimiteQuant - 13.75 - 1, true);
        break;
    case Tipo::Multa:
        if (cabecalho)
            TituloBloco(s, 2, QStringLiteral("Multas Pagas"), 7.4, 53, 4.5);
        s.ImprimeItem(l.texto, 13.75, vgPosLin, Formato().Limite(100));
        valor(l.valor, vgPosLin);
        vgPosLin += AjustaAlturaTexto(3.7);
        break;
    case Tipo::TotalCombustivel:
        vgPosLin += AjustaAlturaTexto(2);
        s.ImprimeItem(QStringLiteral("Total Combustível/Lubrificantes/Multas >>>"), 20, vgPosLin, Formato().Limite(80));
        quantidadeEValor(vgPosLin);
        vgPosLin += AjustaAlturaTexto(3.5);
        break;
    case Tipo::GrupoPeca:
        if (cabecalho)
            TituloBloco(s, 1.05, QStringLiteral("Reposição de Peças"), 7.4, 53, 5.57);
        grupo(84, true);
        break;
    case Tipo::TotalPecas:
        Regua(s, 144, vgPosLin, 164, vgPosLin);
        Regua(s, 180.88, vgPosLin, 199.45, vgPosLin);
        s.ImprimeItem(QStringLiteral("Total Reposição de Peças >>>"), 20, vgPosLin + 1.48, Formato().Limite(71));
        quantidadeEValor(vgPosLin + 1.48);
        vgPosLin += AjustaAlturaTexto(5);
        break;
    case Tipo::Desconto:
        if (l.valor > Decimal()) {
            s.ImprimeItem(QStringLiteral("Desconto >>>"), 160, vgPosLin, Formato().Limite(84));
            valor(l.valor, vgPosLin);
            vgPosLin += AjustaAlturaTexto(4);
            s.ImprimeItem(QStringLiteral("Líquido >>>"), 160, vgPosLin, Formato().Limite(84));
            valor(l.valor2, vgPosLin);
        }
        vgPosLin += AjustaAlturaTexto(5);
        break;
    case Tipo::GrupoServico:
        if (cabecalho)
            TituloBloco(s, 1.05, QStringLiteral("Serviços"), 7.4, 53, 5.29);
        grupo(101, false);
        break;
    case Tipo::TotalServicos:
        vgPosLin += AjustaAlturaTexto(1.05);
        Regua(s, 180.88, vgPosLin, 199.45, vgPosLin);
        s.ImprimeItem(QStringLiteral("Total Serviços >>>"), 20, vgPosLin + 1.58, Formato().Limite(71));
        valor(l.valor, vgPosLin + 1.58);
        vgPosLin += AjustaAlturaTexto(3.7);
        break;
    case Tipo::TotalGeral:
        Regua(s, 7.4, vgPosLin + 2, 200, vgPosLin + 2);
        vgPosLin += AjustaAlturaTexto(3);
        s.ImprimeItem(QStringLiteral("Total Geral >>>"), 120, vgPosLin, Formato().Limite(28));
        quantidadeEValor(vgPosLin);
        vgPosLin += AjustaAlturaTexto(3.7);
        break;
    }
}

} // namespace zov::reports
