#include "reports/fuel/CorpoAbastecimentoSecretaria.h"

#include "core/base/Periodo.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/EstadoSaida.h"
#include "output/FontesRelatorio.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/TextoDoCampo.h"
#include "reports/consumption/ArredondamentoConsumo.h"
#include "reports/consumption/FiguraImpressa.h"
#include "reports/consumption/GruposConsumo.h"
#include "reports/fuel/CabecalhoContratos.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <tuple>
#include <utility>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFim = 238;   // mm: the page-break line of the items
constexpr double kEps = 1e-9;
const Formato kNarrow = Formato().Fonte(QStringLiteral("Arial Narrow"));
// mm: the secretariat's name in graphic print is centred in 194.7 mm from 2.91 mm (a centring takes
// whole mm: 195), a column that ends past the page (196.98 mm): a name at its widest is cut to what,
// centred there, ends on the page.
constexpr double kNomeSecretaria = 2 * (196.98 - 2.91) - 195;

// The report's order: by day, then by number.
const QString kOrdem = QStringLiteral("[Data abastece], [Numero abastece]");

// The kinds of fill-up item the report counts: fuels and flex fuels, never lubricants.
const QString kTipos = QStringLiteral("(LEFT([Tipo combustivel],1) = '1' OR LEFT([Tipo combustivel],1) = '3')");

// One mask per column, items and totals alike, so that a column reads as one kind of figure: litres
// to the thousandth and money to the cent, both grouped.
const QString kMascaraQuantidade = QStringLiteral("9.999.999,999");
const QString kMascaraValor = QStringLiteral("999.999.999,99");

// The character page of text mode. The page's positions were drawn for proportional fonts: on the
// character grid its columns would run into each other, the heading's rule and the secretariat's
// name, and the closing rule and the totals, would share a row. In text mode the report therefore
// places every item by row and column: each column as wide as its longest value, each line on its
// own row, the item in the middle of its row and column so that rounding never moves it to the
// neighbouring one.
struct GradeTexto {
    double linha;     // mm per row
    double caractere; // mm per column ("Courier New" 8, measured as the character page measures it)
    double Y(int row) const { return (row + 0.5) * linha; }
    double X(int coluna) const { return (coluna + 0.5) * caractere; }
    // No width limit on the grid: each text is cut to its column's characters before it is placed
    // (a text file measures widths in its own font, so a limit in mm would cut a character more).
    static QString Corta(const QString& texto, int n) { return texto.left(n); }
    // A text whose end must stay whole (a vehicle's plate after its description): the beginning is
    // shortened first, so that what is cut is never the part that tells two rows apart.
    static QString CortaInicio(const QString& inicio, const QString& fim, int n) {
        return fim.size() >= n ? Corta(fim, n) : Corta(inicio, n - int(fim.size())) + fim;
    }
};

// A vehicle as the items name it: its description, then its plate.
QString Veiculo(const QString& descricao, const QString& placa, int largura = -1) {
    if (descricao.isEmpty() && placa.isEmpty())
        return {}; // a vehicle no longer registered
    const QString fim = QStringLiteral(" - ") + placa;
    return largura < 0 ? descricao + fim : GradeTexto::CortaInicio(descricao, fim, largura);
}

bool EmTexto(const output::CorpoRelatorio::Modo& m) {
    return (m.tipoImpressao == 1 || m.exporta == output::Exporta::Texto) && m.exporta != output::Exporta::Html;
}

GradeTexto Grade(const output::CorpoRelatorio::Modo& m) {
    static const double caractere = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        return QFontMetricsF(output::FonteTexto(), &img).horizontalAdvance(QStringLiteral("X")) * 15.0 /
               output::kTwipsPorMm;
    }();
    return {output::CorpoRelatorio::LinhaTextoMm(m), caractere};
}

// Columns of the item lines in text mode: first column and width in characters (right-aligned
// figures: their last column). An A4 line of the character page holds 112 characters. The vehicle
// keeps 37, room for a description and its plate; the fuel keeps 14 (its 25 mm of the graphic
// page), the litres 9 (up to 9.999,999) and the value 10 (an item's value up to 999.999,99).
struct ColunaTexto {
    int coluna, largura;
};
constexpr ColunaTexto kTxData{4, 10}, kTxNumero{15, 9}, kTxControle{25, 14}, kTxVeiculo{40, 37},
    kTxCombustivel{78, 14}, kTxTotais{91, 10}, kTxQuantidade{101, 9}, kTxValor{112, 10};
