#include "reports/fuel/CorpoContratosVencer.h"

#include "core/base/Relogio.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/TextoDoCampo.h"
#include "reports/consumption/FiguraImpressa.h"
#include "reports/consumption/GruposConsumo.h"
#include "reports/fuel/CabecalhoContratos.h"

#include <QHash>

#include <algorithm>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFim = 250; // mm: the page's bottom limit
constexpr double kEps = 1e-9;
constexpr double kQuaseFim = 14.55; // mm: the room a contract's items sub-heading and first item need
const Formato kNarrow = Formato().Fonte(QStringLiteral("Arial Narrow"));
const QString kMascara = QStringLiteral("9.999.999,99");

} // namespace

namespace {

// The statements of a run, by place in its first stage: the contracts (the user's query), whether
// any contract has items, every contract's items, the contracts with an item filed at or after
// them, and the items posted against the first contracts. The second stage holds the items posted
// against every contract.
enum Lugar { kContratos, kHaItens, kItens, kSeguintes, kAbastecidos };

// The contracts whose litres supplied the first stage reads: more than a page holds of due
// contracts of four or five fuels (six). Each costs a share of the items read through the index,
// so the stage stays small; a first page of contracts with fewer fuels, or not due, waits for the
// second stage.
constexpr int kContratosDaPrimeira = 8;

// The items posted against contracts, one key per item (its contract and fuel, in upper case),
// in their stored order (the table's, or the order of one contract and fuel's entries in the
// contract's index, which is the same); restricao narrows them.
QString SqlAbastecidos(const QString& restricao = {}) {
    return QStringLiteral("SELECT UCase(Numero_contrato) & '|' & UCase(Codigo_c) AS Chave, Qtd_posta FROM [Item abastece] "
                          "WHERE LEN(Numero_contrato) > 0 AND Qtd_posta Is Not Null") +
           (restricao.isEmpty() ? QString() : QStringLiteral(" AND ") + restricao);
}

QString Chave(const QString& contrato, const QString& combustivel) {
    return contrato.toUpper() + u'|' + combustivel.toUpper();
}

} // namespace

Decimal CorpoContratosVencer::Abastecidos(const QString& contrato, const QString& combustivel) {
    LeTudo();
    return m_abastecidos.value(Chave(contrato, combustivel));
}

void CorpoContratosVencer::SomaAbastecidos(engine::Recordset& rs) {
    // Each addition is rounded to cents, half to even: a litre count ending in half a cent goes up
    // or down by the sum before it, so the sum follows the items' order and is made here. The
    // stages read the items of different contracts: their sums add to those of the stages before.
    engine::Field& chave = rs.Fields(0);
    engine::Field& litros = rs.Fields(1);
    QString anterior;
    Decimal* soma = nullptr; // the previous item's sum: consecutive items often share it
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString c = chave.Value().toString();
        if (!soma || c != anterior) {
            soma = &m_abastecidos[c];
            anterior = c;
        }
        *soma = (*soma + ValorDecimal(litros.Value())).roundHalfEven(2);
    }
}

void CorpoContratosVencer::MontaItens(const QString& numero) {
    Passo& contrato = m_linhas.back();
    if (!m_haItens) { // no item in the whole table: a gap where the items would stand
        contrato.avanco = AjustaAlturaTexto(kQuaseFim) + AjustaAlturaTexto(1);
        return;
    }
    // The items follow the contract in the order of the items' key (contract, fuel): when none is
    // filed at or after this contract there is nothing to close; otherwise the rule closes them, even
    // when the next item filed belongs to a later contract.
    if (!m_comSeguinte.contains(numero)) {
        contrato.avanco = AjustaAlturaTexto(1);
        return;
    }
    for (Passo l : m_itens.value(numero)) {
        l.abastecidos = m_abastecidos.value(Chave(numero, l.numero));
        l.numero.clear(); // the fuel's code, only for the look-up
        m_linhas.push_back(l);
    }
    m_linhas.push_back({Tipo::Regua});
}

void CorpoContratosVencer::MontaContratos(int ate) {
    for (; m_montados < ate; ++m_montados) {
        const Passo& l = m_contratos[size_t(m_montados)];
        m_linhas.push_back(l);
        if (l.vence)
            MontaItens(l.numero);
    }
}

