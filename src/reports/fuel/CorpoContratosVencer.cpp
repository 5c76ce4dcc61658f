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

// The statements of a run, by place in its first stage: the due contracts with items (the user's
// filter and order, whose first rows name the contracts whose litres the stage reads), every contract
// (the user's query), whether any contract has items, every contract's items, the contracts with an
// item filed at or after them, and the items posted against the first due contracts. The second
// stage holds the items posted against every other contract.
enum Lugar { kDevidos, kContratos, kHaItens, kItens, kSeguintes, kAbastecidos };

// The due contracts with items whose litres supplied the first stage reads: more than a page holds
// of contracts of four or five fuels (six). Each costs every fill-up item ever posted against it,
// read through the contract's index, so the stage stays small; a first page of contracts with fewer
// fuels waits for the second stage. Contracts not due need no litres, nor those without items.
constexpr int kContratosDaPrimeira = 8;

// The contracts due: an end date before the day after the last day counted (the dates compared
// without the time of day), the ? mark that day.
const QString kDevido = QStringLiteral("Data_final < ?");

// The items posted against contracts (contract, fuel, litres), those whose contract the condition
// contrato leaves, in their stored order (the table's: the order of one contract and fuel's entries
// in the contract's index is the same).
QString SqlAbastecidos(const QString& contrato) {
    return QStringLiteral("SELECT Numero_contrato, Codigo_c, Qtd_posta FROM [Item abastece] WHERE LEN(Numero_contrato) > 0 "
                          "AND Qtd_posta Is Not Null AND Numero_contrato ") +
           contrato;
}

// The same for a few contracts: their items found in the contract's index alone, then read in the
// table's order. One contract's items lie all over the table: read in the index's order, each would
// be a page of its own, read again and again.
QString SqlAbastecidosDe(const QString& contratos) {
    return QStringLiteral("SELECT a.Numero_contrato, a.Codigo_c, a.Qtd_posta FROM [Item abastece] AS a WHERE a.Qtd_posta "
                          "Is Not Null AND a.rowid IN (SELECT i.rowid FROM [Item abastece] AS i WHERE "
                          "LEN(i.Numero_contrato) > 0 AND i.Numero_contrato ") +
           contratos + u')';
}

// The later stages read the other contracts' items in parts of the table by row, in its order:
// each part is summed while the next is read, where the whole table's rows, summed after its
// reading, had kept the pages waiting for both.
constexpr int kPartes = 4;

