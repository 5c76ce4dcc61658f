#include "reports/vehicles/CorpoPecasResumido.h"

#include "core/bancos/NomeOrgao.h"
#include "core/base/Periodo.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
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

// The scratch table as the file declares it, in the connection's temporary database.
const QString kCriaRelnota = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS [Relnota] ([campo1] VARCHAR(50) COLLATE PTBR CHECK(length([campo1])<=50), "
    "[campo2] VARCHAR(70) COLLATE PTBR CHECK(length([campo2])<=70), "
    "[campo3] VARCHAR(20) COLLATE PTBR CHECK(length([campo3])<=20), "
    "[TOT1] CURRENCY REAL, [TOT2] CURRENCY REAL, [TOT3] CURRENCY REAL)");

QVariant Numero(engine::Recordset& rs, const char* nome) {
    const QVariant v = rs.Fields(QString::fromUtf8(nome)).Value();
    return v.isNull() ? QVariant() : QVariant::fromValue(ValorDecimal(v));
}

} // namespace

void CorpoPecasResumido::PreencheRelnota() {
    engine::Database& bd = Banco();
    bd.conexao().executa(kCriaRelnota);
    engine::Parametros valores;
    const QString condicao = CondicaoReposicao(QStringLiteral("r."), valores);
    // One row per invoice, in the order the invoices lie in the table: the vehicle's plate (without
    // leading blanks, padded or cut to 10 characters) and description, the supplier's name, the
    // invoice and its value, discount and net value. An invoice without a discount is worth its
    // whole value, so its net value is its value.
    bd.Execute(QStringLiteral("DELETE FROM Relnota"));
    bd.Execute(QStringLiteral(
                   "INSERT INTO Relnota (campo1, campo2, campo3, TOT1, TOT2, TOT3) "
                   "SELECT IIf(v.Codigo_v Is Null, '', Left(LTrim(v.Placa) & Space(10), 10) & v.Descricao_v), "
                   "Nz(f.Nome, ''), r.Nota_fiscal, r.[Total reposicao], r.Desconto_valor, "
                   "IIf(r.[Total reposicao] Is Null, Null, Round(r.[Total reposicao] - Nz(r.Desconto_valor, 0), 2)) "
                   "FROM (Reposicao AS r LEFT JOIN Veiculo AS v ON v.Codigo_v = r.Veiculo) "
                   "LEFT JOIN Fornecedor AS f ON f.Codigo = r.Codigo WHERE %1 ORDER BY r.rowid")
                   .arg(condicao),
               valores);
}

void CorpoPecasResumido::LeRelnota() {
    auto rs = Abre(vgQueryAtual);
    m_linhas.reserve(m_linhas.size() + size_t(rs->RecordCount()) + 1); // a year holds tens of thousands
    for (; !rs->Eof(); rs->MoveNext()) {
        Passo l{Tipo::Nota};
        l.veiculo = TextoDoCampo(*rs, "campo1");
        l.fornecedor = TextoDoCampo(*rs, "campo2");
        l.nota = TextoDoCampo(*rs, "campo3");
        l.valor = Numero(*rs, "TOT1");
        l.desconto = Numero(*rs, "TOT2");
        l.liquido = Numero(*rs, "TOT3");
        m_valor += ValorDecimal(l.valor);
        m_desconto += ValorDecimal(l.desconto);
        m_liquido += ValorDecimal(l.liquido);
        m_linhas.push_back(std::move(l));
    }
}

int CorpoPecasResumido::AbreConsulta() {
    m_linhas.clear();
    m_valor = m_desconto = m_liquido = Decimal();
    vgProxima = 0;
    vgQueryAtual = ComFiltro(ConsultaBase(), QString(), QString());
    if (!core::PeriodoValido(vgInicio, vgFim))
        return 0;
    PreencheRelnota();
    LeRelnota();
    if (!m_linhas.empty())
        m_linhas.push_back({Tipo::Totais});
    return int(m_linhas.size());
}

const std::vector<CorpoPecasResumido::Passo>& CorpoPecasResumido::Linhas() {
    return m_linhas;
}

Decimal CorpoPecasResumido::TotalValor() {
    return m_valor;
}

Decimal CorpoPecasResumido::TotalDesconto() {
    return m_desconto;
}

Decimal CorpoPecasResumido::TotalLiquido() {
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
    s.ImprimeItem(pagina, 271.6, 26.45, Formato().Limite(6).Direita(), QStringLiteral("9999"));
    s.ImprimeItem(QStringLiteral("PAG:"), 263.85, 26.45, Formato().Limite(12).Direita());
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
