#include "reports/consumption/CorpoConsumoSecretaria.h"

#include "core/bancos/NomeOrgao.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/DinheiroImpresso.h"
#include "reports/consumption/ArredondamentoConsumo.h"
#include "reports/consumption/FiguraImpressa.h"

#include <algorithm>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFim = 250; // mm: the body ends here
const QString kQuant = QStringLiteral("999.999,999");
const QString kValor = QStringLiteral("999.999.999,99");

// The car type of a fill-up item: its vehicle's as the registry holds it now; the item's own copy
// only when the vehicle is no longer registered.
const QString kTipoCarro = QStringLiteral("IIf(v.Codigo_v Is Null, i.Tipo_carro, v.Tipo_carro)");

} // namespace

namespace {

// The statements of a run, by place in its first stage; the groups' statements (each block's groups
// and their items summed again) follow.
enum Lugar { kSecretarias, kCombustiveis, kPecas, kServicos, kMultas, kDescontos, kGrupos };

} // namespace

std::vector<FonteGrupos> CorpoConsumoSecretaria::FontesGrupos(bool doPrimeiro) const {
    engine::Parametros p{vgInicio, vgFim};
    QString onde = QStringLiteral("i.[Data abastece] >= ? AND i.[Data abastece] <= ?");
    if (!vgSecretaria.isEmpty()) {
        onde += QStringLiteral(" AND i.[Codigo secretaria] = ?");
        p << vgSecretaria;
    }
    if (vgOpcao == Opcao::SoLubrificante)
        onde += QStringLiteral(" AND LEFT(i.[Tipo combustivel],1) = '2'");
    else if (vgOpcao == Opcao::SoCombustivel)
        onde += QStringLiteral(" AND LEFT(i.[Tipo combustivel],1) = '1'");
    if (!vgTipoCarro.isEmpty()) {
        // "Só Combustível" matches the whole car type, the other options its first character.
        if (vgOpcao == Opcao::SoCombustivel) {
            onde += QStringLiteral(" AND %1 = ?").arg(kTipoCarro);
            p << vgTipoCarro;
        } else {
            onde += QStringLiteral(" AND LEFT(%1,1) = ?").arg(kTipoCarro);
            p << vgTipoCarro.left(1);
        }
    }
    // The first secretariat's groups: its code is bound last, as the first stage reads it.
    // (Only a first stage's statements name it: an empty text given to arg() is a Qt warning.)
    const auto doDono = [doPrimeiro](const QString& campo) {
        return doPrimeiro ? QStringLiteral(" AND %1 = ?").arg(campo) : QString();
    };
    const QString soUma = vgSecretaria.isEmpty() ? QString() : QStringLiteral(" AND [Codigo secretaria] = ?");
    engine::Parametros periodo{vgInicio, vgFim};
    if (!vgSecretaria.isEmpty())
        periodo << vgSecretaria;
    const QString secretaria = QStringLiteral("[Codigo secretaria]");
    return {{vgTipoCarro.isEmpty() ? QStringLiteral("[Item abastece] AS i")
                                   : QStringLiteral("[Item abastece] AS i LEFT JOIN Veiculo AS v ON v.Codigo_v = i.Veiculo"),
             onde + doDono(QStringLiteral("i.[Codigo secretaria]")), p, QStringLiteral("i.[Codigo secretaria]"),
             QStringLiteral("i.Codigo_c"), QStringLiteral("i.Qtd_posta"), QStringLiteral("i.Total")},
            {QStringLiteral("[Item reposicao]"),
             QStringLiteral("[Data reposicao] >= ? AND [Data reposicao] <= ?") + soUma + doDono(secretaria), periodo,
             secretaria, QStringLiteral("Codigo_p"), QStringLiteral("Qtd_peca"), QStringLiteral("Total")},
            {QStringLiteral("[Item servico]"),
             QStringLiteral("[Data servico] >= ? AND [Data servico] <= ?") + soUma + doDono(secretaria), periodo,
             secretaria, QStringLiteral("[Codigo servico]"), QString(), QStringLiteral("Total")}};
}

namespace {

// How each block's groups add: fuel with the cent rule, parts and services rounded.
constexpr SomaGrupo kSomas[3] = {SomaGrupo::Combustivel, SomaGrupo::Arredondada, SomaGrupo::Arredondada};

} // namespace

void CorpoConsumoSecretaria::AcrescentaGrupos(std::vector<Instrucao>& etapa, bool doPrimeiro) const {
    const auto fontes = FontesGrupos(doPrimeiro);
    for (size_t k = 0; k < fontes.size(); ++k)
        for (Instrucao& i : InstrucoesDosGrupos(fontes[k], kSomas[k], int(etapa.size()),
                                                doPrimeiro ? QStringLiteral("Codigo secretaria") : QString()))
            etapa.push_back(std::move(i));
}