// The first row of the items, under the heading, the secretariat, the column titles and the rule.
constexpr int kTxPrimeiraLinha = 9;
// The rows of the closing block on the character page: its rule, then the totals.
constexpr int kLinhasFechamentoTexto = 2;

// A text or a figure ending in column fim: placed from the column its first character takes, so
// that it ends there whatever font the output measures widths in.
void ADireita(output::SaidaRelatorio& s, const GradeTexto& g, const QString& texto, int fim, double y) {
    s.ImprimeItem(texto, g.X(fim - int(texto.size()) + 1), y, Formato());
}
// A figure is never cut: one longer than its column reaches into the gap before it rather than
// print a wrong number.
void ADireita(output::SaidaRelatorio& s, const GradeTexto& g, const QVariant& valor, const QString& mascara,
              ColunaTexto c, double y) {
    ADireita(s, g, output::FormataPorMascara(valor, mascara).trimmed(), c.coluna, y);
}

} // namespace

namespace {

// The statements of a run, by place in its first stage: the look-ups, then the first month's items
// and their control numbers. A later stage holds the rest of the period's items and numbers.
enum Lugar { kVeiculos, kCombustiveis, kSecretaria, kContrato, kItens, kAutorizacoes };

} // namespace

int CorpoAbastecimentoSecretaria::AbreConsulta() {
    EncerraLeitura();
    m_linhas.clear();
    m_quantidade = m_valor = Decimal();
    m_nomeSecretaria.clear();
    m_contratado.clear();
    m_veiculos.clear();
    m_combustiveis.clear();
    vgProxima = 0;
    QString condicao = QStringLiteral("[Codigo secretaria] = ?");
    engine::Parametros valores{vgSecretaria};
    if (!vgCombustivel.isEmpty()) {
        condicao += QStringLiteral(" AND Codigo_c = ?");
        valores << vgCombustivel;
    }
    condicao += QStringLiteral(" AND ") + kTipos;
    if (!vgContrato.isEmpty()) {
        condicao += QStringLiteral(" AND NUMERO_CONTRATO = ?");
        valores << vgContrato;
    }
    // Only the columns a line prints.
    const QString colunas = QStringLiteral("SELECT [Data abastece], [Numero abastece], Veiculo, Codigo_c, Qtd_posta, Total "
                                           "FROM [Item abastece]");
    const QString periodo = QStringLiteral("[Data abastece] >= ? AND [Data abastece] <= ?");
    vgQueryAtual = ComFiltro(colunas, periodo + QStringLiteral(" AND ") + condicao, kOrdem);
    if (!core::PeriodoValido(vgInicio, vgFim))
        return 0;

    // Every statement of the run in one read transaction on a thread of its own: the look-ups and
    // the first month's items (the first pages), then the rest of the period's items. The report's
    // order begins with the day, so the parts follow one another.
    const std::vector<PartePeriodo> partes = PartesDoPeriodo(vgInicio, vgFim);
    const auto parte = [&](size_t k) {
        engine::Parametros dias, diasDosItens;
        const QString itens = CondicaoDaParte(QStringLiteral("[Data abastece]"), partes, k, vgFim, dias);
        const QString itensUnidos = CondicaoDaParte(QStringLiteral("i.[Data abastece]"), partes, k, vgFim, diasDosItens);
        return std::vector<Instrucao>{
            {ComFiltro(colunas, itens + QStringLiteral(" AND ") + condicao, kOrdem), dias + valores, {}},
            {QStringLiteral("SELECT a.[Numero abastece], a.[Data abastece], a.Veiculo, a.Autorizacao FROM [Item abastece] "
                            "AS i INNER JOIN Abastecimento AS a ON (a.[Data abastece] = i.[Data abastece] AND "
                            "a.[Numero abastece] = i.[Numero abastece] AND a.Veiculo = i.Veiculo) WHERE ") +
                 itensUnidos + QStringLiteral(" AND i.[Codigo secretaria] = ?"),
             diasDosItens + engine::Parametros{vgSecretaria},
             {}}};
    };
    Etapas etapas{{{QStringLiteral("SELECT Codigo_v, Descricao_v, Placa FROM Veiculo"), {}, {}},
                   {QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel"), {}, {}},
                   {QStringLiteral("SELECT Descricao FROM Secretaria WHERE [Codigo secretaria] = ?"), {vgSecretaria}, {}},
                   {QStringLiteral("SELECT Contratado FROM CONTRATO WHERE NUMERO_CONTRATO = ?"), {vgContrato}, {}}}};
    for (Instrucao& i : parte(0))
        etapas.front().push_back(std::move(i));
    for (size_t k = 1; k < partes.size(); ++k)
        etapas.push_back(parte(k));
    LeEmEtapas(std::move(etapas));
    // The look-ups of every item: its vehicle and its fuel.
    for (auto v = Lido(0, kVeiculos); !v->Eof(); v->MoveNext())
        m_veiculos.insert(TextoDoCampo(*v, "Codigo_v"), {TextoDoCampo(*v, "Descricao_v"), TextoDoCampo(*v, "Placa")});
    m_combustiveis = Mapa(*Lido(0, kCombustiveis));
    if (auto sec = Lido(0, kSecretaria); !sec->Eof())
        m_nomeSecretaria = TextoDoCampo(*sec, "Descricao");
    if (auto c = Lido(0, kContrato); !vgContrato.isEmpty() && !c->Eof())
        m_contratado = TextoDoCampo(*c, "Contratado");
    MontaItens(0, kItens);
    // A first month without items waits for the next.
    return m_linhas.empty() ? LeAte(0) : int(m_linhas.size());
}

void CorpoAbastecimentoSecretaria::ProssegueLeitura(int etapa) {
    MontaItens(etapa, 0);
}

const std::vector<CorpoAbastecimentoSecretaria::Passo>& CorpoAbastecimentoSecretaria::Passos() {
    LeTudo();
    return m_linhas;
}

Decimal CorpoAbastecimentoSecretaria::TotalQuantidade() {
    LeTudo();
    return m_quantidade;
}

Decimal CorpoAbastecimentoSecretaria::TotalValor() {
    LeTudo();
    return m_valor;
}

Decimal CorpoAbastecimentoSecretaria::TotalQuantidade() const {
    Q_ASSERT(TudoLido());
    return m_quantidade;
}

Decimal CorpoAbastecimentoSecretaria::TotalValor() const {
    Q_ASSERT(TudoLido());
    return m_valor;
}

void CorpoAbastecimentoSecretaria::MontaItens(int etapa, int primeira) {
    auto rs = Lido(etapa, primeira);
    auto ab = Lido(etapa, primeira + 1);
    // The items' control/block, from their fill-ups (a posting number repeats every year, so the
    // number goes with the date and the vehicle, the fill-up's key).
    using Chave = std::pair<std::pair<QString, QString>, qint64>;
    QHash<Chave, QString> autorizacoes;
    for (; !ab->Eof(); ab->MoveNext())
        autorizacoes.insert({{ab->Fields(0).Value().toString(), ab->Fields(2).Value().toString()},
                             ab->Fields(1).Value().toDate().toJulianDay()},
                            ab->Fields(3).Value().toString());
    // The statement's columns by position: its select list (see AbreConsulta).
    m_linhas.reserve(m_linhas.size() + size_t(std::max(0, rs->RecordCount())) + 1);
    for (; !rs->Eof(); rs->MoveNext()) {
        Passo l;
        l.data = rs->Fields(0).Value().toDate();
        l.numero = rs->Fields(1).Value().toString();
        const QString veiculo = rs->Fields(2).Value().toString();
        l.autorizacao = autorizacoes.value({{l.numero, veiculo}, l.data.toJulianDay()});
        std::tie(l.veiculo, l.placa) = m_veiculos.value(veiculo);
        l.combustivel = m_combustiveis.value(rs->Fields(3).Value().toString());
        l.quantidade = ValorDecimal(rs->Fields(4).Value());
        l.valor = ValorDecimal(rs->Fields(5).Value());
        m_quantidade += l.quantidade;
        m_valor = SomaArredondada(m_valor, l.valor);
        m_linhas.push_back(std::move(l));
    }
    // After the last part the closing block; a period without items has none either.
    if (etapa + 1 == EtapasDaLeitura()) {
        if (!m_linhas.empty())
            m_linhas.push_back({Tipo::Fechamento});
        EncerraLeitura();
    }
}

void CorpoAbastecimentoSecretaria::CabecalhoTexto(output::SaidaRelatorio& s, int pagina) {
    const GradeTexto g = Grade(vgModo);
    ModeloCabecalhoContratos m;
    m.largura = m.centro = 194.7;
    m.yMarca = g.Y(1);
    m.yOrgao = g.Y(2);
    m.yNome = g.Y(3);
    m.yTitulo = m.yEmissao = g.Y(4);
    m.xEmissao = g.X(4);
    m.xData = g.X(15);
    m.limiteData = 194.7; // the date whole: it has its ten characters of room
    m.yRegua = g.Y(5);
    m.x1Regua = g.X(4);
    m.x2Regua = g.X(kTxValor.coluna + 1);
    CabecalhoContratos(s, m,
                       QStringLiteral("ABASTECIMENTO POR SECRETARIA DE  %1  A  %2").arg(DataCurta(vgInicio), DataCurta(vgFim)),
                       vgDataEmissao.date(), pagina);
    // The footer's text one row under its rule, so that neither covers the other.
    Rodape(s, {280, g.X(4), g.X(kTxValor.coluna + 1), 281 + g.linha, 193, 100, g.X(4), 40});
    s.ImprimeItem(m_nomeSecretaria, 2.91, g.Y(6), Formato().Limite(194.7).Centro(194.7));
    const double y = g.Y(7);
    const auto titulo = [&](const char* texto, ColunaTexto c) {
        s.ImprimeItem(GradeTexto::Corta(QString::fromUtf8(texto), c.largura), g.X(c.coluna), y, Formato());
    };
    titulo("Data", kTxData);
    titulo("Número", kTxNumero);
    titulo("Controle/Bloco", kTxControle);
    titulo("Veículo", kTxVeiculo);
    titulo("Combustível", kTxCombustivel);
    ADireita(s, g, QStringLiteral("QTD Posta"), kTxQuantidade.coluna, y);
    ADireita(s, g, QStringLiteral("Valor R$"), kTxValor.coluna, y);
    Regua(s, g.X(4), g.Y(8), g.X(kTxValor.coluna + 1), g.Y(8));
    vgPosLin = kTxPrimeiraLinha * g.linha;
    m_lacuna = 0;
}

void CorpoAbastecimentoSecretaria::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    if (EmTexto(vgModo)) {
        CabecalhoTexto(s, pagina);
        return;
    }
    ModeloCabecalhoContratos m;
    m.largura = m.centro = 194.7;
    m.xEmissao = 8.46;
    m.xData = 26;
    m.x1Regua = 8.46;
    m.x2Regua = 193.91;
    CabecalhoContratos(s, m,
                       QStringLiteral("ABASTECIMENTO POR SECRETARIA DE  %1  A  %2").arg(DataCurta(vgInicio), DataCurta(vgFim)),
                       vgDataEmissao.date(), pagina);
    Rodape(s, {280, 8.46, 193.91, 281, 193, 100, 8.46, 40});
    s.ImprimeItem(m_nomeSecretaria, 2.91, 24, Formato().Peso(700).Limite(kNomeSecretaria).Centro(194.7));
    s.ImprimeItem(QStringLiteral("Data"), 8.46, 28, Formato(kNarrow).Limite(12));
    s.ImprimeItem(QStringLiteral("Número"), 23.28, 28, Formato(kNarrow).Limite(13));
    s.ImprimeItem(QStringLiteral("Controle/Bloco"), 35.97, 28, Formato(kNarrow).Limite(21));
    s.ImprimeItem(QStringLiteral("Veículo"), 53.96, 28, Formato(kNarrow).Limite(16));
    s.ImprimeItem(QStringLiteral("Combustível"), 134.39, 28, Formato(kNarrow).Limite(18));
    s.ImprimeItem(QStringLiteral("QTD Posta"), 172.96, 28, Formato(kNarrow).Limite(19).Direita());
    s.ImprimeItem(QStringLiteral("Valor R$"), 193.53, 28, Formato(kNarrow).Limite(15).Direita());
    Regua(s, 8.46, 32, 193.65, 32);
    vgPosLin = AjustaAlturaTexto(33);
    m_lacuna = 0;
}

