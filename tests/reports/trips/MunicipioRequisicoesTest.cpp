// On a generated municipality: the parts-by-vehicle report's grand total equals the sum of the
// vehicle's items less its discounts, computed in plain SQL on the file by the sqlite3 tool; the
// items of many postings read together are each posting's own; a period's requisitions read in stages
// print each posting the user's filter leaves once, in the user's order, with its own figures.
#include "MunicipioEmEtapas.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/comum/ItensDasPostagens.h"
#include "reports/trips/CorpoPecasPorVeiculo.h"
#include "reports/trips/RequisicaoDesenhada.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

using MunicipioRequisicoes = MunicipioEmEtapas;

TEST_F(MunicipioRequisicoes, PecasPorVeiculoNoAnoIgualASomaIndependente) {
    const QString ano = QStringLiteral("date([Data reposicao]) BETWEEN '2026-01-01' AND '2026-12-31'");
    const QString veiculo = Sqlite(QStringLiteral("SELECT Veiculo FROM Reposicao WHERE Desconto_valor > 0 AND %1 "
                                                  "GROUP BY Veiculo COLLATE BINARY ORDER BY count(*) DESC, Veiculo COLLATE BINARY LIMIT 1").arg(ano));
    ASSERT_EQ(veiculo.size(), 3) << "the municipality has no discount to print";
    // Ten-thousandths as integers: the sums are exact. The text columns carry the program's
    // Portuguese collation, which the tool does not know: they are compared byte for byte.
    const qint64 itens =
        Sqlite(QStringLiteral("SELECT sum(CAST(round(i.Total * 10000) AS INTEGER)) FROM [Item reposicao] i JOIN Reposicao h "
                              "ON i.[Data reposicao] = h.[Data reposicao] AND i.[Numero reposicao] = h.[Numero reposicao] COLLATE BINARY "
                              "AND i.Veiculo = h.Veiculo COLLATE BINARY WHERE h.Veiculo = '%1' COLLATE BINARY AND date(h.[Data reposicao]) BETWEEN "
                              "'2026-01-01' AND '2026-12-31'").arg(veiculo))
            .toLongLong();
    const qint64 descontos = Sqlite(QStringLiteral("SELECT sum(CAST(round(Desconto_valor * 10000) AS INTEGER)) FROM "
                                                   "Reposicao WHERE Veiculo = '%1' COLLATE BINARY AND Desconto_valor > 0 AND %2")
                                        .arg(veiculo, ano))
                                 .toLongLong();
    const int comDesconto = Sqlite(QStringLiteral("SELECT count(*) FROM Reposicao WHERE Veiculo = '%1' COLLATE BINARY AND "
                                                  "Desconto_valor > 0 AND %2").arg(veiculo, ano)).toInt();
    ASSERT_GT(itens, 0);
    ASSERT_GT(descontos, 0);
    const Decimal esperado = Decimal::fromRaw(itens - descontos);

    CorpoPecasPorVeiculo corpo;
    corpo.DataInicial = QDate(2026, 1, 1);
    corpo.DataFinal = QDate(2026, 12, 31);
    corpo.VeiculoEscolhido = veiculo;
    const Pdf pdf = Roda(corpo);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    ASSERT_FALSE(pdf.paginas.isEmpty());
    EXPECT_EQ(corpo.TotalGeral(), esperado);
    EXPECT_TRUE(pdf.paginas.last().contains(QStringLiteral("Total Geral >>>")));
    EXPECT_TRUE(pdf.paginas.last().contains(esperado.format(2, u',', u'.'))) << esperado.format(2).toStdString();
    EXPECT_EQ(pdf.Texto().count(QStringLiteral("Desconto >>>")), comDesconto);
    // The pages are numbered in turn.
    for (int p = 0; p < pdf.paginas.size(); ++p)
        EXPECT_EQ(NumerosPag(pdf.paginas[p]), QList<int>{p + 1});
}

// A run's postings' items read together are, posting by posting, what each posting's own
// statement reads: for the many fill-ups of a month (one statement over their days), for a few
// spread over the year (each read alone), for a key named twice and for a posting without a date.
TEST_F(MunicipioRequisicoes, ItensLidosJuntosSaoOsDeCadaPostagem) {
    engine::Database& db = *core::gBD[0];
    const FonteItens fonte{QStringLiteral("[Item abastece]"), QStringLiteral("Data abastece"), QStringLiteral("Numero abastece"),
                           QStringLiteral("Codigo_c, Qtd_posta, Total"), QStringLiteral("[Tipo combustivel], Codigo_c")};
    const auto postagens = [&](const QString& onde) {
        std::vector<ChavePostagem> p;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Data abastece], [Numero abastece], Veiculo FROM Abastecimento "
                                                  "WHERE %1 ORDER BY [Numero abastece]").arg(onde),
                                   engine::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            p.push_back({rs->Fields(0).Value(), rs->Fields(1).Value(), rs->Fields(2).Value()});
        return p;
    };
    // Either run also names its second posting again and its first without a date.
    const auto comRepetidas = [](std::vector<ChavePostagem> p) {
        p.push_back(p[1]);
        p.push_back({QVariant(), p[0].numero, p[0].veiculo});
        return p;
    };
    const std::vector<ChavePostagem> poucas =
        postagens(QStringLiteral("[Numero abastece] IN ('01.05.001', '06.15.002', '12.28.003')"));
    ASSERT_EQ(poucas.size(), 3u);
    const std::vector<ChavePostagem> marco =
        postagens(QStringLiteral("[Data abastece] >= #03/01/2026# AND [Data abastece] <= #03/31/2026#"));
    ASSERT_GT(marco.size(), 100u);
    for (const auto& caso : {std::pair{"março", comRepetidas(marco)}, std::pair{"três no ano", comRepetidas(poucas)}}) {
        SCOPED_TRACE(caso.first);
        const std::vector<std::vector<QVariantList>> juntos = ItensDasPostagens(db, fonte, caso.second);
        ASSERT_EQ(juntos.size(), caso.second.size());
        int comItens = 0;
        for (size_t i = 0; i < caso.second.size(); ++i) {
            const ChavePostagem& p = caso.second[i];
            std::vector<QVariantList> proprios;
            auto rs = db.OpenRecordset(SqlDaPostagem(fonte), engine::Parametros{p.data, p.numero, p.veiculo},
                                       engine::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext())
                proprios.push_back({rs->Fields(0).Value(), rs->Fields(1).Value(), rs->Fields(2).Value()});
            EXPECT_EQ(juntos[i], proprios) << p.numero.toString().toStdString();
            comItens += !proprios.empty();
        }
        EXPECT_GE(comItens, int(caso.second.size()) - 1);
    }
}