CorpoConsumoSecretaria::Grupos CorpoConsumoSecretaria::LeGrupos(int etapa, int primeira) {
    // Each block: its groups' statement, then its groups' items summed again.
    const auto bloco = [&](int k, const QHash<QString, QString>& descricoes) {
        auto grupos = Lido(etapa, primeira + 2 * k);
        auto refeitos = Lido(etapa, primeira + 2 * k + 1);
        return AgrupaDaEtapa(*grupos, refeitos.get(), kSomas[k], descricoes);
    };
    return {bloco(0, m_descCombustiveis), bloco(1, m_descPecas), bloco(2, m_descServicos)};
}

CorpoConsumoSecretaria::Instrucao CorpoConsumoSecretaria::InstrucaoMultas() const {
    return {QStringLiteral("SELECT [Codigo secretaria], Vencimento_multa, Data_cadastro, Valor_multa FROM Multas "
                           "WHERE Multa_paga = 'SIM' AND Data_cadastro >= ? AND Data_cadastro <= ? "
                           "ORDER BY [Codigo secretaria], Data_cadastro"),
            {vgInicio, vgFim}, {}};
}

void CorpoConsumoSecretaria::LeMultas(engine::Recordset& rs) {
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString texto = QStringLiteral("DT VENCIMENTO:  %1    DT PAGAMENTO:  %2")
                                  .arg(DataCurta(rs.Fields(1).Value().toDate()), DataCurta(rs.Fields(2).Value().toDate()));
        m_multas[rs.Fields(0).Value().toString()].push_back({texto, ValorDecimal(rs.Fields(3).Value())});
    }
}

CorpoConsumoSecretaria::Instrucao CorpoConsumoSecretaria::InstrucaoDescontos() const {
    // A parts posting's discount counts for its vehicle's secretariat as the registry holds it now.
    return {QStringLiteral("SELECT IIf(v.Codigo_v Is Null, r.[Codigo secretaria], v.[Codigo secretaria]) AS Dono, "
                           "r.Desconto_valor FROM Reposicao AS r LEFT JOIN Veiculo AS v ON v.Codigo_v = r.Veiculo "
                           "WHERE r.[Data reposicao] >= ? AND r.[Data reposicao] <= ? AND r.Desconto_valor > 0"),
            {vgInicio, vgFim}, {}};
}

// A secretariat's discounts add as the statement adds money, each addition rounded.
void CorpoConsumoSecretaria::LeDescontos(engine::Recordset& rs) {
    for (; !rs.Eof(); rs.MoveNext()) {
        Decimal& soma = m_descontos[rs.Fields(0).Value().toString()];
        soma = SomaArredondada(soma, ValorDecimal(rs.Fields(1).Value()));
    }
}

