#include "reports/vehicles/CorpoPecasSecretaria.h"

#include "core/bancos/NomeOrgao.h"
#include "core/base/Periodo.h"
#include "engine/Field.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/TextoDoCampo.h"
#include "reports/consumption/FiguraImpressa.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kPrimeira = 29;       // mm: the first line of every page
constexpr double kLinha = 3.43;        // mm: one line
constexpr double kQuebra = 250 - 7.67; // mm: no line begins below this
constexpr double kCorpo = 250;         // mm: the closing block's last line ends above this
const QString kData = QStringLiteral("99/99/9999");
const QString kQuantidade = QStringLiteral("999.999,99");
const QString kValor = QStringLiteral("999.999.999,99");

QVariant Numero(const QVariant& v) {
    return v.isNull() ? QVariant() : QVariant::fromValue(ValorDecimal(v));
}

// An invoice's key: its posting number and its day (a null date has a day of its own).
using ChaveNota = std::pair<QString, qint64>;
ChaveNota Chave(const QString& numero, const QDate& data) {
    return {numero, data.toJulianDay()};
}

} // namespace

// The lines of one run and their sums, read when the run opens.
struct CorpoPecasSecretaria::Leitura {
    std::vector<Passo> linhas; // the replaced parts
    Decimal quantidade, valor, descontos;
    bool completa = false; // every part of the period read: the closing block follows the lines
    QHash<QString, QString> veiculos, pecas; // what a line shows of its vehicle and its part, by code
};