// SqlAbastecidos(contrato) over part parte of kPartes: the rows whose rowid lies past the part
// before's bound, up to its own (the table's last rowid shared out; the first part has no lower
// bound and the last no upper, so every row lies in one part).
QString SqlAbastecidosDaParte(const QString& contrato, int parte) {
    const QString limite = QStringLiteral("(SELECT MAX(u.rowid) FROM [Item abastece] AS u) * %1 / %2");
    QString sql = SqlAbastecidos(contrato);
    if (parte > 0)
        sql += QStringLiteral(" AND [Item abastece].rowid > ") + limite.arg(parte).arg(kPartes);
    if (parte + 1 < kPartes)
        sql += QStringLiteral(" AND [Item abastece].rowid <= ") + limite.arg(parte + 1).arg(kPartes);
    return sql;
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
    // The contract and fuel compare without case, as the database compares them.
    // A contract's items lie all over the table, so nearly every row names another contract and fuel
    // than the row before it, while a run names only a few hundred: each spelling the rows give is
    // folded into its key once, and a row finds its sum by its spelling alone (a key folded and
    // joined for every row cost about as much as reading the rows).
    engine::Field& contrato = rs.Fields(0);
    engine::Field& combustivel = rs.Fields(1);
    engine::Field& litros = rs.Fields(2);
    std::vector<std::pair<QString, Decimal>> somas;          // key and sum, from the stages before
    QHash<QString, qsizetype> porChave;                      // place in somas
    QHash<std::pair<QString, QString>, qsizetype> porGrafia; // place in somas of a spelling
    for (; !rs.Eof(); rs.MoveNext()) {
        std::pair<QString, QString> grafia{contrato.Value().toString(), combustivel.Value().toString()};
        auto lugar = porGrafia.constFind(grafia);
        if (lugar == porGrafia.cend()) {
            const QString chave = Chave(grafia.first, grafia.second);
            auto daChave = porChave.constFind(chave);
            if (daChave == porChave.cend()) {
                daChave = porChave.insert(chave, qsizetype(somas.size()));
                somas.emplace_back(chave, m_abastecidos.value(chave));
            }
            lugar = porGrafia.insert(std::move(grafia), *daChave);
        }
        Decimal& soma = somas[size_t(*lugar)].second;
        soma = (soma + ValorDecimal(litros.Value())).roundHalfEven(2);
    }
    for (const auto& [chave, soma] : somas)
        m_abastecidos.insert(chave, soma);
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

void CorpoContratosVencer::MontaContratos(bool todos) {
    for (; m_montados < int(m_contratos.size()); ++m_montados) {
        const Passo& l = m_contratos[size_t(m_montados)];
        // A due contract with items whose litres are still to be read waits for the later stage.
        if (!todos && l.vence && m_itens.contains(l.numero) && !m_somados.contains(l.numero))
            return;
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
    m_somados.clear();
    m_montados = 0;
    vgProxima = 0;
    // Every run reads the user's filter and order afresh.
    vgQueryAtual = ComFiltro(ConsultaBase(), {}, QStringLiteral("Numero_contrato"));
    const QDate hoje = vgHoje.isValid() ? vgHoje : core::Hoje();
    const QVariant aposOUltimoDia(hoje.addDays(vgDias + 1));
    // The due contracts with items in the report's order: their first rows are the contracts
    // whose litres the first stage reads, bound in the first stage's statement and left out of the
    // second's.
    const Instrucao devidos{
        ComFiltro(QStringLiteral("SELECT Numero_contrato FROM Contrato"),
                  kDevido + QStringLiteral(" AND EXISTS (SELECT i.Numero_contrato FROM [Item contrato] AS i WHERE "
                                           "i.Numero_contrato = Contrato.Numero_contrato)"),
                  QStringLiteral("Numero_contrato")),
        {aposOUltimoDia}, {}};
    Instrucao primeiros{SqlAbastecidosDe(QStringLiteral("IN (%1)").arg(ListaDeMarcas(kContratosDaPrimeira))),
                        {}, QStringLiteral("Numero_contrato")};
    primeiros.linhasDaPrimeira = kContratosDaPrimeira;
    // Every statement of the run in one read transaction on a thread of its own: first the
    // contracts, their items and the litres supplied of the first due contracts (the first page's),
    // then those of the other contracts, a part of the table at a time.
    Etapas etapas{{devidos,
                   {vgQueryAtual, {}, {}},
                   {QStringLiteral("SELECT TOP 1 Numero_contrato FROM [Item contrato]"), {}, {}},
                   // Each contract's items as its own number names them, in fuel order.
                   {QStringLiteral("SELECT k.Numero_contrato AS Contrato, i.Codigo_c, i.Litros, c.Descricao FROM (Contrato AS k "
                                   "INNER JOIN [Item contrato] AS i ON i.Numero_contrato = k.Numero_contrato) LEFT JOIN "
                                   "Combustivel AS c ON c.Codigo_c = i.Codigo_c ORDER BY k.Numero_contrato, i.Codigo_c"),
                    {}, {}},
                   {QStringLiteral("SELECT k.Numero_contrato FROM Contrato AS k WHERE EXISTS (SELECT i.Numero_contrato FROM "
                                   "[Item contrato] AS i WHERE i.Numero_contrato >= k.Numero_contrato)"),
                    {}, {}},
                   primeiros}};
    // The others' items are most of the table: read through it (those of contracts not due too, which
    // the lines never show), faster than through the index. Read only when more contracts are due
    // than the first stage's (NOT IN a list padded with Null would hold no row).
    for (int parte = 0; parte < kPartes; ++parte) {
        Instrucao outros{SqlAbastecidosDaParte(QStringLiteral("NOT IN (%1)").arg(ListaDeMarcas(kContratosDaPrimeira)), parte),
                         {}, QStringLiteral("Numero_contrato")};
        outros.linhasDaPrimeira = kContratosDaPrimeira;
        etapas.push_back({devidos, outros});
    }
    LeEmEtapas(std::move(etapas));
    auto rs = Lido(0, kContratos);
    if (rs->Eof()) {
        EncerraLeitura();
        return 0;
    }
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
    int devidosComItens = 0;
    for (auto d = Lido(0, kDevidos); !d->Eof(); d->MoveNext(), ++devidosComItens)
        if (devidosComItens < kContratosDaPrimeira)
            m_somados.insert(TextoDoCampo(*d, "Numero_contrato"));
    SomaAbastecidos(*Lido(0, kAbastecidos));
    const bool tudoLido = devidosComItens <= kContratosDaPrimeira;
    if (tudoLido)
        EncerraLeitura(); // the first stage read the litres of every due contract
    MontaContratos(tudoLido);
    return int(m_linhas.size());
}

void CorpoContratosVencer::ProssegueLeitura(int etapa) {
    SomaAbastecidos(*Lido(etapa, 1));
    if (etapa + 1 == EtapasDaLeitura()) // every part summed
        MontaContratos(true);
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
