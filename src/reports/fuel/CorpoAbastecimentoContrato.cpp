#include "reports/fuel/CorpoAbastecimentoContrato.h"

#include "engine/Field.h"
#include "engine/Recordset.h"
#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/TextoDoCampo.h"
#include "reports/consumption/ArredondamentoConsumo.h"
#include "reports/consumption/FiguraImpressa.h"
#include "reports/consumption/GruposConsumo.h"
#include "reports/fuel/CabecalhoContratos.h"

#include <QHash>

namespace zov::reports {

using output::Formato;

namespace {

constexpr double kFim = 250; // mm: the page-break line
constexpr double kEps = 1e-9;
const Formato kNarrow = Formato().Fonte(QStringLiteral("Arial Narrow"));
const Formato kNarrowNegrito = Formato(kNarrow).Peso(700);
const QString kMascaraContrato = QStringLiteral("999999,999");

QString DataDoCampo(const QVariant& v) {
    return v.isNull() ? QString() : DataCurta(v.toDate());
}

} // namespace

void CorpoAbastecimentoContrato::LeContrato() {
    m_contratado.clear();
    m_dataInicio = m_dataFinal = QVariant();
    auto c = Abre(QStringLiteral("SELECT Contratado, Data_inicio, Data_final FROM Contrato WHERE Numero_contrato = ?"),
                  {vgContrato});
    if (c->Eof())
        return;
    m_contratado = TextoDoCampo(*c, "Contratado");
    m_dataInicio = c->Fields(QStringLiteral("Data_inicio")).Value();
    m_dataFinal = c->Fields(QStringLiteral("Data_final")).Value();
}

int CorpoAbastecimentoContrato::AbreConsulta() {
    m_linhas.clear();
    vgProxima = 0;
    vgQueryAtual = ComFiltro(ConsultaBase(),
                             QStringLiteral("((Numero_contrato = ?) AND [Data abastece] >= ?) AND [Data abastece] <= ?"),
                             QStringLiteral("Numero_contrato, Codigo_c, [Data abastece]"));
    auto rs = Abre(vgQueryAtual, {vgContrato, vgInicio, vgFim});
    if (rs->Eof())
        return 0;
    LeContrato();
    QHash<QString, QString> veiculos;
    auto v = Abre(QStringLiteral("SELECT Codigo_v, Descricao_v, Placa FROM Veiculo"));
    for (; !v->Eof(); v->MoveNext())
        veiculos.insert(TextoDoCampo(*v, "Codigo_v"), TextoDoCampo(*v, "Placa") + u' ' + TextoDoCampo(*v, "Descricao_v"));
    const QHash<QString, QString> combustiveis = Mapa(*Abre(QStringLiteral("SELECT Codigo_c, Descricao FROM Combustivel")));
    const QString sqlLitros =
        QStringLiteral("SELECT Litros FROM [Item contrato] WHERE Numero_contrato = ? AND Codigo_c = ?");

    // The items come by contract and fuel: a group is the run of items of one contract and one fuel.
    while (!rs->Eof()) {
        const QString contrato = TextoDoCampo(*rs, "Numero_contrato");
        const QString codigo = TextoDoCampo(*rs, "Codigo_c");
        m_linhas.push_back({Tipo::InicioGrupo});
        Passo fecho{Tipo::Fechamento};
        for (; !rs->Eof() && TextoDoCampo(*rs, "Numero_contrato") == contrato && TextoDoCampo(*rs, "Codigo_c") == codigo;
             rs->MoveNext()) {
            Passo l;
            l.data = rs->Fields(QStringLiteral("Data abastece")).Value().toDate();
            l.numero = TextoDoCampo(*rs, "Numero abastece");
            l.veiculo = veiculos.value(TextoDoCampo(*rs, "Veiculo"));
            l.combustivel = combustiveis.value(codigo);
            l.quantidade = ValorDecimal(rs->Fields(QStringLiteral("Qtd_posta")).Value());
            l.valor = ValorDecimal(rs->Fields(QStringLiteral("Total")).Value());
            fecho.quantidade += l.quantidade;
            fecho.valor = SomaArredondada(fecho.valor, l.valor);
            if (!vgResumido)
                m_linhas.push_back(l);
        }
        auto litros = Abre(sqlLitros, {vgContrato, codigo});
        if (!litros->Eof())
            fecho.litrosContrato = ValorDecimal(litros->Fields(0).Value());
        m_linhas.push_back(fecho);
    }
    return int(m_linhas.size());
}

void CorpoAbastecimentoContrato::Cabecalho(output::SaidaRelatorio& s, int pagina) {
    m_paginaNova = true;
    m_lacuna = 0;
    CabecalhoContratos(s, {},
                       QStringLiteral("ABASTECIMENTOS POR CONTRATO DE  %1  A  %2").arg(DataCurta(vgInicio), DataCurta(vgFim)),
                       vgDataEmissao.date(), pagina);
    Rodape(s, {251, 1.05, 193.91, 252, 193, 100, 1.05, 40});
    s.ImprimeItem(QStringLiteral("CONTRATO:  %1 - %2").arg(vgContrato, m_contratado), 1.05, 23.5, Formato().Limite(200));
    s.ImprimeItem(QStringLiteral("INÍCIO:  ") + DataDoCampo(m_dataInicio), 134, 23.5, Formato().Limite(50));
    s.ImprimeItem(QStringLiteral("TERMINO:  ") + DataDoCampo(m_dataFinal), 163, 23.5, Formato().Limite(50));
    Regua(s, 1.05, 27.5, 195, 27.5);
    if (vgResumido) {
        vgPosLin = AjustaAlturaTexto(28.5);
        return;
    }
    s.ImprimeItem(QStringLiteral("Data"), 1.05, 29, Formato().Limite(11));
    s.ImprimeItem(QStringLiteral("Número"), 17, 29, Formato().Limite(14));
    s.ImprimeItem(QStringLiteral("Veículo"), 30, 29, Formato().Limite(16));
    s.ImprimeItem(QStringLiteral("Combustível/Lubrificante"), 90, 29, Formato().Limite(90));
    s.ImprimeItem(QStringLiteral("QTD Posta"), 194.07, 29, Formato().Limite(20).Direita());
    Regua(s, 1.05, 33, 195, 33);
    vgPosLin = AjustaAlturaTexto(35);
}

bool CorpoAbastecimentoContrato::CabeLinha() const {
    if (size_t(vgProxima) >= m_linhas.size())
        return true;
    switch (m_linhas[size_t(vgProxima)].tipo) {
    case Tipo::InicioGrupo:
        return vgPosLin <= kFim + kEps;
    case Tipo::Item:
        return vgPosLin <= kFim - AjustaAlturaTexto(3.43) + kEps;
    case Tipo::Fechamento:
        return vgPosLin - m_lacuna + AjustaAlturaTexto(0.79) + AjustaAlturaTexto(3.43) <= kFim + kEps;
    }
    return true;
}

void CorpoAbastecimentoContrato::PoeFechamento(output::SaidaRelatorio& s, const Passo& l) {
    // On a page of its own the closing line stands at the page's first line.
    if (!m_paginaNova)
        vgPosLin += AjustaAlturaTexto(0.79) - m_lacuna;
    const double y = vgPosLin;
    if (l.litrosContrato) {
        s.ImprimeItem(QStringLiteral("Litros do Contrato:  "), 1.05, y, Formato(kNarrowNegrito).Limite(50));
        s.ImprimeItem(QStringLiteral("Saldo do Contrato:  "), 55, y, Formato(kNarrowNegrito).Limite(40));
        PoeFiguras(s, y,
                   {{*l.litrosContrato, 50, kNarrowNegrito, 30, kMascaraContrato},
                    {*l.litrosContrato - l.quantidade, 100, kNarrowNegrito, 17, kMascaraContrato}});
    }
    s.ImprimeItem(QStringLiteral("Total Consumido:"), 110, y, Formato(kNarrowNegrito).Limite(70));
    s.ImprimeItem(QStringLiteral("Total R$:"), 160, y, Formato(kNarrowNegrito).Limite(70));
    PoeFiguras(s, y,
               {{l.quantidade, 155, kNarrowNegrito, 17, kMascaraContrato},
                {l.valor, 195, kNarrowNegrito, 17, QStringLiteral("999.999,99")}});
    vgPosLin += AjustaAlturaTexto(4);
    Regua(s, 1.05, vgPosLin, 195, vgPosLin);
    vgPosLin += AjustaAlturaTexto(1);
}

double CorpoAbastecimentoContrato::Linha(output::SaidaRelatorio& s, int i) {
    const Passo& l = m_linhas[size_t(i)];
    vgProxima = i + 1;
    switch (l.tipo) {
    case Tipo::InicioGrupo:
        return 0; // a group begins on this page while the line position is at most the limit
    case Tipo::Fechamento:
        PoeFechamento(s, l);
        m_paginaNova = false;
        return m_lacuna = AvancaLinha(0, 1);
    case Tipo::Item:
        s.ImprimeItem(l.data, 1.05, vgPosLin, Formato(kNarrow).Limite(18), kMascaraData);
        s.ImprimeItem(l.numero, 17, vgPosLin, Formato(kNarrow).Limite(17));
        s.ImprimeItem(l.veiculo, 30, vgPosLin, Formato(kNarrow).Limite(55), QStringLiteral("@!"));
        s.ImprimeItem(l.combustivel, 90, vgPosLin, Formato(kNarrow).Limite(90));
        s.ImprimeItem(QVariant::fromValue(l.quantidade), 195, vgPosLin, Formato(kNarrow).Limite(17).Direita(),
                      kMascaraLitros);
        break;
    }
    m_paginaNova = false;
    return m_lacuna = AvancaLinha(3.43, 1);
}

} // namespace zov::reports