namespace {

// The columns a line prints, and the report's order.
const QString kColunas =
    QStringLiteral("SELECT [Data reposicao], Veiculo, Codigo_p, [Numero reposicao], Qtd_peca, Total FROM [Item reposicao]");
const QString kOrdem = QStringLiteral("[Data reposicao], Veiculo");

// The statements of a run, by place in its first stage: the look-ups, then the first part's
// invoices, lines and discounts; a later stage holds a later part's three.
enum Lugar { kVeiculos, kPecas, kParte0 };
enum LugarParte { kNotas, kLinhas, kDescontos };

int Coluna(engine::Recordset& rs, const QString& nome) {
    for (int k = 0; k < rs.Fields().Count(); ++k)
        if (rs.Fields(k).Name.compare(nome, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

QVariant Valor(engine::Recordset& rs, int coluna) {
    return coluna >= 0 ? rs.Fields(coluna).Value() : QVariant();
}

// The invoice number of each posting of a part's days, by number and day. Two invoices under one
// number and day: the one stored last is the line's.
QHash<ChaveNota, QString> Notas(engine::Recordset& n) {
    QHash<ChaveNota, std::pair<qint64, QString>> porChave;
    const auto rowids = n.Rowids();
    for (int k = 0; !n.Eof(); n.MoveNext(), ++k) {
        const qint64 rowid = rowids ? (*rowids)[size_t(k)] : k;
        const ChaveNota chave = Chave(TextoDoCampo(n, "Numero reposicao"), n.Fields(1).Value().toDate());
        const auto achada = porChave.constFind(chave);
        if (achada == porChave.cend() || achada->first < rowid)
            porChave.insert(chave, {rowid, TextoDoCampo(n, "Nota_fiscal")});
    }
    QHash<ChaveNota, QString> notas;
    for (auto i = porChave.cbegin(); i != porChave.cend(); ++i)
        notas.insert(i.key(), i->second);
    return notas;
}

} // namespace

CorpoPecasSecretaria::CorpoPecasSecretaria() = default;
CorpoPecasSecretaria::~CorpoPecasSecretaria() = default;

int CorpoPecasSecretaria::AbreConsulta() {
    EncerraLeitura();
    m_leitura.reset();
    vgProxima = 0;
    engine::Parametros valores;
    const QString condicao = CondicaoReposicao(QString(), valores);
    // The user's filter narrows the period's lines; the user's order follows the report's own.
    vgQueryAtual = ComFiltro(kColunas, condicao, kOrdem);
    if (!core::PeriodoValido(vgInicio, vgFim))
        return 0;
    // Every statement of the run in one read transaction on a thread of its own (another station's
    // commit waits for the reading's end, never for the pages): the look-ups and the first month's
    // lines (the first pages), then the rest of the period's. The report's order begins with the
    // day, so the parts follow one another, and an invoice (its number and day) is in one part.
    // A part's statements are bounded by its own days alone (CondicaoDaParte), the secretariat's
    // condition after them.
    const std::vector<PartePeriodo> partes = PartesDoPeriodo(vgInicio, vgFim);
    const auto parte = [&](size_t k) {
        engine::Parametros dias;
        const QString daParte = CondicaoDaParte(QStringLiteral("[Data reposicao]"), partes, k, vgFim, dias);
        engine::Parametros comSecretaria = dias;
        const QString secretaria = daParte + CondicaoSecretaria(QString(), comSecretaria);
        return std::vector<Instrucao>{
            {QStringLiteral("SELECT [Numero reposicao], [Data reposicao], Nota_fiscal FROM Reposicao WHERE ") + daParte, dias,
             {}},
            {ComFiltro(kColunas, secretaria, kOrdem), comSecretaria, {}},
            {QStringLiteral("SELECT [Numero reposicao], [Data reposicao], Desconto_valor FROM Reposicao WHERE ") + secretaria,
             comSecretaria, {}}};
    };
    Etapas etapas{{{QStringLiteral("SELECT Codigo_v, Placa, Descricao_v FROM Veiculo"), {}, {}},
                   {QStringLiteral("SELECT Codigo_p, Descricao FROM Pecas"), {}, {}}}};
    for (Instrucao& i : parte(0))
        etapas.front().push_back(std::move(i));
    AcrescentaNomeSecretaria(etapas.front());
    for (size_t k = 1; k < partes.size(); ++k)
        etapas.push_back(parte(k));
    LeEmEtapas(std::move(etapas));
    LeNomeSecretaria();
    m_leitura = std::make_unique<Leitura>();
    // The registries: a line shows its vehicle and its part.
    for (auto v = Lido(0, kVeiculos); !v->Eof(); v->MoveNext())
        m_leitura->veiculos.insert(TextoDoCampo(*v, "Codigo_v"),
                                   TextoDoCampo(*v, "Placa") + QStringLiteral("  ") + TextoDoCampo(*v, "Descricao_v"));
    for (auto p = Lido(0, kPecas); !p->Eof(); p->MoveNext())
        m_leitura->pecas.insert(TextoDoCampo(*p, "Codigo_p"), TextoDoCampo(*p, "Descricao"));
    MontaParte(0, kParte0);
    // A first month without lines waits for the next.
    return Quantas() == 0 ? LeAte(0) : Quantas();
}

void CorpoPecasSecretaria::ProssegueLeitura(int etapa) {
    MontaParte(etapa, 0);
}

int CorpoPecasSecretaria::Preparadas() const {
    return Quantas();
}

void CorpoPecasSecretaria::MontaParte(int etapa, int primeira) {
    Leitura& leitura = *m_leitura;
    const QHash<ChaveNota, QString> notas = Notas(*Lido(etapa, primeira + kNotas));
    QSet<ChaveNota> impressas; // the invoices that have a line on the pages
    {
        auto rs = Lido(etapa, primeira + kLinhas);
        const int data = Coluna(*rs, QStringLiteral("Data reposicao")), veiculo = Coluna(*rs, QStringLiteral("Veiculo")),
                  peca = Coluna(*rs, QStringLiteral("Codigo_p")), numero = Coluna(*rs, QStringLiteral("Numero reposicao")),
                  qtd = Coluna(*rs, QStringLiteral("Qtd_peca")), total = Coluna(*rs, QStringLiteral("Total"));
        leitura.linhas.reserve(leitura.linhas.size() + size_t(std::max(0, rs->RecordCount())));
        for (; !rs->Eof(); rs->MoveNext()) {
            const QVariant dia = Valor(*rs, data);
            Passo l{Tipo::Peca};
            if (!dia.isNull())
                l.data = dia.toDate();
            l.veiculo = leitura.veiculos.value(Valor(*rs, veiculo).toString());
            l.peca = leitura.pecas.value(Valor(*rs, peca).toString());
            // A posting number repeats every year: the invoice is matched on its date too.
            const ChaveNota nota = Chave(Valor(*rs, numero).toString(), dia.toDate());
            l.nota = notas.value(nota);
            l.quantidade = Numero(Valor(*rs, qtd));
            l.valor = Numero(Valor(*rs, total));
            impressas.insert(nota);
            leitura.quantidade += ValorDecimal(l.quantidade);
            leitura.valor += ValorDecimal(l.valor);
            leitura.linhas.push_back(std::move(l));
        }
    }
    // The discounts of the invoices whose lines are printed: the net value is that of the lines
    // above it, filtered or not; an invoice counts once.
    for (auto d = Lido(etapa, primeira + kDescontos); !d->Eof(); d->MoveNext())
        if (impressas.contains(Chave(TextoDoCampo(*d, "Numero reposicao"), d->Fields(1).Value().toDate())))
            leitura.descontos += ValorDecimal(d->Fields(2).Value());
    if (etapa + 1 == EtapasDaLeitura()) {
        leitura.completa = true;
        EncerraLeitura();
    }
}

bool CorpoPecasSecretaria::Fechamento(int i) const {
    return m_leitura && m_leitura->completa && size_t(i) >= m_leitura->linhas.size();
}

int CorpoPecasSecretaria::Quantas() const {
    if (!m_leitura || (m_leitura->completa && m_leitura->linhas.empty()))
        return 0;
    return int(m_leitura->linhas.size()) + (m_leitura->completa ? 1 : 0);
}

size_t CorpoPecasSecretaria::VistaLinhas::size() const {
    return size_t(m_corpo.Quantas());
}

CorpoPecasSecretaria::Passo CorpoPecasSecretaria::VistaLinhas::operator[](size_t i) const {
    if (i >= m_corpo.m_leitura->linhas.size())
        return {Tipo::Fechamento};
    return m_corpo.m_leitura->linhas[i];
}

Decimal CorpoPecasSecretaria::TotalQuantidade() {
    LeTudo();
    return m_leitura ? m_leitura->quantidade : Decimal();
}

Decimal CorpoPecasSecretaria::TotalValor() {
    LeTudo();
    return m_leitura ? m_leitura->valor : Decimal();
}

Decimal CorpoPecasSecretaria::TotalDescontos() {
    LeTudo();
    return m_leitura ? m_leitura->descontos : Decimal();
}

void CorpoPecasSecretaria::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    const Formato centro = Formato().Limite(192).Centro(191.79);
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, 10.58, Formato().Limite(200).Centro(200));
    s.ImprimeItem(SecretariaDoCabecalho(), 2.91, 14.81, centro);
    s.ImprimeItem(QStringLiteral("REPOSIÇÃO DE PEÇAS DE %1  A  %2").arg(DataCurta(vgInicio), DataCurta(vgFim)), 2.91,
                  18.25, centro);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 3.43, 18.25, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), 20.37, 18.25, Formato().Limite(16), kData);
    NumeroDaPagina(s, pagina, 186.86, 193.56, 18.25);
    Regua(s, 1.05, 22.88, 198.67, 22.88);
    Regua(s, 1.05, 251, 198.67, 251);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Escritorio")), 198, 252, Formato().Peso(700).Limite(100).Direita());
    s.ImprimeItem(QStringLiteral("Carvelo - ") + output::CampoEntidade(QStringLiteral("Exercicio")).toString(), 1.05, 252,
                  Formato().Peso(700).Limite(40));
    s.ImprimeItem(QStringLiteral("Veículo"), 5.29, 24, Formato().Limite(35));
    s.ImprimeItem(QStringLiteral("Descrição da Peça"), 80, 24, Formato().Limite(35));
    s.ImprimeItem(QStringLiteral("Nota Fiscal"), 133, 24, Formato().Limite(35));
    s.ImprimeItem(QStringLiteral("DT Reposição"), 150, 24, Formato().Limite(35));
    s.ImprimeItem(QStringLiteral("Qtd. Peça"), 170, 24, Formato().Limite(16));
    s.ImprimeItem(QStringLiteral("Total"), 197.89, 24, Formato().Limite(18).Direita());
    Regua(s, 1.05, 28.5, 198.67, 28.5);
    vgPosLin = AjustaAlturaTexto(kPrimeira);
}