int CorpoContratosVencer::AbreConsulta() {
    EncerraLeitura();
    m_linhas.clear();
    m_contratos.clear();
    m_itens.clear();
    m_comSeguinte.clear();
    m_abastecidos.clear();
    m_montados = 0;
    vgProxima = 0;
    // Every run reads the user's filter and order afresh.
    vgQueryAtual = ComFiltro(ConsultaBase(), {}, QStringLiteral("Numero_contrato"));
    // Every statement of the run in one read transaction on a thread of its own: first the
    // contracts, their items and the litres supplied of the first contracts (the first page's),
    // then the litres supplied of every contract.
    // The first contracts' items, and in the second stage the others': the contracts' numbers of
    // the stage's first statement (the user's query) bound.
    const auto abastecidos = [](const char* lista) {
        Instrucao i{SqlAbastecidos(QStringLiteral("Numero_contrato %1 (%2)")
                                       .arg(QLatin1String(lista), ListaDeMarcas(kContratosDaPrimeira))),
                    {}, QStringLiteral("Numero_contrato")};
        i.linhasDaPrimeira = kContratosDaPrimeira;
        return i;
    };
    LeEmEtapas({{{vgQueryAtual, {}, {}},
                 {QStringLiteral("SELECT TOP 1 Numero_contrato FROM [Item contrato]"), {}, {}},
                 // Each contract's items as its own number names them, in fuel order.
                 {QStringLiteral("SELECT k.Numero_contrato AS Contrato, i.Codigo_c, i.Litros, c.Descricao FROM (Contrato AS k "
                                 "INNER JOIN [Item contrato] AS i ON i.Numero_contrato = k.Numero_contrato) LEFT JOIN "
                                 "Combustivel AS c ON c.Codigo_c = i.Codigo_c ORDER BY k.Numero_contrato, i.Codigo_c"),
                  {}, {}},
                 {QStringLiteral("SELECT k.Numero_contrato FROM Contrato AS k WHERE EXISTS (SELECT i.Numero_contrato FROM "
                                 "[Item contrato] AS i WHERE i.Numero_contrato >= k.Numero_contrato)"),
                  {}, {}},
                 abastecidos("IN")},
                // Read only when the query has more contracts than the first stage's (NOT IN a
                // list padded with Null would hold no row).
                {{vgQueryAtual, {}, {}}, abastecidos("NOT IN")}});
    auto rs = Lido(0, kContratos);
    if (rs->Eof()) {
        EncerraLeitura();
        return 0;
    }
    const QDate hoje = vgHoje.isValid() ? vgHoje : core::Hoje();
    m_haItens = !Lido(0, kHaItens)->Eof();
    for (auto itens = Lido(0, kItens); !itens->Eof(); itens->MoveNext()) {
        Passo l{Tipo::Item};
        l.numero = TextoDoCampo(*itens, "Codigo_c");
        l.combustivel = TextoDoCampo(*itens, "Descricao");
        l.litros = ValorDecimal(itens->Fields(QStringLiteral("Litros")).Value());
        std::vector<Passo>& doContrato = m_itens[TextoDoCampo(*itens, "Contrato")];
        l.primeiro = doContrato.empty();
        doContrato.push_back(l);
    }
    for (auto seguintes = Lido(0, kSeguintes); !seguintes->Eof(); seguintes->MoveNext())
        m_comSeguinte.insert(seguintes->Fields(0).Value().toString());
    for (; !rs->Eof(); rs->MoveNext()) {
        Passo l;
        l.numero = TextoDoCampo(*rs, "Numero_contrato");
        l.contratado = TextoDoCampo(*rs, "Contratado");
        l.inicio = rs->Fields(QStringLiteral("Data_inicio")).Value();
        l.final_ = rs->Fields(QStringLiteral("Data_final")).Value();
        const QDate fim = l.final_.isNull() ? QDate() : l.final_.toDate();
        l.vence = fim.isValid() && hoje.daysTo(fim) <= vgDias;
        m_contratos.push_back(l);
    }
    SomaAbastecidos(*Lido(0, kAbastecidos));
    const int n = int(m_contratos.size());
    MontaContratos(std::min(n, kContratosDaPrimeira));
    if (n <= kContratosDaPrimeira)
        EncerraLeitura(); // the first stage read every contract's litres
    return int(m_linhas.size());
}

void CorpoContratosVencer::ProssegueLeitura(int /*etapa: the one later stage*/) {
    SomaAbastecidos(*Lido(1, 1));
    MontaContratos(int(m_contratos.size()));
}

