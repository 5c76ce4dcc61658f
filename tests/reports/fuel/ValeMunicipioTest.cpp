// The voucher, the distribution report and the plate consult print on a generated municipality:
// what they print equals what plain SQL reads from the file with the sqlite3 tool.
#include "reports/trips/UnidadeRequisicoes.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "engine/Decimal.h"
#include "reports/fuel/CorpoAutorizacao.h"
#include "reports/fuel/CorpoConsultaPlaca.h"
#include "reports/fuel/CorpoDistribuicao.h"

#include <QProcess>
#include <QRegularExpression>

#include <cmath>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

class MunicipioVale : public UnidadeRequisicoes {
protected:
    void SetUp() override {
        UnidadeRequisicoes::SetUp();
        u.usaMunicipio(0.05);
        ASSERT_TRUE(core::AbreBancos(true));
    }
    // The sqlite3 tool's answer on the fleet database: rows, columns split by "|".
    QString Sqlite(const QString& sql) {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), u.arquivo(0), sql});
        EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The value as a report mask prints it: cut (not rounded) to casas places.
    static QString Decimais(const QString& valor, int casas, QChar milhar = QChar()) {
        const double escala = std::pow(10.0, casas);
        const double cortado = std::trunc(valor.toDouble() * escala + 1e-9) / escala;
        return Decimal::fromDouble(cortado).format(casas, u',', milhar);
    }
};

// The voucher of one fill-up carries its number, vehicle, fuel row, litres, odometer and value, as
// the file holds them (the first item of the fill-up, by the item table's order).
TEST_F(MunicipioVale, ValeDeUmAbastecimento) {
    const QStringList a =
        Sqlite(QStringLiteral(
                   "SELECT h.[Numero abastece], v.Placa, v.Descricao_v, c.Descricao, i.Qtd_posta, i.Total, h.Kmrodados "
                   "FROM Abastecimento h JOIN Veiculo v ON v.Codigo_v = h.Veiculo COLLATE BINARY "
                   "JOIN [Item abastece] i ON i.rowid = (SELECT min(rowid) FROM [Item abastece] j WHERE "
                   "j.[Numero abastece] = h.[Numero abastece] COLLATE BINARY AND j.Veiculo = h.Veiculo COLLATE BINARY "
                   "AND j.[Data abastece] = h.[Data abastece]) "
                   "JOIN Combustivel c ON c.Codigo_c = i.Codigo_c COLLATE BINARY "
                   "WHERE c.Descricao LIKE 'DIESEL%' ORDER BY h.rowid LIMIT 1 OFFSET 40"))
            .split(u'|');
    ASSERT_EQ(a.size(), 7) << a.join(u'|').toStdString();
    CorpoAutorizacao corpo;
    corpo.numero = a[0];
    const Pdf pdf = Roda(corpo);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    ASSERT_EQ(pdf.paginas.size(), 1);
    const QString& p = pdf.paginas[0];
    const QString km = Decimal::fromDouble(a[6].toDouble()).format(0, u',', u'.');
    for (const QString& t : {a[0], a[1], Decimais(a[4], 3), Decimais(a[5], 2, u'.'), km})
        EXPECT_EQ(p.count(t), 2) << t.toStdString() << "\n" << p.toStdString();
    EXPECT_EQ(p.count(a[2].left(20)), 2);
}

// A day of vouchers: every fill-up of the day, two per sheet, in number order.
TEST_F(MunicipioVale, ValesDeUmDia) {
    const QStringList numeros = Sqlite(QStringLiteral("SELECT [Numero abastece] FROM Abastecimento WHERE "
                                                      "date([Data abastece]) = '2026-03-16' ORDER BY [Numero abastece] COLLATE BINARY"))
                                    .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(numeros.size(), 2);
    CorpoAutorizacao corpo;
    corpo.porPeriodo = true;
    corpo.dataInicial = corpo.dataFinal = QDate(2026, 3, 16);
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), (numeros.size() + 1) / 2);
    for (int i = 0; i < numeros.size(); ++i)
        EXPECT_EQ(pdf.paginas[i / 2].count(numeros[i]), 2) << numeros[i].toStdString();
}

// One page per plan of the month (the municipality plans no fill-up by vehicle), each with its
// secretaria, fuel and monthly litres.
TEST_F(MunicipioVale, DistribuicaoUmaPaginaPorPlano) {
    const QStringList planos =
        Sqlite(QStringLiteral("SELECT s.Descricao, d.Qtd_posta FROM Distribui d JOIN Secretaria s ON s.[Codigo secretaria] = "
                              "d.[Codigo secretaria] COLLATE BINARY WHERE d.Mes = '03' COLLATE BINARY ORDER BY d.[Codigo secretaria] "
                              "COLLATE BINARY, d.Codigo_c COLLATE BINARY"))
            .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(planos.size(), 1);
    CorpoDistribuicao corpo;
    corpo.mes = QStringLiteral("03");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), planos.size());
    for (int i = 0; i < planos.size(); ++i) {
        const QStringList c = planos[i].split(u'|');
        EXPECT_TRUE(pdf.paginas[i].contains(c[0])) << i;
        EXPECT_TRUE(pdf.paginas[i].contains(Decimais(c[1], 3))) << c[1].toStdString() << "\n" << pdf.paginas[i].toStdString();
        EXPECT_EQ(NumerosPag(pdf.paginas[i]), QList<int>{i + 1});
    }
}

// The plate consult print of the vehicle with most fill-ups: its count, newest first.
TEST_F(MunicipioVale, ConsultaPorPlacaContaOsAbastecimentos) {
    const QStringList v = Sqlite(QStringLiteral("SELECT Veiculo, count(*) FROM Abastecimento GROUP BY Veiculo COLLATE BINARY "
                                                "ORDER BY count(*) DESC, Veiculo COLLATE BINARY LIMIT 1"))
                              .split(u'|');
    ASSERT_EQ(v.size(), 2);
    const QString maisNovo = Sqlite(QStringLiteral("SELECT [Numero abastece] FROM Abastecimento WHERE Veiculo = '%1' "
                                                   "COLLATE BINARY ORDER BY [Data abastece] DESC, [Numero abastece] COLLATE BINARY DESC LIMIT 1")
                                        .arg(v[0]));
    CorpoConsultaPlaca corpo;
    corpo.veiculo = v[0];
    const Pdf pdf = Roda(corpo);
    ASSERT_FALSE(pdf.paginas.isEmpty());
    EXPECT_TRUE(pdf.paginas.last().contains(QRegularExpression(QStringLiteral("\\b%1\\s+Abastecimento\\(s\\)").arg(v[1]))));
    const QRegularExpression numero(QStringLiteral("\\b\\d\\d\\.\\d\\d\\.\\d\\d\\d\\b"));
    EXPECT_EQ(int(pdf.Texto().count(numero)), v[1].toInt());
    EXPECT_EQ(numero.match(pdf.paginas[0]).captured(0), maisNovo);
}

} // namespace