bool CorpoAbastecimentoSecretaria::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    if (m_linhas[size_t(vgProxima)].tipo == Tipo::Item)
        return vgPosLin <= kFim - AjustaAlturaTexto(3.96) + kEps;
    // The closing block (totals and signatures) does not begin below the limit: it goes whole to a
    // page of its own. On the character page it is counted in the rows the items are counted in: its
    // rule and its totals take two rows, which must end at the limit as an item's row must.
    const double bloco = EmTexto(vgModo) ? kLinhasFechamentoTexto * Grade(vgModo).linha : 10;
    return vgPosLin - m_lacuna + bloco <= kFim + kEps;
}

void CorpoAbastecimentoSecretaria::PoeItemTexto(output::SaidaRelatorio& s, const Passo& l) {
    const GradeTexto g = Grade(vgModo);
    const double y = vgPosLin + g.linha / 2;
    const auto texto = [&](const QVariant& valor, ColunaTexto c, const QString& mascara = {}) {
        const QVariant v = valor.typeId() == QMetaType::QString ? QVariant(GradeTexto::Corta(valor.toString(), c.largura)) : valor;
        s.ImprimeItem(v, g.X(c.coluna), y, Formato(), mascara);
    };
    texto(l.data, kTxData, kMascaraData);
    texto(l.numero, kTxNumero);
    texto(l.autorizacao, kTxControle);
    texto(Veiculo(l.veiculo.toUpper(), l.placa.toUpper(), kTxVeiculo.largura), kTxVeiculo);
    texto(l.combustivel, kTxCombustivel);
    ADireita(s, g, QVariant::fromValue(l.quantidade), kMascaraQuantidade, kTxQuantidade, y);
    ADireita(s, g, QVariant::fromValue(l.valor), kMascaraValor, kTxValor, y);
}