// A period's requisitions are read in stages (the first postings in the report's order, then all
// of them again, those taken skipped). With the user's filter (two vehicles of one secretariat)
// and order (odometer, highest first), each posting the filter leaves is printed once, in number
// order and then the user's, with its own plate, odometer and items. The generated numbers are
// unique in a month, so the test gives a few numbers a second fill-up of the other vehicle, its
// odometer set so that the user's order and the posting key's disagree: one such pair stands
// across the first stage's end, two in the later stage.
TEST_F(MunicipioRequisicoes, FiltroEOrdemDoUsuarioNasEtapas) {
    const MesComPares mes = MarcoComPares(RequisicaoDesenhada::kPostagensDaPrimeiraEtapa);
    ASSERT_GT(mes.postagens, 0);

    // Each posting of the filter in the report's order (number), the user's, then the key's: its
    // number, plate, odometer, its items' sum (in ten-thousandths) and each item's litres and total.
    const QString mesmaChave = QStringLiteral("i.[Data abastece] = h.[Data abastece] AND i.[Numero abastece] = "
                                              "h.[Numero abastece] COLLATE BINARY AND i.Veiculo = h.Veiculo COLLATE BINARY");
    const QStringList esperados =
        Sqlite(QStringLiteral("SELECT h.[Numero abastece], v.Placa, h.Kmrodados, "
                              "(SELECT coalesce(sum(CAST(round(i.Total * 10000) AS INTEGER)), 0) FROM [Item abastece] i "
                              "WHERE %5), (SELECT group_concat(i.Qtd_posta || '/' || CAST(round(i.Total * 10000) AS "
                              "INTEGER), ';') FROM [Item abastece] i WHERE %5) FROM Abastecimento h "
                              "LEFT JOIN Veiculo v ON v.Codigo_v = h.Veiculo COLLATE BINARY "
                              "WHERE %1 AND h.[Codigo secretaria] = '%2' COLLATE BINARY "
                              "AND h.Veiculo COLLATE BINARY IN ('%3', '%4') "
                              "ORDER BY h.[Numero abastece] COLLATE BINARY, h.Kmrodados DESC, h.[Data abastece], "
                              "h.Veiculo COLLATE BINARY")
                   .arg(MarcoNoSqlite(), mes.secretaria, mes.veiculos[0], mes.veiculos[1], mesmaChave))
            .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(esperados.size(), mes.postagens);

    RequisicaoDesenhada corpo(RequisicaoDeAbastecimento());
    corpo.porPeriodo = true;
    corpo.dataInicial = QDate(2026, 3, 1);
    corpo.dataFinal = QDate(2026, 3, 31);
    corpo.DefineFiltro(mes.filtro, OrdemDoUsuario());
    const Pdf pdf = Roda(corpo);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    EXPECT_EQ(pdf.paginas.size(), (esperados.size() + 1) / 2);

    // Each posting's number once; its block runs to the next posting's number and holds its own
    // figures, the next posting's begin after that number.
    const QString texto = pdf.Texto();
    const NumerosImpressos impressos = Numeros(texto);
    QStringList numeros;
    for (const QString& e : esperados)
        numeros << e.section(u'|', 0, 0);
    ASSERT_EQ(impressos.numeros.join(u' ').toStdString(), numeros.join(u' ').toStdString());
    const auto valor = [](const QString& decimosMilesimos) {
        return Decimal::fromRaw(decimosMilesimos.toLongLong()).format(2, u',', u'.');
    };
    for (qsizetype n = 0; n < esperados.size(); ++n) {
        const QStringList e = esperados[n].split(u'|');
        ASSERT_EQ(e.size(), 5) << esperados[n].toStdString();
        const QString bloco =
            texto.mid(impressos.inicios[size_t(n)], impressos.inicios[size_t(n + 1)] - impressos.inicios[size_t(n)]);
        SCOPED_TRACE(esperados[n].toStdString() + "\n" + bloco.toStdString());
        EXPECT_EQ(Figuras(bloco, e[1]), 1) << "placa";
        EXPECT_EQ(Figuras(bloco, Decimais(e[2], 0, u'.')), 1) << "km";
        EXPECT_GE(Figuras(bloco, valor(e[3])), 1) << "total";
        for (const QString& item : e[4].split(u';', Qt::SkipEmptyParts)) {
            EXPECT_GE(Figuras(bloco, Decimais(item.section(u'/', 0, 0), 3, u'.')), 1) << "litros " << item.toStdString();
            EXPECT_GE(Figuras(bloco, valor(item.section(u'/', 1, 1))), 1) << "valor " << item.toStdString();
        }
    }
}

} // namespace
