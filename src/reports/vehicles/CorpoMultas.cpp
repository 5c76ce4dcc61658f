#include "reports/vehicles/CorpoMultas.h"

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

constexpr double kQuebra = 189;      // mm: the page-break line of the body
constexpr double kPrimeira = 31.74;  // mm: the first line of every page's body
constexpr double kMulta = 11.9;      // mm: a fine's block
constexpr double kSecretaria = 5.25; // mm: a secretariat's line
constexpr double kColunas = 5.32;    // mm: the column heads
constexpr double kTotal = 3.7;       // mm: a subtotal line
const QString kData = QStringLiteral("99/99/9999");
const QString kConta = QStringLiteral("999999");
const QString kValorMulta = QStringLiteral("999.999,99");
const QString kValor = QStringLiteral("999.999.999,99");

// The fines the first stage reads: more than the first page holds (about 13), so that the first
// page ends (and knows a second follows) without waiting for the rest.
constexpr int kMultasDaPrimeiraEtapa = 40;

QVariant Data(engine::Recordset& rs, const char* nome) {
    const QVariant v = rs.Fields(QString::fromUtf8(nome)).Value();
    return v.isNull() ? QVariant() : QVariant(v.toDate());
}

} // namespace

QString CorpoMultas::Multas(engine::Parametros& valores, bool primeiras) const {
    valores = {vgInicio, vgFim};
    QString condicao = QStringLiteral("m.Vencimento_multa >= ? AND m.Vencimento_multa <= ?");
    if (!vgSecretaria.isEmpty()) {
        condicao += QStringLiteral(" AND m.[Codigo secretaria] = ?");
        valores << vgSecretaria;
    }
    if (!vgVeiculo.isEmpty()) {
        condicao += QStringLiteral(" AND m.Codigo_v = ?");
        valores << vgVeiculo;
    }
    if (!vgMotorista.isEmpty()) {
        condicao += QStringLiteral(" AND m.Codigo_m = ?");
        valores << vgMotorista;
    }
    if (vgSituacao == Situacao::Pagas)
        condicao += QStringLiteral(" AND m.Multa_paga = 'SIM'");
    else if (vgSituacao == Situacao::NaoPagas)
        condicao += QStringLiteral(" AND m.Multa_paga = 'NAO'");
    // The order ends on the fine's row, so that the first fines and all the fines read in one order
    // (the first fines carry their row as a column of the derived table).
    const auto ordem = [](const QString& linha) {
        return QStringLiteral("m.[Codigo secretaria], m.Vencimento_multa, m.Codigo_v, ") + linha;
    };
    // The first fines are chosen among the fines alone, before the registries are joined to them:
    // joined first, every fine of the period would be joined and sorted for them.
    const QString multas = primeiras ? QStringLiteral("(SELECT TOP %1 m.*, m.rowid AS Ordem FROM Multas AS m WHERE %2 "
                                                      "ORDER BY %3)")
                                           .arg(kMultasDaPrimeiraEtapa)
                                           .arg(condicao, ordem(QStringLiteral("m.rowid")))
                                     : QStringLiteral("Multas");
    // The statement reads the fines alone; plate, description, driver and secretariat come from
    // their registries, and a fine whose registry row is missing prints those columns empty.
    return QStringLiteral(
               "SELECT m.*, v.Placa, v.Descricao_v, mo.Nome AS NomeMotorista, s.Descricao AS NomeSecretaria "
               "FROM ((%1 AS m LEFT JOIN Veiculo AS v ON v.Codigo_v = m.Codigo_v) "
               "LEFT JOIN Motorista AS mo ON mo.Codigo_m = m.Codigo_m) "
               "LEFT JOIN Secretaria AS s ON s.[Codigo secretaria] = m.[Codigo secretaria] %2 ORDER BY %3")
        .arg(multas, primeiras ? QString() : QStringLiteral("WHERE ") + condicao,
             ordem(primeiras ? QStringLiteral("m.Ordem") : QStringLiteral("m.rowid")));
}