int CorpoConsumoSecretaria::AbreConsulta() {
    EncerraLeitura();
    m_linhas.clear();
    m_secretarias.clear();
    m_multas.clear();
    m_descontos.clear();
    m_quantidade = m_valor = m_valorComMultas = Decimal();
    vgProxima = 0;
    const bool uma = !vgSecretaria.isEmpty();
    // Every statement of the run in one read transaction on a thread of its own: first the
    // secretariats, look-ups, fines, discounts and the first secretariat's groups (its pages can be
    // laid out at once), then every secretariat's groups of the period.
    std::vector<Instrucao> primeira{InstrucaoSecretarias(vgSecretaria),
                                    {QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"), {}, {}},
                                    {QStringLiteral("SELECT Codigo_p, Descricao FROM Pecas"), {}, {}},
                                    {QStringLiteral("SELECT [Codigo servico], Descricao FROM Tipo_servico"), {}, {}},
                                    InstrucaoMultas(),
                                    InstrucaoDescontos()};
    AcrescentaGrupos(primeira, !uma);
    Etapas etapas{std::move(primeira)};
    if (!uma) {
        std::vector<Instrucao> todas;
        AcrescentaGrupos(todas, false);
        etapas.push_back(std::move(todas));
    }
    LeEmEtapas(std::move(etapas));
    m_secretarias = SecretariasLidas(*Lido(0, kSecretarias));
    if (m_secretarias.empty()) {
        EncerraLeitura();
        return 0;
    }
    m_descCombustiveis = Mapa(*Lido(0, kCombustiveis));
    m_descPecas = Mapa(*Lido(0, kPecas));
    m_descServicos = Mapa(*Lido(0, kServicos));
    LeMultas(*Lido(0, kMultas));
    LeDescontos(*Lido(0, kDescontos));
    MontaSecretaria(0, LeGrupos(0, kGrupos));
    if (m_secretarias.size() == 1) {
        EncerraLeitura();
        Fecha();
    } else {
        // The first secretariat's pages end where the second begins (a new page), without waiting.
        m_linhas.push_back({Tipo::Secretaria, 1});
    }
    return int(m_linhas.size());
}

void CorpoConsumoSecretaria::ProssegueLeitura(int /*etapa: the one later stage*/) {
    const Grupos grupos = LeGrupos(1, 0);
    for (int i = 1; i < int(m_secretarias.size()); ++i)
        MontaSecretaria(i, grupos, /*comInicio: the second's opens the run's lines already*/ i > 1);
    Fecha();
}

void CorpoConsumoSecretaria::Fecha() {
    m_linhas.push_back({Tipo::TotalGeral, int(m_secretarias.size()) - 1, false, {}, m_quantidade, m_valor, m_valorComMultas});
}

void CorpoConsumoSecretaria::MontaSecretaria(int i, const Grupos& blocos, bool comInicio) {
    const GruposPorDono& combustiveis = blocos.combustiveis;
    const GruposPorDono& pecas = blocos.pecas;
    const GruposPorDono& servicos = blocos.servicos;
    const QString codigo = m_secretarias[size_t(i)].codigo;
    if (comInicio)
        m_linhas.push_back({Tipo::Secretaria, i});
    const auto grupos = [&](Tipo tipo, const std::vector<GrupoConsumo>& g) {
        for (size_t k = 0; k < g.size(); ++k)
            m_linhas.push_back({tipo, i, k == 0, g[k].descricao, g[k].quantidade, g[k].valor, {}});
    };
    // Each group feeds its block's total and the grand totals, rounded to three decimals after each
    // addition where the statement rounds; the fines and the services' block total add plainly.
    if (auto c = combustiveis.constFind(codigo); c != combustiveis.cend()) {
        grupos(Tipo::GrupoCombustivel, *c);
        Decimal qtd, valor;
        for (const GrupoConsumo& g : *c) {
            qtd += g.quantidade;
            valor = SomaArredondada(valor, g.valor);
            m_valorComMultas = SomaArredondada(m_valorComMultas, g.valor);
            m_quantidade += g.quantidade;
            m_valor = SomaArredondada(m_valor, g.valor);
        }
        const auto& multas = m_multas.value(codigo);
        for (size_t k = 0; k < multas.size(); ++k) {
            m_linhas.push_back({Tipo::Multa, i, k == 0, multas[k].first, {}, multas[k].second, {}});
            valor += multas[k].second;
            m_valorComMultas += multas[k].second;
        }
        m_linhas.push_back({Tipo::TotalCombustivel, i, false, {}, qtd, valor, {}});
    }
    if (auto p = pecas.constFind(codigo); p != pecas.cend()) {
        grupos(Tipo::GrupoPeca, *p);
        Decimal qtd, valor;
        for (const GrupoConsumo& g : *p) {
            qtd += g.quantidade;
            valor = SomaArredondada(valor, g.valor);
            m_valorComMultas = SomaArredondada(m_valorComMultas, g.valor);
            // Parts units are not litres: the grand quantity counts fuel and lubricants only.
            m_valor = SomaArredondada(m_valor, g.valor);
        }
        m_linhas.push_back({Tipo::TotalPecas, i, false, {}, qtd, valor, {}});
        // The net value is the printed total less the printed discount, and the grand totals take
        // off the discount as printed: a total or a discount with a third or fourth decimal would
        // otherwise make the net a cent off what the page adds up to.
        const Decimal desconto = DinheiroImpresso(m_descontos.value(codigo));
        if (desconto > Decimal()) {
            m_linhas.push_back({Tipo::Desconto, i, false, {}, {}, desconto, DinheiroImpresso(valor) - desconto});
            m_valor -= desconto;
            m_valorComMultas -= desconto;
        }
    }
    if (auto s = servicos.constFind(codigo); s != servicos.cend()) {
        grupos(Tipo::GrupoServico, *s);
        Decimal valor;
        for (const GrupoConsumo& g : *s) {
            valor += g.valor;
            m_valorComMultas += g.valor;
            m_valor = SomaArredondada(m_valor, g.valor);
        }
        m_linhas.push_back({Tipo::TotalServicos, i, false, {}, {}, valor, {}});
    }
}

void CorpoConsumoSecretaria::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    const size_t linha = std::min(size_t(std::max(vgProxima, 0)), m_linhas.size() - 1);
    const DadosSecretaria& sec = m_secretarias[size_t(m_linhas[linha].secretaria)];
    const Formato centro = Formato().Limite(201.05).Centro(201.05);
    s.ImprimeItem(QStringLiteral("VORTAN"), 8.46, 6.34, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 8.46, 10.58, centro);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 8.46, 14.81, centro);
    s.ImprimeItem(vgTipoCarro.isEmpty() ? QStringLiteral("CONSUMO GERAL POR SECRETARIA DE TODOS OS CARROS")
                                        : QStringLiteral("CONSUMO GERAL POR SECRETARIA DE CARROS  ") + vgTipoCarro.mid(2),
                  8.46, 19.04, centro);
    s.ImprimeItem(QStringLiteral("PERÍODO DE  %1  A  %2").arg(DataCurta(vgInicio), DataCurta(vgFim)), 8.46, 23.28, centro);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 8.46, 23.28, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), 26, 23.28, Formato().Limite(16), QStringLiteral("99/99/9999"));
    NumeroDaPagina(s, pagina, 186.86, 193.56, 23.28);
    Regua(s, 8.46, 27.5, 201.05, 27.5);
    s.ImprimeItem(QStringLiteral("SECRETARIA:  %1 - %2").arg(sec.codigo, sec.descricao), 8.46, 28.57,
                  Formato().Limite(201.05 - 8.46)); // to the rules' end: a description at its widest is longer
    Regua(s, 8.46, 33, 201.05, 33);
    s.ImprimeItem(QStringLiteral("Descrição"), 8.46, 34.92, Formato().Limite(21));
    s.ImprimeItem(QStringLiteral("Quant. Consumida"), 115.34, 34.92, Formato().Limite(29));
    s.ImprimeItem(QStringLiteral("Valor Total"), 199.71, 34.92, Formato().Limite(23).Direita());
    Regua(s, 8.46, 39.68, 201.05, 39.68);
    Regua(s, 8.46, 251, 201.05, 251);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Escritorio")), 201.05, 252, Formato().Peso(700).Limite(100).Direita());
    s.ImprimeItem(QStringLiteral("Carvelo - ") + output::CampoEntidade(QStringLiteral("Exercicio")).toString(), 8.46, 252,
                  Formato().Peso(700).Limite(40));
    vgPosLin = AjustaAlturaTexto(40.21);
}