void CorpoAbastecimentoSecretaria::PoeItem(output::SaidaRelatorio& s, const Passo& l) {
    if (EmTexto(vgModo)) {
        PoeItemTexto(s, l);
        return;
    }
    s.ImprimeItem(l.data, 8.46, vgPosLin, Formato(kNarrow).Limite(18), kMascaraData);
    s.ImprimeItem(l.numero, 23.28, vgPosLin, Formato(kNarrow).Limite(17));
    s.ImprimeItem(l.autorizacao, 35.97, vgPosLin, Formato(kNarrow).Limite(19));
    s.ImprimeItem(Veiculo(l.veiculo, l.placa), 52.91, vgPosLin, Formato(kNarrow).Limite(79), QStringLiteral("@!"));
    // An item's litres and value fit their masks (a fill-up never reaches 100,000 litres).
    s.ImprimeItem(QVariant::fromValue(l.quantidade), 172.55, vgPosLin, Formato(kNarrow).Limite(17).Direita(),
                  kMascaraQuantidade);
    s.ImprimeItem(QVariant::fromValue(l.valor), 194.01, vgPosLin, Formato(kNarrow).Limite(21).Direita(), kMascaraValor);
    s.ImprimeItem(l.combustivel, 134.39, vgPosLin, Formato(kNarrow).Limite(25));
}