int CorpoMultas::AbreConsulta() {
    EncerraLeitura();
    m_linhas.clear();
    m_grupo = Passo{Tipo::SubTotal};
    m_periodo = Passo{Tipo::Total};
    vgProxima = 0;
    engine::Parametros valores;
    vgQueryAtual = Multas(valores, false);
    if (!core::PeriodoValido(vgInicio, vgFim))
        return 0;
    engine::Parametros primeiras;
    LeEmEtapas({{{Multas(primeiras, true), primeiras, {}}}, {{vgQueryAtual, valores, {}}}});
    AcrescentaMultas(0);
    // Fewer fines than the first stage may read are all of them: the later stage is not needed.
    if (m_periodo.conta < kMultasDaPrimeiraEtapa)
        FechaMultas();
    if (m_periodo.conta == 0)
        return 0;
    return int(m_linhas.size());
}

void CorpoMultas::ProssegueLeitura(int etapa) {
    AcrescentaMultas(etapa);
}

void CorpoMultas::AcrescentaMultas(int etapa) {
    auto rs = Lido(etapa, 0);
    const int lidas = m_periodo.conta;
    for (int n = 0; !rs->Eof(); rs->MoveNext(), ++n) {
        if (n < lidas)
            continue; // read again in this stage, in the same state: already a line
        Passo l{Tipo::Multa};
        l.secretaria = TextoDoCampo(*rs, "Codigo secretaria");
        if (m_periodo.conta > 0 && l.secretaria != m_grupo.secretaria) {
            m_linhas.push_back(m_grupo);
            m_grupo = Passo{Tipo::SubTotal};
        }
        l.primeiraDoGrupo = m_grupo.conta == 0;
        m_grupo.secretaria = l.secretaria;
        l.descricaoSecretaria = TextoDoCampo(*rs, "NomeSecretaria");
        l.placa = TextoDoCampo(*rs, "Placa");
        l.veiculo = TextoDoCampo(*rs, "Descricao_v");
        l.motorista = TextoDoCampo(*rs, "NomeMotorista");
        l.local = TextoDoCampo(*rs, "Local_infracao");
        l.dataInfracao = Data(*rs, "Data_infracao");
        l.hora = TextoDoCampo(*rs, "Hora_infracao");
        l.infracao = TextoDoCampo(*rs, "Infracao");
        l.natureza = TextoDoCampo(*rs, "Natureza_pontos");
        l.vencimento = Data(*rs, "Vencimento_multa");
        l.paga = TextoDoCampo(*rs, "Multa_paga");
        const QVariant valor = rs->Fields(QStringLiteral("Valor_multa")).Value();
        // A fine without a value is counted and adds nothing.
        const Decimal v = ValorDecimal(valor);
        l.valor = valor.isNull() ? QVariant() : QVariant::fromValue(v);
        ++m_grupo.conta;
        m_grupo.soma += v;
        ++m_periodo.conta;
        m_periodo.soma += v;
        m_linhas.push_back(std::move(l));
    }
    if (etapa + 1 == EtapasDaLeitura())
        FechaMultas();
}

void CorpoMultas::FechaMultas() {
    if (m_periodo.conta > 0) {
        m_linhas.push_back(m_grupo);
        m_linhas.push_back(m_periodo);
    }
    EncerraLeitura();
}

const std::vector<CorpoMultas::Passo>& CorpoMultas::Linhas() {
    LeTudo();
    return m_linhas;
}

