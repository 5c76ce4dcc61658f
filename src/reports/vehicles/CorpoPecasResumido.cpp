#include "reports/vehicles/CorpoPecasResumido.h"

#include "core/bancos/NomeOrgao.h"
#include "core/base/Periodo.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"
#include "reports/comum/TextoDoCampo.h"
#include "reports/consumption/FiguraImpressa.h"

#include <algorithm>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kPrimeira = 38.09; // mm: the first line of every page
constexpr double kQuebra = 186;     // mm: the page-break line
constexpr double kLinha = 3.43;     // mm: one line
constexpr double kTotais = 4.1;     // mm: the closing line
const QString kValor = QStringLiteral("999.999.999,99");

// The invoices the first stage reads: more than the 33 lines of the first page, so that the first
// page ends (and knows a second follows) without waiting for the rest.
constexpr int kNotasDaPrimeiraEtapa = 40;

QVariant Numero(engine::Recordset& rs, const char* nome) {
    const QVariant v = rs.Fields(QString::fromUtf8(nome)).Value();
    return v.isNull() ? QVariant() : QVariant::fromValue(ValorDecimal(v));
}

} // namespace

QString CorpoPecasResumido::Notas(engine::Parametros& valores, bool primeiras) const {
    // The first invoices are chosen by their row alone, among the invoices of the criteria: the
    // vehicle and the supplier are then joined to those few, not to every invoice of the period.
    const QString condicao =
        primeiras ? QStringLiteral("r.rowid IN (SELECT TOP %1 p.rowid FROM Reposicao AS p WHERE %2 ORDER BY p.rowid)")
                        .arg(kNotasDaPrimeiraEtapa)
                        .arg(CondicaoReposicao(QStringLiteral("p."), valores))
                  : CondicaoReposicao(QStringLiteral("r."), valores);
    // One row per invoice, in the order the invoices lie in the table: the vehicle's plate (without
    // leading blanks, padded or cut to 10 characters) and description, the supplier's name, the
    // invoice and its value and discount.
    return QStringLiteral(
               "SELECT IIf(v.Codigo_v Is Null, '', Left(LTrim(v.Placa) & Space(10), 10) & v.Descricao_v) AS Veiculo, "
               "Nz(f.Nome, '') AS Fornecedor, r.Nota_fiscal, r.[Total reposicao], r.Desconto_valor "
               "FROM (Reposicao AS r LEFT JOIN Veiculo AS v ON v.Codigo_v = r.Veiculo) "
               "LEFT JOIN Fornecedor AS f ON f.Codigo = r.Codigo WHERE %1 ORDER BY r.rowid")
        .arg(condicao);
}

void CorpoPecasResumido::AcrescentaNotas(int etapa) {
    auto rs = Lido(etapa, 0);
    const size_t preparadas = m_linhas.size();
    for (size_t n = 0; !rs->Eof(); rs->MoveNext(), ++n) {
        if (n < preparadas)
            continue; // read again in this stage, in the same state: already a line
        Passo l{Tipo::Nota};
        l.veiculo = TextoDoCampo(*rs, "Veiculo");
        l.fornecedor = TextoDoCampo(*rs, "Fornecedor");
        l.nota = TextoDoCampo(*rs, "Nota_fiscal");
        l.valor = Numero(*rs, "Total reposicao");
        l.desconto = Numero(*rs, "Desconto_valor");
        // An invoice without a discount is worth its whole value, so its net value is its value;
        // the net value is rounded to the cent, half to even.
        if (!l.valor.isNull())
            l.liquido = QVariant::fromValue((ValorDecimal(l.valor) - ValorDecimal(l.desconto)).roundHalfEven(2));
        m_valor += ValorDecimal(l.valor);
        m_desconto += ValorDecimal(l.desconto);
        m_liquido += ValorDecimal(l.liquido);
        m_linhas.push_back(std::move(l));
    }
    if (etapa + 1 == EtapasDaLeitura())
        FechaNotas();
}

void CorpoPecasResumido::FechaNotas() {
    if (!m_linhas.empty())
        m_linhas.push_back({Tipo::Totais});
    EncerraLeitura();
}

int CorpoPecasResumido::AbreConsulta() {
    EncerraLeitura();
    m_linhas.clear();
    m_valor = m_desconto = m_liquido = Decimal();
    vgProxima = 0;
    engine::Parametros valores;
    vgQueryAtual = Notas(valores, false);
    if (!core::PeriodoValido(vgInicio, vgFim))
        return 0;
    engine::Parametros primeiros;
    Etapas etapas{{{Notas(primeiros, true), primeiros, {}}}, {{vgQueryAtual, valores, {}}}};
    AcrescentaNomeSecretaria(etapas.front());
    LeEmEtapas(std::move(etapas));
    LeNomeSecretaria();
    AcrescentaNotas(0);
    // Fewer invoices than the first stage may read are all of them: the later stage is not needed.
    if (m_linhas.size() < size_t(kNotasDaPrimeiraEtapa))
        FechaNotas();
    return int(m_linhas.size());
}

