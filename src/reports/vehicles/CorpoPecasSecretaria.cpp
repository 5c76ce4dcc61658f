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
};

namespace {

using Abertura = std::function<std::unique_ptr<engine::Recordset>(const QString&, const engine::Parametros&)>;

// One line as the statement gives it, before its invoice is known.
struct LinhaLida {
    QDate dia;
    bool semData = false;
    QString veiculo, peca, numero;
    QVariant quantidade, valor;
};

int Coluna(engine::Recordset& rs, const QString& nome) {
    for (int k = 0; k < rs.Fields().Count(); ++k)
        if (rs.Fields(k).Name.compare(nome, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

QVariant Valor(engine::Recordset& rs, int coluna) {
    return coluna >= 0 ? rs.Fields(coluna).Value() : QVariant();
}

// The invoice number of each posting of the lines' days (null dates included when a line has
// none), by number and day. Two invoices under one number and day: the one stored last is the line's.
QHash<ChaveNota, QString> Notas(const std::vector<LinhaLida>& lidas, const Abertura& abre) {
    QDate menor, maior;
    bool semData = false;
    for (const LinhaLida& l : lidas) {
        if (l.semData) {
            semData = true;
            continue;
        }
        if (!menor.isValid() || l.dia < menor) menor = l.dia;
        if (!maior.isValid() || l.dia > maior) maior = l.dia;
    }
    QStringList condicoes;
    engine::Parametros dias;
    if (menor.isValid()) {
        condicoes << QStringLiteral("([Data reposicao] >= ? AND [Data reposicao] < ?)");
        dias << menor << maior.addDays(1);
    }
    if (semData)
        condicoes << QStringLiteral("[Data reposicao] IS NULL");
    QHash<ChaveNota, std::pair<qint64, QString>> porChave;
    if (!condicoes.isEmpty()) {
        auto n = abre(QStringLiteral("SELECT [Numero reposicao], [Data reposicao], Nota_fiscal FROM Reposicao WHERE ") +
                          condicoes.join(QStringLiteral(" OR ")),
                      dias);
        const auto rowids = n->Rowids();
        for (int k = 0; !n->Eof(); n->MoveNext(), ++k) {
            const qint64 rowid = rowids ? (*rowids)[size_t(k)] : k;
            const ChaveNota chave = Chave(TextoDoCampo(*n, "Numero reposicao"), n->Fields(1).Value().toDate());
            const auto achada = porChave.constFind(chave);
            if (achada == porChave.cend() || achada->first < rowid)
                porChave.insert(chave, {rowid, TextoDoCampo(*n, "Nota_fiscal")});
        }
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
    m_leitura.reset();
    vgProxima = 0;
    engine::Parametros valores;
    const QString condicao = CondicaoReposicao(QString(), valores);
    // The user's filter narrows the period's lines; the user's order follows the report's own.
    // Only the columns a line prints: a year's lines are read whole when the run opens.
    vgQueryAtual = ComFiltro(QStringLiteral("SELECT [Data reposicao], Veiculo, Codigo_p, [Numero reposicao], Qtd_peca, Total "
                                            "FROM [Item reposicao]"),
                             condicao, QStringLiteral("[Data reposicao], Veiculo"));
    if (!core::PeriodoValido(vgInicio, vgFim))
        return 0;
    const QString descontos =
        QStringLiteral("SELECT [Numero reposicao], [Data reposicao], Desconto_valor FROM Reposicao WHERE ") + condicao;
    auto leitura = Le(vgQueryAtual, valores, descontos);
    if (leitura->linhas.empty())
        return 0;
    m_leitura = std::move(leitura);
    return Quantas();
}

// Every statement of the run in one read transaction: another station's commit waits for its end
// (a few hundred milliseconds on a year), never for the pages.
std::unique_ptr<CorpoPecasSecretaria::Leitura> CorpoPecasSecretaria::Le(const QString& sql, const engine::Parametros& valores,
                                                                        const QString& sqlDescontos) const {
    engine::LeituraUnica transacao(Banco().conexao());
    const Abertura abre = Abridor();
    // The registries: a line shows its vehicle and its part.
    QHash<QString, QString> veiculos, pecas;
    for (auto v = abre(QStringLiteral("SELECT Codigo_v, Placa, Descricao_v FROM Veiculo"), {}); !v->Eof(); v->MoveNext())
        veiculos.insert(TextoDoCampo(*v, "Codigo_v"), TextoDoCampo(*v, "Placa") + QStringLiteral("  ") + TextoDoCampo(*v, "Descricao_v"));
    for (auto p = abre(QStringLiteral("SELECT Codigo_p, Descricao FROM Pecas"), {}); !p->Eof(); p->MoveNext())
        pecas.insert(TextoDoCampo(*p, "Codigo_p"), TextoDoCampo(*p, "Descricao"));
    std::vector<LinhaLida> lidas;
    {
        auto rs = abre(sql, valores);
        const int data = Coluna(*rs, QStringLiteral("Data reposicao")), veiculo = Coluna(*rs, QStringLiteral("Veiculo")),
                  peca = Coluna(*rs, QStringLiteral("Codigo_p")), numero = Coluna(*rs, QStringLiteral("Numero reposicao")),
                  qtd = Coluna(*rs, QStringLiteral("Qtd_peca")), total = Coluna(*rs, QStringLiteral("Total"));
        lidas.reserve(size_t(std::max(0, rs->RecordCount())));
        for (; !rs->Eof(); rs->MoveNext()) {
            const QVariant dia = Valor(*rs, data);
            lidas.push_back({dia.toDate(), dia.isNull(), Valor(*rs, veiculo).toString(), Valor(*rs, peca).toString(),
                             Valor(*rs, numero).toString(), Valor(*rs, qtd), Valor(*rs, total)});
        }
    }
    const QHash<ChaveNota, QString> notas = Notas(lidas, abre);
    auto leitura = std::make_unique<Leitura>();
    leitura->linhas.reserve(lidas.size());
    QSet<ChaveNota> impressas; // the invoices that have a line on the pages
    for (const LinhaLida& r : lidas) {
        Passo l{Tipo::Peca};
        if (!r.semData)
            l.data = r.dia;
        l.veiculo = veiculos.value(r.veiculo);
        l.peca = pecas.value(r.peca);
        // A posting number repeats every year: the invoice is matched on its date too.
        const ChaveNota nota = Chave(r.numero, r.dia);
        l.nota = notas.value(nota);
        l.quantidade = Numero(r.quantidade);
        l.valor = Numero(r.valor);
        impressas.insert(nota);
        leitura->quantidade += ValorDecimal(l.quantidade);
        leitura->valor += ValorDecimal(l.valor);
        leitura->linhas.push_back(std::move(l));
    }
    // The discounts of the invoices whose lines are printed: the net value is that of the lines
    // above it, filtered or not; an invoice counts once.
    for (auto d = abre(sqlDescontos, valores); !d->Eof(); d->MoveNext())
        if (impressas.contains(Chave(TextoDoCampo(*d, "Numero reposicao"), d->Fields(1).Value().toDate())))
            leitura->descontos += ValorDecimal(d->Fields(2).Value());
    return leitura;
}

int CorpoPecasSecretaria::Quantas() const {
    return m_leitura ? int(m_leitura->linhas.size()) + 1 : 0;
}

size_t CorpoPecasSecretaria::VistaLinhas::size() const {
    return size_t(m_corpo.Quantas());
}

CorpoPecasSecretaria::Passo CorpoPecasSecretaria::VistaLinhas::operator[](size_t i) const {
    if (int(i) + 1 >= m_corpo.Quantas())
        return {Tipo::Fechamento};
    return m_corpo.m_leitura->linhas[i];
}

Decimal CorpoPecasSecretaria::TotalQuantidade() const {
    return m_leitura ? m_leitura->quantidade : Decimal();
}

Decimal CorpoPecasSecretaria::TotalValor() const {
    return m_leitura ? m_leitura->valor : Decimal();
}

Decimal CorpoPecasSecretaria::TotalDescontos() const {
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
    s.ImprimeItem(QStringLiteral("PAG:"), 186.86, 18.25, Formato().Limite(12).Direita());
    s.ImprimeItem(pagina, 193.56, 18.25, Formato().Limite(6).Direita(), QStringLiteral("9999"));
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

// From the line position after the last line to the end of the closing block's last line.
double CorpoPecasSecretaria::AlturaFechamento() const {
    double h = -AjustaAlturaTexto(1) - 3.44 + AjustaAlturaTexto(5) + AjustaAlturaTexto(1);
    if (TotalDescontos() > Decimal())
        h += 2 * AjustaAlturaTexto(4);
    return h + AjustaAlturaTexto(kLinha);
}

bool CorpoPecasSecretaria::CabeLinha() const {
    if (vgProxima >= Quantas())
        return true;
    if (vgProxima + 1 < Quantas())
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
    if (i + 1 >= Quantas()) {
        Totais(s);
    } else {
        const Passo& l = m_leitura->linhas[size_t(i)];
        const Formato estreita = Formato().Fonte(QStringLiteral("Arial Narrow"));
        if (!l.data.isNull())
            s.ImprimeItem(l.data, 155, vgPosLin, Formato(estreita).Limite(80), kData);
        s.ImprimeItem(l.veiculo, 5.29, vgPosLin, Formato(estreita).Limite(80));
        s.ImprimeItem(l.nota, 137, vgPosLin, Formato(estreita).Limite(30));
        s.ImprimeItem(l.peca, 80, vgPosLin, Formato(estreita).Limite(102));
        if (!l.quantidade.isNull())
            s.ImprimeItem(l.quantidade, 182, vgPosLin, Formato(estreita).Limite(15).Direita(), kQuantidade);
        if (!l.valor.isNull())
            s.ImprimeItem(l.valor, 197.83, vgPosLin, Formato(estreita).Limite(19).Direita(), kValor);
        vgPosLin += AjustaAlturaTexto(kLinha);
    }
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return 0;
}

} // namespace zov::reports
