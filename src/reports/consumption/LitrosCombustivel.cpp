#include "reports/consumption/LitrosCombustivel.h"

#include "engine/Field.h"
#include "engine/Recordset.h"
#include "reports/consumption/ArredondamentoConsumo.h"

#include <QLocale>

#include <map>
#include <optional>

namespace zov::reports {

namespace {

// The counted items' condition and its values; restricao, when given, narrows them further (its
// marks bound after the criterion's).
QString CondicaoLitros(const CriterioLitros& c, engine::Parametros& valores, const QString& restricao = {}) {
    // The months as a date range of the working year: the items of other years never count, and
    // the range reads the date index. The end is the next month's first day, excluded.
    const QDate inicio(c.ano, c.mesDe, 1);
    const QDate fim = c.mesAte >= 12 ? QDate(c.ano + 1, 1, 1) : QDate(c.ano, c.mesAte + 1, 1);
    QString onde = QStringLiteral("[Data abastece] >= ? AND [Data abastece] < ? AND Left([Tipo combustivel], 1) = '1'");
    valores << inicio << fim;
    if (!c.secretaria.isEmpty()) {
        onde += QStringLiteral(" AND [Codigo secretaria] = ?");
        valores << c.secretaria;
    }
    if (!restricao.isEmpty())
        onde += QStringLiteral(" AND ") + restricao;
    return onde;
}

const QString kColunas = QStringLiteral("SELECT Veiculo, Month([Data abastece]) AS Mes, [Tipo combustivel] AS Tipo, Codigo_c, ");

// The sums per vehicle, month, type and fuel, with the count of values that carry a fourth decimal.
QString SqlSomados(const QString& onde) {
    return kColunas + QStringLiteral("Sum(Qtd_posta) AS Litros, Sum(IIf(%1, 1, 0)) AS Quarta FROM [Item abastece] WHERE %2 "
                                     "GROUP BY Veiculo, Month([Data abastece]), [Tipo combustivel], Codigo_c")
                          .arg(ComQuartaDecimal(QStringLiteral("Qtd_posta")), onde);
}

// The items one by one in date order.
QString SqlItens(const QString& onde) {
    return kColunas + QStringLiteral("Qtd_posta AS Litros FROM [Item abastece] WHERE %1 ORDER BY [Data abastece]").arg(onde);
}

// The rows of either statement; with comQuarta, nothing when a sum counts a fourth decimal.
std::optional<std::vector<LitrosItem>> LeLinhas(engine::Recordset& rs, bool comQuarta) {
    std::vector<LitrosItem> itens;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (comQuarta && rs.Fields(5).Value().toInt() > 0)
            return std::nullopt;
        itens.push_back({rs.Fields(0).Value().toString(), rs.Fields(1).Value().toInt(), rs.Fields(2).Value().toString(),
                         rs.Fields(3).Value().toString(), ValorDecimal(rs.Fields(4).Value())});
    }
    return itens;
}

} // namespace

std::vector<LitrosItem> LeLitros(const AbreConsultaGrupos& abre, const CriterioLitros& c) {
    engine::Parametros valores;
    const QString onde = CondicaoLitros(c, valores);
    // One pass in the usual case: the sums, with the count of values that carry a fourth decimal.
    if (auto somados = LeLinhas(*abre(SqlSomados(onde), valores), true))
        return *somados;
    return *LeLinhas(*abre(SqlItens(onde), valores), false);
}

std::vector<engine::LeituraEmEtapas::Instrucao> InstrucoesLitros(const CriterioLitros& c, int lugar, const QString& restricao,
                                                                 const QString& campoDaPrimeira, int linhasDaPrimeira) {
    engine::Parametros valores;
    const QString onde = CondicaoLitros(c, valores, restricao);
    engine::LeituraEmEtapas::Instrucao somados{SqlSomados(onde), valores, campoDaPrimeira};
    somados.linhasDaPrimeira = linhasDaPrimeira;
    engine::LeituraEmEtapas::Instrucao itens = somados;
    itens.sql = SqlItens(onde);
    itens.porLinhaDe = lugar;
    itens.campoCondicao = QStringLiteral("Quarta");
    return {std::move(somados), std::move(itens)};
}

std::vector<LitrosItem> LitrosLidos(engine::Recordset& somados, engine::Recordset& itens) {
    if (auto s = LeLinhas(somados, true))
        return *s;
    return *LeLinhas(itens, false);
}

SomaLitros SomaPorVeiculoECombustivel(const std::vector<LitrosItem>& itens, const QHash<QString, QString>& descricoes) {
    SomaLitros s;
    std::map<std::pair<QString, QString>, Decimal> grupos;
    for (const LitrosItem& i : itens) {
        s.porVeiculo[i.veiculo].push_back(i);
        Decimal& g = grupos[{i.tipo, i.codigo}];
        g = SomaArredondada(g, i.litros);
    }
    for (const auto& [chave, litros] : grupos)
        s.porCombustivel.push_back({chave.second, descricoes.value(chave.second), {}, litros});
    return s;
}

QString NomeDoMes(int mes) {
    if (mes < 1 || mes > 12)
        return {};
    return QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(mes).toUpper();
}

} // namespace zov::reports