bool CorpoConsumoSecretaria::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    const Passo& l = m_linhas[size_t(vgProxima)];
    switch (l.tipo) {
    case Tipo::Secretaria:
        return false; // every secretariat begins a new page
    case Tipo::GrupoCombustivel:
        return Cabe(3.7, kFim) && (!l.primeira || vgPosLin + 7.93 <= kFim);
    case Tipo::Multa:
        return Cabe(l.primeira ? 2 + 4.5 + 3.7 : 3.7, kFim);
    case Tipo::TotalCombustivel:
        return Cabe(0.52 + 3.7, kFim);
    case Tipo::GrupoPeca:
        return Cabe(3.7, kFim) && (!l.primeira || vgPosLin + 7.67 <= 230);
    case Tipo::TotalPecas:
        return Cabe(4, kFim);
    case Tipo::Desconto:
        return Cabe(4 + 3.7, kFim);
    case Tipo::GrupoServico:
        return Cabe(3.72, kFim) && (!l.primeira || vgPosLin + 8.73 <= kFim);
    case Tipo::TotalServicos:
        return Cabe(3.7, kFim);
    case Tipo::TotalGeral:
        return Cabe(vgSecretaria.isEmpty() ? 5 + 4.87 + 3.7 : 4.87 + 3.7, kFim);
    }
    return true;
}

double CorpoConsumoSecretaria::Linha(output::SaidaRelatorio& s, int i) {
    Poe(s, m_linhas[size_t(i)]);
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return 0;
}