void CorpoMultas::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    const Formato centro = Formato().Limite(285.71).Centro(285.71);
    Regua(s, 6.34, 30.15, 285.71, 30.15);
    s.ImprimeItem(QStringLiteral("VORTAN"), 2.91, 12.69, Formato(centro).Peso(700));
    s.ImprimeItem(QStringLiteral("QUINTARA - ") + core::NomeOrgao(), 2.91, 16.93, centro);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Nome")), 2.91, 21.16, centro);
    s.ImprimeItem(QStringLiteral("DEMONSTRATIVO DE MULTAS POR VENCIMENTO DE %1  A  %2").arg(DataCurta(vgInicio), DataCurta(vgFim)),
                  2.91, 25.39, centro);
    // The label is as wide as the room before the date at 20.37: the date moves right by what
    // keeps half a millimetre between them.
    const double fimRotulo = 6.34 + s.LarguraTexto(QStringLiteral("EMISSÃO:"), Formato());
    s.ImprimeItem(QStringLiteral("EMISSÃO:"), 6.34, 25.39, Formato().Limite(17));
    s.ImprimeItem(vgDataEmissao.date(), std::max(20.37, fimRotulo + 0.5), 25.39, Formato().Limite(16), kData);
    NumeroDaPagina(s, pagina, 280, 285, 25.39);
    Regua(s, 6.34, 190, 285.71, 190);
    s.ImprimeItem(output::CampoEntidade(QStringLiteral("Escritorio")), 285, 191, Formato().Peso(700).Limite(100).Direita());
    s.ImprimeItem(QStringLiteral("Carvelo - ") + output::CampoEntidade(QStringLiteral("Exercicio")).toString(), 6.34, 191,
                  Formato().Peso(700).Limite(40));
    vgPosLin = AjustaAlturaTexto(kPrimeira);
}

bool CorpoMultas::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    const Passo& l = m_linhas[size_t(vgProxima)];
    switch (l.tipo) {
    case Tipo::Multa:
        // A secretariat begins where its line, its column heads and its first fine's whole block fit
        // above the page-break line: less room would put the fine's last row over the footer.
        return vgPosLin <= kQuebra - AlturaAntesDaMulta(l) - AjustaAlturaTexto(kMulta) + 1e-9;
    case Tipo::SubTotal:
        // The spacing after the last fine is taken back before the subtotal is placed.
        return vgPosLin - AjustaAlturaTexto(1) + AjustaAlturaTexto(0.79) + AjustaAlturaTexto(kTotal) <= kQuebra + 1e-9;
    case Tipo::Total:
        return vgPosLin - AjustaAlturaTexto(1) <= kQuebra - AjustaAlturaTexto(kTotal) + 1e-9;
    }
    return true;
}

double CorpoMultas::AlturaAntesDaMulta(const Passo& l) const {
    return l.primeiraDoGrupo ? AjustaAlturaTexto(kSecretaria) + AjustaAlturaTexto(kColunas) : 0;
}

void CorpoMultas::Secretaria(output::SaidaRelatorio& s, const Passo& l) {
    const Formato negrito = Formato().Peso(700);
    s.ImprimeItem(QStringLiteral("SECRETARIA:"), 6.34, vgPosLin, Formato(negrito).Limite(22));
    s.ImprimeItem(l.secretaria, 33.86, vgPosLin, Formato(negrito).Limite(6));
    s.ImprimeItem(l.descricaoSecretaria, 43.38, vgPosLin, Formato(negrito).Limite(120));
    vgPosLin += AjustaAlturaTexto(kSecretaria);
}

void CorpoMultas::Colunas(output::SaidaRelatorio& s) {
    const double y = vgPosLin;
    s.ImprimeItem(QStringLiteral("VEÍCULO"), 13.75, y, Formato().Limite(16));
    Regua(s, 13.75, y + 4.79, 284.65, y + 4.79);
    s.ImprimeItem(QStringLiteral("MOTORISTA"), 85.71, y, Formato().Limite(25));
    s.ImprimeItem(QStringLiteral("LOCAL DA INFRAÇÃO"), 146.03, y, Formato().Limite(33));
    s.ImprimeItem(QStringLiteral("DATA INFRAÇÃO"), 232.8, y, Formato().Limite(29));
    s.ImprimeItem(QStringLiteral("HORA INFRAÇÃO"), 259.25, y, Formato().Limite(28));
    Regua(s, 13.75, y + 17.49, 284.65, y + 17.49);
    vgPosLin += AjustaAlturaTexto(kColunas);
}

