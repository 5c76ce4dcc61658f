#include "reports/vehicles/CorpoPecasSecretaria.h"

#include "core/bancos/NomeOrgao.h"
#include "core/base/Periodo.h"
#include "engine/Field.h"
#include "engine/LeituraEmBlocos.h"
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

// The lines read at a time: four pages' worth, so the first page reads one block.
constexpr int kBloco = 248;

QVariant Numero(const QVariant& v) {
    return v.isNull() ? QVariant() : QVariant::fromValue(ValorDecimal(v));
}

QString Chave(const QString& numero, const QDate& data) {
    return numero + u'|' + data.toString(Qt::ISODate);
}

} // namespace

// The lines of one run, read a block at a time, and the sums gathered from them as they are first
// read: the totals, and the invoices that have a line on the pages.
class CorpoPecasSecretaria::Leitor {
public:
    using Abertura = std::function<std::unique_ptr<engine::Recordset>(const QString&, const engine::Parametros&)>;

    // sqlDescontos: the statement of the period's (and secretariat's) invoices, with valores.
    Leitor(engine::Database& db, const QString& sql, const engine::Parametros& valores, QString sqlDescontos, Abertura abre)
        : m_leitura(db, sql, valores, kBloco), m_valores(valores), m_sqlDescontos(std::move(sqlDescontos)),
          m_abre(std::move(abre)) {
        m_data = m_leitura.Coluna(QStringLiteral("Data reposicao"));
        m_veiculo = m_leitura.Coluna(QStringLiteral("Veiculo"));
        m_peca = m_leitura.Coluna(QStringLiteral("Codigo_p"));
        m_numero = m_leitura.Coluna(QStringLiteral("Numero reposicao"));
        m_qtd = m_leitura.Coluna(QStringLiteral("Qtd_peca"));
        m_total = m_leitura.Coluna(QStringLiteral("Total"));
        // The registries are read once: a line shows its vehicle and its part.
        for (auto v = m_abre(QStringLiteral("SELECT Codigo_v, Placa, Descricao_v FROM Veiculo"), {}); !v->Eof(); v->MoveNext())
            m_veiculos.insert(TextoDoCampo(*v, "Codigo_v"), TextoDoCampo(*v, "Placa") + QStringLiteral("  ") + TextoDoCampo(*v, "Descricao_v"));
        for (auto p = m_abre(QStringLiteral("SELECT Codigo_p, Descricao FROM Pecas"), {}); !p->Eof(); p->MoveNext())
            m_pecas.insert(TextoDoCampo(*p, "Codigo_p"), TextoDoCampo(*p, "Descricao"));
    }

    int Pecas() const { return m_leitura.Linhas(); }

    // Line i was deleted by another station (or no longer meets the conditions) after the run
    // opened: it has no line on the pages and no part in the sums.
    bool Excluida(int i) { return m_leitura.Linha(i).empty(); }

    // Line i; gathered into the sums when it is the first line not yet gathered.
    Passo Linha(int i) {
        const std::vector<QVariant>& r = m_leitura.Linha(i);
        if (r.empty()) {
            if (i == m_reunidas)
                ++m_reunidas;
            return {Tipo::Excluida};
        }
        LeNotas(i);
        Passo l{Tipo::Peca};
        const QDate dia = Valor(r, m_data).toDate();
        if (!Valor(r, m_data).isNull())
            l.data = dia;
        l.veiculo = m_veiculos.value(Valor(r, m_veiculo).toString());
        l.peca = m_pecas.value(Valor(r, m_peca).toString());
        // A posting number repeats every year: the invoice is matched on its date too.
        const QString nota = Chave(Valor(r, m_numero).toString(), dia);
        l.nota = m_notas.value(nota).second;
        l.quantidade = Numero(Valor(r, m_qtd));
        l.valor = Numero(Valor(r, m_total));
        if (i == m_reunidas) {
            m_impressas.insert(nota);
            quantidade += ValorDecimal(l.quantidade);
            valor += ValorDecimal(l.valor);
            ++m_reunidas;
        }
        return l;
    }

    // Gathers the lines not yet gathered, then the discounts of the invoices whose lines are
    // printed: the net value is that of the lines above it, filtered or not; an invoice counts once.
    void Completa() {
        if (m_completo)
            return;
        while (m_reunidas < Pecas())
            Linha(m_reunidas);
        for (auto d = m_abre(m_sqlDescontos, m_valores); !d->Eof(); d->MoveNext())
            if (m_impressas.contains(Chave(TextoDoCampo(*d, "Numero reposicao"), d->Fields(1).Value().toDate())))
                descontos += ValorDecimal(d->Fields(2).Value());
        m_completo = true;
    }

    Decimal quantidade, valor, descontos;

private:
    static QVariant Valor(const std::vector<QVariant>& r, int coluna) {
        return coluna >= 0 && size_t(coluna) < r.size() ? r[size_t(coluna)] : QVariant();
    }

