// On a generated municipality: the parts-by-vehicle report's grand total equals the sum of the
// vehicle's items less its discounts, computed in plain SQL on the file by the sqlite3 tool; the
// items of many postings read together are each posting's own; a period's requisitions read in stages
// print each posting the user's filter leaves once, with its own items.
#include "UnidadeRequisicoes.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/comum/ItensDasPostagens.h"
#include "reports/trips/CorpoPecasPorVeiculo.h"
#include "reports/trips/RequisicaoDesenhada.h"

#include <QRegularExpression>

#include <QProcess>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

class MunicipioRequisicoes : public UnidadeRequisicoes {
protected:
    void SetUp() override {
        UnidadeRequisicoes::SetUp();
        u.usaMunicipio(0.05);
        ASSERT_TRUE(core::AbreBancos(true));
    }
    // The sqlite3 tool's answer on the fleet database.
    QString Sqlite(const QString& sql) {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), u.arquivo(0), sql});
        EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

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

// A period's requisitions are read in stages (the first postings, then all of them again, those
// taken skipped): with the user's filter and order, the pages hold each posting the filter leaves
// once, in the report's order then the user's, as the statement gives them.
TEST_F(MunicipioRequisicoes, FiltroEOrdemDoUsuarioNasEtapas) {
    engine::Database& db = *core::gBD[0];
    const QString filtro = QStringLiteral("[Codigo secretaria] = '01'");
    const QString ordem = QStringLiteral("Kmrodados DESC");
    QStringList esperados;
    std::vector<Decimal> totais; // each posting's, the sum of its items
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Data abastece], [Numero abastece], Veiculo FROM Abastecimento "
                                              "WHERE [Data abastece] >= #03/01/2026# AND [Data abastece] <= #03/31/2026# "
                                              "AND %1 ORDER BY [Numero abastece], %2")
                                   .arg(filtro, ordem),
                               engine::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        esperados << rs->Fields(1).Value().toString();
        Decimal total;
        auto itens = db.OpenRecordset(QStringLiteral("SELECT Total FROM [Item abastece] WHERE [Data abastece] = ? AND "
                                                     "[Numero abastece] = ? AND Veiculo = ?"),
                                      engine::Parametros{rs->Fields(0).Value(), rs->Fields(1).Value(), rs->Fields(2).Value()},
                                      engine::dbOpenSnapshot);
        for (; !itens->Eof(); itens->MoveNext())
            total += ValorDecimal(itens->Fields(0).Value());
        totais.push_back(total);
    }
    ASSERT_GT(esperados.size(), 2 * RequisicaoDesenhada::kPostagensDaPrimeiraEtapa);

    RequisicaoDesenhada corpo(RequisicaoDeAbastecimento());
    corpo.porPeriodo = true;
    corpo.dataInicial = QDate(2026, 3, 1);
    corpo.dataFinal = QDate(2026, 3, 31);
    corpo.DefineFiltro(filtro, ordem);
    const Pdf pdf = Roda(corpo);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    // Each posting's number, and its items' total in its block (up to the next posting's number).
    QStringList impressos;
    const QString texto = pdf.Texto();
    static const QRegularExpression kNumero(QStringLiteral("\\b\\d\\d\\.\\d\\d\\.\\d\\d\\d\\b"));
    std::vector<qsizetype> inicios;
    for (auto m = kNumero.globalMatch(texto); m.hasNext();) {
        const auto n = m.next();
        impressos << n.captured();
        inicios.push_back(n.capturedStart());
    }
    ASSERT_EQ(impressos, esperados);
    inicios.push_back(texto.size());
    for (size_t k = 0; k < totais.size(); ++k)
        EXPECT_TRUE(texto.mid(inicios[k], inicios[k + 1] - inicios[k]).contains(totais[k].format(2, u',', u'.')))
            << esperados[int(k)].toStdString() << " sem o total " << totais[k].format(2).toStdString();
}

} // namespace