// From the line position after the last line to the end of the closing block's last line. Once
// every part is read: the closing block follows the last part's lines.
double CorpoPecasSecretaria::AlturaFechamento() const {
    Q_ASSERT(m_leitura && m_leitura->completa);
    double h = -AjustaAlturaTexto(1) - 3.44 + AjustaAlturaTexto(5) + AjustaAlturaTexto(1);
    if (m_leitura->descontos > Decimal())
        h += 2 * AjustaAlturaTexto(4);
    return h + AjustaAlturaTexto(kLinha);
}

bool CorpoPecasSecretaria::CabeLinha() const {
    if (vgProxima >= Quantas())
        return true;
    if (!Fechamento(vgProxima))
        return vgPosLin + AjustaAlturaTexto(kLinha) <= kQuebra + 1e-9;
    // The closing block never runs over the footer: it goes to the next page when it does not fit.
    return vgPosLin + AlturaFechamento() <= kCorpo + 1e-9;
}

void CorpoPecasSecretaria::Totais(output::SaidaRelatorio& s) {
    vgPosLin -= AjustaAlturaTexto(1);
    // The step back to the last line's own position, only below a line of this page.
    if (!vgPrimeiraDaPagina)
        vgPosLin -= 3.44;
    vgPosLin += AjustaAlturaTexto(5);
    Regua(s, 1.05, vgPosLin, 198.67, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
    // A year's totals may be wider than their columns: printed whole, never run together.
    const Decimal valor = TotalValor(), descontos = TotalDescontos();
    PoeFiguras(s, vgPosLin, {{TotalQuantidade(), 182, Formato(), 15, kQuantidade}, {valor, 197.83, Formato(), 19, kValor}});
    s.ImprimeItem(QStringLiteral("Totais >>>"), 137.56, vgPosLin, Formato().Limite(30));
    vgPosLin += AjustaAlturaTexto(4);
    if (descontos > Decimal()) {
        s.ImprimeItem(QStringLiteral("Descontos >>>"), 137.56, vgPosLin, Formato().Limite(30));
        PoeFiguras(s, vgPosLin, {{descontos, 197.83, Formato(), 19, kValor}});
        vgPosLin += AjustaAlturaTexto(4);
        s.ImprimeItem(QStringLiteral("Líquido >>>"), 137.56, vgPosLin, Formato().Limite(30));
        PoeFiguras(s, vgPosLin, {{valor - descontos, 197.83, Formato(), 19, kValor}});
    }
    vgPosLin += AjustaAlturaTexto(7.67);
}

double CorpoPecasSecretaria::Linha(output::SaidaRelatorio& s, int i) {
    if (Fechamento(i)) {
        Totais(s);
    } else {
        const Passo& l = m_leitura->linhas[size_t(i)];
        const Formato estreita = Formato().Fonte(QStringLiteral("Arial Narrow"));
        if (!l.data.isNull())
            s.ImprimeItem(l.data, 155, vgPosLin, Formato(estreita).Limite(80), kData);
        // Each text is cut at its column, 1 mm before the next one starts: a part's description
        // of 200 characters had covered the invoice, the date and the quantity.
        s.ImprimeItem(l.veiculo, 5.29, vgPosLin, Formato(estreita).Limite(80 - 5.29 - 1));
        s.ImprimeItem(l.nota, 137, vgPosLin, Formato(estreita).Limite(155 - 137 - 1));
        s.ImprimeItem(l.peca, 80, vgPosLin, Formato(estreita).Limite(137 - 80 - 1));
        // A value as wide as its mask (999.999.999,99) reaches past its column's left edge: the
        // quantity beside it moves left rather than run into it.
        std::vector<Figura> figuras;
        if (!l.quantidade.isNull())
            figuras.push_back({l.quantidade.value<Decimal>(), 182, estreita, 15, kQuantidade});
        if (!l.valor.isNull())
            figuras.push_back({l.valor.value<Decimal>(), 197.83, estreita, 19, kValor});
        PoeFiguras(s, vgPosLin, figuras);
        vgPosLin += AjustaAlturaTexto(kLinha);
    }
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return 0;
}

} // namespace zov::reports