void CorpoAbastecimentoSecretaria::PoeAssinaturas(output::SaidaRelatorio& s) {
    struct Rotulo {
        const char* texto;
        double y, limite;
    };
    const Rotulo rotulos[] = {{"ASS:", 250, 13}, {"NOME:", 258, 13}, {"PORTARIA:", 266, 32}};
    s.ImprimeItem(QStringLiteral("TESOUREIRO OU RESPONSÁVEL PELO CONTROLE INTERNO"), 6.34, 240, Formato().Limite(89));
    for (const Rotulo& r : rotulos) {
        s.ImprimeItem(QString::fromUtf8(r.texto), 6.34, r.y, Formato().Limite(r.limite));
        // The left "PORTARIA:" line runs a little further than the other two.
        Regua(s, 24.33, r.y + 2, r.y == 266 ? 95.76 : 95.23, r.y + 2);
    }
    // The accountant's and the municipal manager's half, which the municipality "041" leaves out; a
    // unit that stores no municipality code leaves it out as well.
    const QVariant municipio = output::CampoEntidade(QStringLiteral("Codigo_municipio"));
    if (municipio.isNull() || municipio.toString() == QStringLiteral("041"))
        return;
    s.ImprimeItem(QStringLiteral("CONTADOR:"), 103.7, 240, Formato().Limite(19));
    for (const Rotulo& r : rotulos) {
        s.ImprimeItem(QString::fromUtf8(r.texto), 103.7, r.y, Formato().Limite(r.limite));
        Regua(s, r.y == 266 ? 121.16 : 121.69, r.y + 2, 192.59, r.y + 2);
    }
    // In text mode the manager's signature line goes one row up, so that his title does not cover it.
    const double ySinal = EmTexto(vgModo) ? 275 - Grade(vgModo).linha : 275;
    Regua(s, 103.7, ySinal, 192.59, ySinal);
    s.ImprimeItem(QStringLiteral("GESTOR MUNICIPAL"), 103.7, 276, Formato().Limite(34));
}