void CorpoMultas::Multa(output::SaidaRelatorio& s, const Passo& l) {
    const double y = vgPosLin;
    // The plate is cut 1 mm before the vehicle's description.
    s.ImprimeItem(l.placa, 13.75, y, Formato().Limite(30.15 - 13.75 - 1));
    s.ImprimeItem(l.veiculo, 30.15, y, Formato().Limite(51));
    s.ImprimeItem(l.motorista, 85.71, y, Formato().Limite(58));
    s.ImprimeItem(l.local, 146.03, y, Formato().Limite(85));
    if (!l.dataInfracao.isNull())
        s.ImprimeItem(l.dataInfracao, 232.8, y, Formato().Limite(18), kData);
    s.ImprimeItem(l.hora, 259.25, y, Formato().Limite(11));
    const double r = y + 4.23;
    s.ImprimeItem(QStringLiteral("INFRAÇÃO"), 13.75, r, Formato().Limite(28));
    s.ImprimeItem(QStringLiteral("NATUREZA / PONTOS"), 176.71, r, Formato().Limite(35));
    s.ImprimeItem(QStringLiteral("VENCIMENTO"), 214.81, r, Formato().Limite(23));
    s.ImprimeItem(QStringLiteral("SITUAÇÃO"), 266.66, r, Formato().Limite(17));
    s.ImprimeItem(QStringLiteral("VALOR INFRAÇÃO"), 262.5, r, Formato().Limite(26).Direita());
    const double v = y + 8.46;
    s.ImprimeItem(l.infracao, 13.75, v, Formato().Limite(161));
    s.ImprimeItem(l.natureza, 176.71, v, Formato().Limite(35));
    if (!l.vencimento.isNull())
        s.ImprimeItem(l.vencimento, 214.81, v, Formato().Limite(18), kData);
    s.ImprimeItem(l.paga, 269.84, v, Formato().Limite(12));
    if (!l.valor.isNull())
        s.ImprimeItem(l.valor, 257.21, v, Formato().Limite(17).Direita(), kValorMulta);
}

void CorpoMultas::Totais(output::SaidaRelatorio& s, const char* rotulo, const char* rotuloValor, const Passo& l,
                         double limiteRotulo) {
    const Formato negrito = Formato().Peso(700);
    s.ImprimeItem(QString::fromUtf8(rotulo), 6.34, vgPosLin, Formato(negrito).Limite(limiteRotulo));
    s.ImprimeItem(l.conta, 52.91, vgPosLin, Formato(negrito).Limite(12), kConta);
    s.ImprimeItem(QString::fromUtf8(rotuloValor), 227.47, vgPosLin, Formato(negrito).Limite(37).Direita());
    PoeFiguras(s, vgPosLin, {{l.soma, 258.21, negrito, 27, kValor}});
}

double CorpoMultas::Linha(output::SaidaRelatorio& s, int i) {
    const Passo& l = m_linhas[size_t(i)];
    double lacuna = 0;
    switch (l.tipo) {
    case Tipo::Multa:
        // A secretariat opens with its line and the column heads; a page that begins inside it
        // repeats its line alone.
        if (l.primeiraDoGrupo || vgPrimeiraDaPagina)
            Secretaria(s, l);
        if (l.primeiraDoGrupo)
            Colunas(s);
        Multa(s, l);
        lacuna = AvancaLinha(kMulta, 1);
        break;
    case Tipo::SubTotal:
        // On a page of its own the subtotal stands at the top of the body.
        if (!vgPrimeiraDaPagina)
            vgPosLin += AjustaAlturaTexto(0.79) - AjustaAlturaTexto(1);
        Regua(s, 6.34, vgPosLin + 3.7, 285.71, vgPosLin + 3.7);
        Totais(s, "Multas da Secretaria:", "Total da Secretaria >>>", l, 42);
        lacuna = AvancaLinha(kTotal, 1);
        break;
    case Tipo::Total:
        if (!vgPrimeiraDaPagina)
            vgPosLin -= AjustaAlturaTexto(1);
        vgPosLin += AjustaAlturaTexto(0.52);
        Totais(s, "Total de Multas no Período:", "Total no Período >>>", l, 46);
        vgPosLin += AjustaAlturaTexto(3.43);
        break;
    }
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return lacuna;
}

} // namespace zov::reports