void CorpoConsumoSecretaria::Poe(output::SaidaRelatorio& s, const Passo& l) {
    // A block heading opens a block and is repeated when a page begins inside the block.
    const bool cabecalho = l.primeira || vgPrimeiraDaPagina;
    // Figures through PoeFiguras: a year's litres or money wider than its column print whole.
    const auto valor = [&](const Decimal& v, double y, double limite = 30) {
        PoeFiguras(s, y, {{v, 199.84, Formato(), limite, kValor}});
    };
    const auto quantidadeEValor = [&](const Decimal& v, double y) {
        PoeFiguras(s, y, {{l.quantidade, 135.87, Formato(), 20, kQuant}, {v, 199.84, Formato(), 30, kValor}});
    };
    const double y = vgPosLin;
    switch (l.tipo) {
    case Tipo::Secretaria:
        break;
    case Tipo::GrupoCombustivel:
        if (cabecalho)
            TituloBloco(s, 1.05, QStringLiteral("Combustível/Lubrificantes/Multas"), 8.46, 80, 4.23);
        s.ImprimeItem(l.texto, 14.81, vgPosLin, Formato().Limite(97));
        PoeFiguras(s, vgPosLin, {{l.quantidade, 135.93, Formato(), 19, kQuant}, {l.valor, 199.78, Formato(), 31, kValor}});
        vgPosLin += AjustaAlturaTexto(3.7);
        break;
    case Tipo::Multa:
        if (cabecalho)
            TituloBloco(s, 2, QStringLiteral("Multas Pagas"), 7.4, 53, 4.5);
        s.ImprimeItem(l.texto, 13.75, vgPosLin, Formato().Limite(100));
        PoeFiguras(s, vgPosLin, {{l.valor, 198.88, Formato(), 28, kValor}});
        vgPosLin += AjustaAlturaTexto(3.7);
        break;
    case Tipo::TotalCombustivel: {
        vgPosLin += AjustaAlturaTexto(0.52);
        const double t = vgPosLin;
        s.ImprimeItem(QStringLiteral("Total Combustível/Lubrificantes/Multas >>>"), 21.16, t + 1.05, Formato().Limite(100));
        Regua(s, 118.51, t + 0.05, 136.5, t + 0.05);
        Regua(s, 174.07, t, 200.79, t);
        quantidadeEValor(l.valor, t + 1.05);
        vgPosLin += AjustaAlturaTexto(3.7);
        break;
    }
    case Tipo::GrupoPeca:
        if (cabecalho)
            TituloBloco(s, 1.32, QStringLiteral("Reposição de Peças"), 8.73, 44, 3.96);
        s.ImprimeItem(l.texto, 14.81, vgPosLin, Formato().Limite(86));
        quantidadeEValor(l.valor, vgPosLin);
        vgPosLin += AjustaAlturaTexto(3.7);
        break;
    case Tipo::TotalPecas:
        s.ImprimeItem(QStringLiteral("Total Reposição de Peças >>>"), 21.16, y + 0.68, Formato().Limite(51));
        Regua(s, 118.51, y, 136.5, y);
        Regua(s, 174.07, y, 200.79, y);
        quantidadeEValor(l.valor, y + 0.68);
        vgPosLin += AjustaAlturaTexto(4);
        break;
    case Tipo::Desconto:
        s.ImprimeItem(QStringLiteral("Desconto >>>"), 160, y, Formato().Limite(84));
        valor(l.valor, y, 28);
        vgPosLin += AjustaAlturaTexto(4);
        s.ImprimeItem(QStringLiteral("Líquido >>>"), 160, vgPosLin, Formato().Limite(84));
        valor(l.valor2, vgPosLin, 28);
        break;
    case Tipo::GrupoServico:
        if (cabecalho)
            TituloBloco(s, 1.32, QStringLiteral("Serviços"), 8.73, 44, 5);
        s.ImprimeItem(l.texto, 14.81, vgPosLin + 0.01, Formato().Limite(89));
        valor(l.valor, vgPosLin);
        vgPosLin += AjustaAlturaTexto(3.7);
        break;
    case Tipo::TotalServicos:
        s.ImprimeItem(QStringLiteral("Total Serviços >>>"), 22.22, y + 1.58, Formato().Limite(51));
        valor(l.valor, y + 1.05);
        Regua(s, 174.07, y, 200.79, y);
        vgPosLin += AjustaAlturaTexto(3.7);
        break;
    case Tipo::TotalGeral:
        // Without a chosen secretariat the total without fines comes first, the one with fines
        // under it.
        if (vgSecretaria.isEmpty()) {
            s.ImprimeItem(QStringLiteral("Total Geral >>>"), 109.24, vgPosLin + 4.87, Formato().Limite(32).Direita());
            quantidadeEValor(l.valor, vgPosLin + 4.87);
            vgPosLin += AjustaAlturaTexto(5);
        }
        Regua(s, 8.46, vgPosLin + 3.87, 201.05, vgPosLin + 3.87);
        s.ImprimeItem(QStringLiteral("Total Geral 1 >>>"), 109.24, vgPosLin + 4.87, Formato().Limite(32).Direita());
        quantidadeEValor(l.valor2, vgPosLin + 4.87);
        vgPosLin += AjustaAlturaTexto(4.87 + 3.7);
        break;
    }
}

} // namespace zov::reports