void CorpoPecasResumido::ProssegueLeitura(int etapa) {
    AcrescentaNotas(etapa);
}

const std::vector<CorpoPecasResumido::Passo>& CorpoPecasResumido::Linhas() {
    LeTudo();
    return m_linhas;
}

Decimal CorpoPecasResumido::TotalValor() {
    LeTudo();
    return m_valor;
}

Decimal CorpoPecasResumido::TotalDesconto() {
    LeTudo();
    return m_desconto;
}

Decimal CorpoPecasResumido::TotalLiquido() {
    LeTudo();
    return m_liquido;
}

void CorpoPecasResumido::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    const Formato centro = Formato().Limite(266).Centro(265.6);
    s.ImprimeItem(QStringLiteral("VORTAN"), 6.34, 13.75, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 6.34, 17.98, centro);
    s.ImprimeItem(SecretariaDoCabecalho(), 6.34, 22.22,
                  Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("REPOSIÇÃO DE PEÇAS RESUMIDO NO PERÍODO DE %1  A  %2").arg(DataCurta(vgInicio), DataCurta(vgFim)),
                  6.34, 26.45, centro);
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 6.34, 26.45, Formato().Limite(21));
    s.ImprimeItem(vgDataEmissao.date(), 22.22, 26.45, Formato().Limite(21), QStringLiteral("99/99/9999"));
    s.ImprimeItem(QStringLiteral("VEICULO"), 6.34, 32.8, Formato().Limite(18));
    s.ImprimeItem(QStringLiteral("FORNECEDOR"), 103.7, 32.8, Formato().Limite(28));
    s.ImprimeItem(QStringLiteral("NOTA FISCAL"), 182.01, 32.8, Formato().Limite(22));
    s.ImprimeItem(QStringLiteral("VALOR  NOTA"), 226, 32.8, Formato().Limite(26).Direita());
    s.ImprimeItem(QStringLiteral("DESCONTO"), 234.92, 32.8, Formato().Limite(19));
    s.ImprimeItem(QStringLiteral("LIQUIDO"), 272.79, 32.8, Formato().Limite(22).Direita());
    NumeroDaPagina(s, pagina, 263.85, 271.6, 26.45);
    Regua(s, 6.34, 31.08, 273.01, 31.08);
    Regua(s, 6.34, 37.43, 273.01, 37.43);
    Regua(s, 6.34, 188.29, 273.01, 188.29);
    s.ImprimeItem(QStringLiteral("Carvelo -"), 6.34, 188.95, Formato().Peso(700).Limite(29));
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Exercicio")), 32.8, 188.95, Formato().Peso(700).Limite(10));
    vgPosLin = AjustaAlturaTexto(kPrimeira);
}

bool CorpoPecasResumido::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    if (m_linhas[size_t(vgProxima)].tipo == Tipo::Nota)
        return vgPosLin <= kQuebra - AjustaAlturaTexto(kLinha) + 1e-9;
    // The closing line: the spacing after the last line is taken back first.
    return vgPosLin - AjustaAlturaTexto(1) <= kQuebra - AjustaAlturaTexto(kTotais) + 1e-9;
}

double CorpoPecasResumido::Linha(output::SaidaRelatorio& s, int i) {
    const Passo& l = m_linhas[size_t(i)];
    const Formato valor = Formato().Limite(23).Direita();
    double lacuna = 0;
    if (l.tipo == Tipo::Nota) {
        s.ImprimeItem(l.veiculo, 6.34, vgPosLin, Formato().Limite(95));
        s.ImprimeItem(l.fornecedor, 103.7, vgPosLin, Formato().Limite(76));
        s.ImprimeItem(l.nota, 182.01, vgPosLin, Formato().Limite(23));
        if (!l.valor.isNull())
            s.ImprimeItem(l.valor, 226.17, vgPosLin, valor, kValor);
        if (!l.desconto.isNull())
            s.ImprimeItem(l.desconto, 250.51, vgPosLin, valor, kValor);
        if (!l.liquido.isNull())
            s.ImprimeItem(l.liquido, 272.73, vgPosLin, valor, kValor);
        lacuna = AvancaLinha(kLinha, 1);
    } else {
        if (!vgPrimeiraDaPagina)
            vgPosLin -= AjustaAlturaTexto(1);
        vgPosLin += AjustaAlturaTexto(1.19);
        Regua(s, 6.34, vgPosLin, 273.01, vgPosLin);
        const double y = vgPosLin + 0.66;
        // A year's totals may be wider than their columns: printed whole, never run together.
        const Formato negrito = Formato().Peso(700);
        PoeFiguras(s, y, {{m_valor, 226.7, negrito, 23, kValor}, {m_desconto, 250.51, negrito, 23, kValor},
                          {m_liquido, 272.73, negrito, 23, kValor}});
        vgPosLin += AjustaAlturaTexto(kTotais);
    }
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return lacuna;
}

} // namespace zov::reports