    // The invoices of the days of line i's block, when that block's are not the ones held.
    void LeNotas(int i) {
        const int bloco = i / kBloco;
        if (bloco == m_blocoNotas)
            return;
        QDate menor, maior;
        bool semData = false;
        for (int j = bloco * kBloco; j < std::min(Pecas(), (bloco + 1) * kBloco); ++j) {
            if (Excluida(j))
                continue;
            const QVariant v = Valor(m_leitura.Linha(j), m_data);
            const QDate dia = v.toDate();
            if (!dia.isValid()) {
                semData = true;
                continue;
            }
            if (!menor.isValid() || dia < menor) menor = dia;
            if (!maior.isValid() || dia > maior) maior = dia;
        }
        QStringList condicoes;
        engine::Parametros dias;
        if (menor.isValid()) {
            condicoes << QStringLiteral("([Data reposicao] >= ? AND [Data reposicao] < ?)");
            dias << menor << maior.addDays(1);
        }
        if (semData)
            condicoes << QStringLiteral("[Data reposicao] IS NULL");
        m_notas.clear();
        m_blocoNotas = bloco;
        if (condicoes.isEmpty())
            return;
        auto n = m_abre(QStringLiteral("SELECT [Numero reposicao], [Data reposicao], Nota_fiscal FROM Reposicao WHERE ") +
                            condicoes.join(QStringLiteral(" OR ")),
                        dias);
        const auto rowids = n->Rowids();
        // Two invoices under one number and day: the one stored last is the line's.
        for (int k = 0; !n->Eof(); n->MoveNext(), ++k) {
            const qint64 rowid = rowids ? (*rowids)[size_t(k)] : k;
            const QString chave = Chave(TextoDoCampo(*n, "Numero reposicao"), n->Fields(1).Value().toDate());
            const auto achada = m_notas.constFind(chave);
            if (achada == m_notas.cend() || achada->first < rowid)
                m_notas.insert(chave, {rowid, TextoDoCampo(*n, "Nota_fiscal")});
        }
    }

    engine::LeituraEmBlocos m_leitura;
    engine::Parametros m_valores;
    QString m_sqlDescontos;
    Abertura m_abre;
    int m_data = -1, m_veiculo = -1, m_peca = -1, m_numero = -1, m_qtd = -1, m_total = -1;
    QHash<QString, QString> m_veiculos, m_pecas;
    QHash<QString, std::pair<qint64, QString>> m_notas; // the block's invoices: rowid and number
    int m_blocoNotas = -1;
    QSet<QString> m_impressas; // the invoices that have a line on the pages
    int m_reunidas = 0;        // the lines gathered into the sums, from the first
    bool m_completo = false;
};

CorpoPecasSecretaria::CorpoPecasSecretaria() = default;
CorpoPecasSecretaria::~CorpoPecasSecretaria() = default;

int CorpoPecasSecretaria::AbreConsulta() {
    m_leitor.reset();
    vgProxima = 0;
    engine::Parametros valores;
    const QString condicao = CondicaoReposicao(QString(), valores);
    // The user's filter narrows the period's lines; the user's order follows the report's own.
    vgQueryAtual = ComFiltro(ConsultaBase(), condicao, QStringLiteral("[Data reposicao], Veiculo"));
    if (!core::PeriodoValido(vgInicio, vgFim))
        return 0;
    const QString descontos =
        QStringLiteral("SELECT [Numero reposicao], [Data reposicao], Desconto_valor FROM Reposicao WHERE ") + condicao;
    auto leitor = std::make_unique<Leitor>(Banco(), vgQueryAtual, valores, descontos, Abridor());
    if (leitor->Pecas() == 0)
        return 0;
    m_leitor = std::move(leitor);
    return Quantas();
}

int CorpoPecasSecretaria::Quantas() const {
    return m_leitor ? m_leitor->Pecas() + 1 : 0;
}

size_t CorpoPecasSecretaria::VistaLinhas::size() const {
    return size_t(m_corpo.Quantas());
}

CorpoPecasSecretaria::Passo CorpoPecasSecretaria::VistaLinhas::operator[](size_t i) const {
    if (int(i) + 1 >= m_corpo.Quantas())
        return {Tipo::Fechamento};
    return m_corpo.m_leitor->Linha(int(i));
}

Decimal CorpoPecasSecretaria::TotalQuantidade() const {
    if (!m_leitor)
        return {};
    m_leitor->Completa();
    return m_leitor->quantidade;
}

Decimal CorpoPecasSecretaria::TotalValor() const {
    if (!m_leitor)
        return {};
    m_leitor->Completa();
    return m_leitor->valor;
}

Decimal CorpoPecasSecretaria::TotalDescontos() const {
    if (!m_leitor)
        return {};
    m_leitor->Completa();
    return m_leitor->descontos;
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
        return m_leitor->Excluida(vgProxima) || vgPosLin + AjustaAlturaTexto(kLinha) <= kQuebra + 1e-9;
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
        const Passo l = m_leitor->Linha(i);
        // A line deleted since the run opened takes no room: the next line prints in its place.
        if (l.tipo == Tipo::Excluida) {
            vgProxima = i + 1;
            return 0;
        }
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
