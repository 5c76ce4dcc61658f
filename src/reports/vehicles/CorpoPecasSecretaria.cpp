#include "reports/vehicles/CorpoPecasSecretaria.h"

#include "core/bancos/NomeOrgao.h"
#include "core/base/Periodo.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/consumption/FiguraImpressa.h"

#include <QHash>
#include <QSet>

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

QString Texto(engine::Recordset& rs, const char* nome) {
    return rs.Fields(QString::fromUtf8(nome)).Value().toString();
}

QVariant Numero(engine::Recordset& rs, const char* nome) {
    const QVariant v = rs.Fields(QString::fromUtf8(nome)).Value();
    return v.isNull() ? QVariant() : QVariant::fromValue(ValorDecimal(v));
}

QString Chave(const QString& numero, const QDate& data) {
    return numero + u'|' + data.toString(Qt::ISODate);
}

} // namespace

int CorpoPecasSecretaria::AbreConsulta() {
    m_linhas.clear();
    m_quantidade = m_valor = m_descontos = Decimal();
    vgProxima = 0;
    engine::Parametros valores{vgInicio, vgFim};
    QString condicao = QStringLiteral("[Data reposicao] >= ? AND [Data reposicao] <= ?");
    if (!vgSecretaria.isEmpty()) {
        condicao += QStringLiteral(" AND [Codigo secretaria] = ?");
        valores << vgSecretaria;
    }
    // The user's filter narrows the period's lines; the user's order follows the report's own.
    vgQueryAtual = ComFiltro(ConsultaBase(), condicao, QStringLiteral("[Data reposicao], Veiculo"));
    if (!core::PeriodoValido(vgInicio, vgFim))
        return 0;
    auto rs = Abre(vgQueryAtual, valores);
    if (rs->Eof())
        return 0;
    // The registries and the invoices are read once: a line shows its vehicle, its part and its
    // invoice (a posting number repeats every year, so the invoice is matched on its date too).
    QHash<QString, QString> veiculos, pecas, notas;
    for (auto v = Abre(QStringLiteral("SELECT Codigo_v, Placa, Descricao_v FROM Veiculo")); !v->Eof(); v->MoveNext())
        veiculos.insert(Texto(*v, "Codigo_v"), Texto(*v, "Placa") + QStringLiteral("  ") + Texto(*v, "Descricao_v"));
    for (auto p = Abre(QStringLiteral("SELECT Codigo_p, Descricao FROM Pecas")); !p->Eof(); p->MoveNext())
        pecas.insert(Texto(*p, "Codigo_p"), Texto(*p, "Descricao"));
    for (auto n = Abre(QStringLiteral("SELECT [Numero reposicao], [Data reposicao], Nota_fiscal FROM Reposicao"));
         !n->Eof(); n->MoveNext())
        notas.insert(Chave(Texto(*n, "Numero reposicao"), n->Fields(1).Value().toDate()), Texto(*n, "Nota_fiscal"));
    QSet<QString> impressas; // the invoices that have a line on the pages
    m_linhas.reserve(size_t(rs->RecordCount()) + 1); // a year's lines and the closing block, in one allocation
    for (; !rs->Eof(); rs->MoveNext()) {
        Passo l{Tipo::Peca};
        const QVariant data = rs->Fields(QStringLiteral("Data reposicao")).Value();
        l.data = data.isNull() ? QVariant() : QVariant(data.toDate());
        l.veiculo = veiculos.value(Texto(*rs, "Veiculo"));
        l.peca = pecas.value(Texto(*rs, "Codigo_p"));
        const QString nota = Chave(Texto(*rs, "Numero reposicao"), data.toDate());
        l.nota = notas.value(nota);
        impressas.insert(nota);
        l.quantidade = Numero(*rs, "Qtd_peca");
        l.valor = Numero(*rs, "Total");
        m_quantidade += ValorDecimal(l.quantidade);
        m_valor += ValorDecimal(l.valor);
        m_linhas.push_back(l);
    }
    // The discounts of the period's (and secretariat's) invoices whose lines are printed: the net
    // value is that of the lines above it, filtered or not; an invoice counts once.
    QString descontos = QStringLiteral("SELECT [Numero reposicao], [Data reposicao], Desconto_valor FROM Reposicao "
                                       "WHERE [Data reposicao] >= ? AND [Data reposicao] <= ?");
    if (!vgSecretaria.isEmpty())
        descontos += QStringLiteral(" AND [Codigo secretaria] = ?");
    for (auto d = Abre(descontos, valores); !d->Eof(); d->MoveNext())
        if (impressas.contains(Chave(Texto(*d, "Numero reposicao"), d->Fields(1).Value().toDate())))
            m_descontos += ValorDecimal(d->Fields(2).Value());
    m_linhas.push_back({Tipo::Fechamento});
    return int(m_linhas.size());
}

void CorpoPecasSecretaria::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    const Formato centro = Formato().Limite(192).Centro(191.79);
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 6.34, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, 10.58, Formato().Limite(200).Centro(200));
    s.ImprimeItem(vgSecretaria.isEmpty() ? QStringLiteral("TODAS AS SECRETARIAS") : vgNomeSecretaria, 2.91, 14.81, centro);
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
    if (m_descontos > Decimal())
        h += 2 * AjustaAlturaTexto(4);
    return h + AjustaAlturaTexto(kLinha);
}

bool CorpoPecasSecretaria::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    if (m_linhas[size_t(vgProxima)].tipo == Tipo::Peca)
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
    PoeFiguras(s, vgPosLin, {{m_quantidade, 182, Formato(), 15, kQuantidade}, {m_valor, 197.83, Formato(), 19, kValor}});
    s.ImprimeItem(QStringLiteral("Totais >>>"), 137.56, vgPosLin, Formato().Limite(30));
    vgPosLin += AjustaAlturaTexto(4);
    if (m_descontos > Decimal()) {
        s.ImprimeItem(QStringLiteral("Descontos >>>"), 137.56, vgPosLin, Formato().Limite(30));
        PoeFiguras(s, vgPosLin, {{m_descontos, 197.83, Formato(), 19, kValor}});
        vgPosLin += AjustaAlturaTexto(4);
        s.ImprimeItem(QStringLiteral("Líquido >>>"), 137.56, vgPosLin, Formato().Limite(30));
        PoeFiguras(s, vgPosLin, {{m_valor - m_descontos, 197.83, Formato(), 19, kValor}});
    }
    vgPosLin += AjustaAlturaTexto(7.67);
}

double CorpoPecasSecretaria::Linha(output::SaidaRelatorio& s, int i) {
    const Passo& l = m_linhas[size_t(i)];
    if (l.tipo == Tipo::Fechamento) {
        Totais(s);
    } else {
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
