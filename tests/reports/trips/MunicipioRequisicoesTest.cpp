// The parts-by-vehicle report on a generated municipality: its grand total equals the sum of the
// vehicle's items less its discounts, computed in plain SQL on the file by the sqlite3 tool.
#include "UnidadeRequisicoes.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "reports/trips/CorpoPecasPorVeiculo.h"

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

} // namespace