// The closing rule on a row of its own and the totals on the next one.
void CorpoAbastecimentoSecretaria::PoeFechamentoTexto(output::SaidaRelatorio& s) {
    const GradeTexto g = Grade(vgModo);
    Regua(s, g.X(4), vgPosLin + g.linha / 2, g.X(kTxValor.coluna + 1), vgPosLin + g.linha / 2);
    const double y = vgPosLin + g.linha * (kLinhasFechamentoTexto - 0.5);
    ADireita(s, g, QStringLiteral("Totais >>>"), kTxTotais.coluna, y);
    ADireita(s, g, QVariant::fromValue(m_quantidade), kMascaraQuantidade, kTxQuantidade, y);
    ADireita(s, g, QVariant::fromValue(m_valor), kMascaraValor, kTxValor, y);
    if (!vgContrato.isEmpty()) {
        const int largura = kTxTotais.coluna - kTxTotais.largura - 4 - 1; // up to "Totais >>>"
        s.ImprimeItem(GradeTexto::Corta(QStringLiteral("CONTRATO:   %1  -  %2").arg(vgContrato, m_contratado), largura),
                      g.X(4), y, Formato());
    }
    PoeAssinaturas(s);
    vgPosLin += kLinhasFechamentoTexto * g.linha;
}

void CorpoAbastecimentoSecretaria::PoeFechamento(output::SaidaRelatorio& s) {
    if (!vgPrimeiraDaPagina)
        vgPosLin -= m_lacuna;
    if (EmTexto(vgModo)) {
        PoeFechamentoTexto(s);
        return;
    }
    vgPosLin += AjustaAlturaTexto(0.79);
    const double y = vgPosLin;
    Regua(s, 8.46, y, 193.65, y);
    s.ImprimeItem(QStringLiteral("Totais >>>"), 154.5, y + 0.52, Formato(kNarrow).Limite(18).Direita());
    PoeFiguras(s, y + 0.52,
               {{m_quantidade, 172.5, kNarrow, 17, kMascaraQuantidade}, {m_valor, 194.01, kNarrow, 21, kMascaraValor}});
    if (!vgContrato.isEmpty())
        s.ImprimeItem(QStringLiteral("CONTRATO:   %1  -  %2").arg(vgContrato, m_contratado), 8.46, y + 0.52,
                      Formato().Limite(150));
    PoeAssinaturas(s);
    vgPosLin += AjustaAlturaTexto(4.49);
}

double CorpoAbastecimentoSecretaria::Linha(output::SaidaRelatorio& s, int i) {
    const Passo& l = m_linhas[size_t(i)];
    double lacuna = 0;
    if (l.tipo == Tipo::Item) {
        PoeItem(s, l);
        lacuna = m_lacuna = AvancaLinha(3.96, 1);
    } else {
        PoeFechamento(s);
    }
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return lacuna;
}

} // namespace zov::reports