void CorpoContratosVencer::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    vgPrimeiraDaPagina = true;
    ModeloCabecalhoContratos m;
    m.x2Regua = 201.05;
    CabecalhoContratos(s, m, QStringLiteral("CONTRATO COM O POSTO À VENCER EM  %1  DIAS").arg(vgDias),
                       vgDataEmissao.date(), pagina);
    s.ImprimeItem(QStringLiteral("Numero do Contrato"), 1.05, 23.5, Formato(kNarrow).Limite(36));
    s.ImprimeItem(QStringLiteral("Data Inicio"), 33.86, 23.5, Formato(kNarrow).Limite(15));
    s.ImprimeItem(QStringLiteral("Data Termino"), 47.61, 23.5, Formato(kNarrow).Limite(20));
    s.ImprimeItem(QStringLiteral("Contratado"), 63.49, 23.5, Formato(kNarrow).Limite(19));
    Regua(s, 1.05, 28, 201.05, 28);
    Rodape(s, {251, 1.05, 201.05, 252, 201, 100, 1.05, 40});
    vgPosLin = AjustaAlturaTexto(28.5);
}

bool CorpoContratosVencer::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    const Passo& l = m_linhas[size_t(vgProxima)];
    switch (l.tipo) {
    case Tipo::Contrato:
        return vgPosLin + AjustaAlturaTexto(38.62) <= kFim + kEps;
    case Tipo::Item:
        // The first item also needs room for the sub-heading: near the bottom it opens the next page.
        if (l.primeiro && vgPosLin + kQuaseFim > kFim + kEps)
            return false;
        return vgPosLin + AjustaAlturaTexto(3.96) <= kFim + kEps;
    case Tipo::Regua:
        return true;
    }
    return true;
}

void CorpoContratosVencer::PoeSubtitulo(output::SaidaRelatorio& s) {
    vgPosLin += AjustaAlturaTexto(1.05);
    const double p = vgPosLin;
    s.ImprimeItem(QStringLiteral("Itens do Contrato"), 63.49, p, Formato(kNarrow).Limite(134).Centro(134.39));
    Regua(s, 62.43, p + 4.76, 201.05, p + 4.76);
    s.ImprimeItem(QStringLiteral("Descrição"), 62.43, p + 5.29, Formato(kNarrow).Limite(18));
    s.ImprimeItem(QStringLiteral("Litros no Contrato"), 148.98, p + 5.29, Formato(kNarrow).Limite(22).Direita());
    Regua(s, 62.43, p + 10.05, 201.05, p + 10.05);
    s.ImprimeItem(QStringLiteral("Litros Abastecidos"), 172.26, p + 5.29, Formato(kNarrow).Limite(22).Direita());
    s.ImprimeItem(QStringLiteral("Litros à Abastecer"), 197.66, p + 5.29, Formato(kNarrow).Limite(22).Direita());
    vgPosLin += AjustaAlturaTexto(10.58);
}

double CorpoContratosVencer::Linha(output::SaidaRelatorio& s, int i) {
    const Passo& l = m_linhas[size_t(i)];
    switch (l.tipo) {
    case Tipo::Contrato:
        if (l.vence) {
            s.ImprimeItem(l.numero, 5.29, vgPosLin, Formato(kNarrow).Limite(26));
            s.ImprimeItem(l.inicio.isNull() ? QVariant() : QVariant(l.inicio.toDate()), 33.86, vgPosLin,
                          Formato(kNarrow).Limite(18), kMascaraData);
            s.ImprimeItem(l.final_.isNull() ? QVariant() : QVariant(l.final_.toDate()), 47.61, vgPosLin,
                          Formato(kNarrow).Limite(18), kMascaraData);
            s.ImprimeItem(l.contratado, 63.49, vgPosLin, Formato(kNarrow).Limite(66));
            vgPosLin += AjustaAlturaTexto(4.23) + l.avanco;
        }
        break;
    case Tipo::Item:
        // Its contract's first item, or the first on a continuation page: the sub-heading first.
        if (l.primeiro || vgPrimeiraDaPagina)
            PoeSubtitulo(s);
        s.ImprimeItem(l.combustivel, 62.43, vgPosLin, Formato(kNarrow).Limite(63));
        PoeFiguras(s, vgPosLin,
                   {{l.litros, 148.04, kNarrow, 20, kMascara},
                    {l.abastecidos, 169.2, kNarrow, 20, kMascara},
                    {l.litros - l.abastecidos, 196.71, kNarrow, 20, kMascara}});
        vgPosLin += AjustaAlturaTexto(3.96);
        break;
    case Tipo::Regua:
        Regua(s, 1.05, vgPosLin, 201.05, vgPosLin);
        vgPosLin += AjustaAlturaTexto(1);
        break;
    }
    vgProxima = i + 1;
    vgPrimeiraDaPagina = false;
    return 0;
}

} // namespace zov::reports
