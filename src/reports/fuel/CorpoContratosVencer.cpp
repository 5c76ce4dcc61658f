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

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFim = 250; // mm: the page's bottom limit
constexpr double kEps = 1e-9;
constexpr double kQuaseFim = 14.55; // mm: the room a contract's items sub-heading and first item need
const Formato kNarrow = Formato().Fonte(QStringLiteral("Arial Narrow"));
const QString kMascara = QStringLiteral("9.999.999,99");

} // namespace

Decimal CorpoContratosVencer::Abastecidos(const QString& contrato, const QString& combustivel) const {
    if (!m_abastecidos) {
        // One reading of the items posted against contracts, in their stored order, serves every
        // contract item of the run. Each addition is rounded to cents, half to even: a litre count
        // ending in half a cent goes up or down by the sum before it, so the sum follows the items'
        // order and is made here; the statement gives each item's contract and fuel as one key.
        m_abastecidos.emplace();
        auto rs = Abre(QStringLiteral("SELECT UCase(Numero_contrato) & '|' & UCase(Codigo_c) AS Chave, Qtd_posta FROM "
                                      "[Item abastece] WHERE LEN(Numero_contrato) > 0 AND Qtd_posta Is Not Null"));
        engine::Field& chave = rs->Fields(0);
        engine::Field& litros = rs->Fields(1);
        QString anterior;
        Decimal* soma = nullptr; // the previous item's sum: consecutive items often share it
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString c = chave.Value().toString();
            if (!soma || c != anterior) {
                soma = &(*m_abastecidos)[c];
                anterior = c;
            }
            *soma = (*soma + ValorDecimal(litros.Value())).roundHalfEven(2);
        }
    }
    return m_abastecidos->value(contrato.toUpper() + u'|' + combustivel.toUpper());
}

void CorpoContratosVencer::LeItens(const QString& numero, bool haItens) {
    Passo& contrato = m_linhas.back();
    if (!haItens) { // no item in the whole table: a gap where the items would stand
        contrato.avanco = AjustaAlturaTexto(kQuaseFim) + AjustaAlturaTexto(1);
        return;
    }
    // The items follow the contract in the order of the items' key (contract, fuel): when none is
    // filed at or after this contract there is nothing to close; otherwise the rule closes them, even
    // when the next item filed belongs to a later contract.
    auto seguinte = Abre(QStringLiteral("SELECT TOP 1 Numero_contrato FROM [Item contrato] WHERE Numero_contrato >= ? "
                                        "ORDER BY Numero_contrato, Codigo_c"),
                         {numero});
    if (seguinte->Eof()) {
        contrato.avanco = AjustaAlturaTexto(1);
        return;
    }
    auto itens = Abre(QStringLiteral("SELECT i.Codigo_c, i.Litros, c.Descricao FROM [Item contrato] AS i LEFT JOIN "
                                     "Combustivel AS c ON c.Codigo_c = i.Codigo_c WHERE i.Numero_contrato = ? "
                                     "ORDER BY i.Codigo_c"),
                      {numero});
    bool primeiro = true;
    for (; !itens->Eof(); itens->MoveNext()) {
        Passo l{Tipo::Item};
        const QString codigo = TextoDoCampo(*itens, "Codigo_c");
        l.combustivel = TextoDoCampo(*itens, "Descricao");
        l.litros = ValorDecimal(itens->Fields(QStringLiteral("Litros")).Value());
        l.abastecidos = Abastecidos(numero, codigo);
        l.primeiro = primeiro;
        primeiro = false;
        m_linhas.push_back(l);
    }
    m_linhas.push_back({Tipo::Regua});
}

int CorpoContratosVencer::AbreConsulta() {
    m_linhas.clear();
    m_abastecidos.reset();
    vgProxima = 0;
    // Every run reads the user's filter and order afresh.
    vgQueryAtual = ComFiltro(ConsultaBase(), {}, QStringLiteral("Numero_contrato"));
    auto rs = Abre(vgQueryAtual);
    if (rs->Eof())
        return 0;
    const QDate hoje = vgHoje.isValid() ? vgHoje : core::Hoje();
    const bool haItens = !Abre(QStringLiteral("SELECT TOP 1 Numero_contrato FROM [Item contrato]"))->Eof();
    for (; !rs->Eof(); rs->MoveNext()) {
        Passo l;
        l.numero = TextoDoCampo(*rs, "Numero_contrato");
        l.contratado = TextoDoCampo(*rs, "Contratado");
        l.inicio = rs->Fields(QStringLiteral("Data_inicio")).Value();
        l.final_ = rs->Fields(QStringLiteral("Data_final")).Value();
        const QDate fim = l.final_.isNull() ? QDate() : l.final_.toDate();
        l.vence = fim.isValid() && hoje.daysTo(fim) <= vgDias;
        m_linhas.push_back(l);
        if (l.vence)
            LeItens(l.numero, haItens);
    }
    return int(m_linhas.size());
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
