// The voucher, the distribution report and the plate consult print on a generated municipality:
// what they print equals what plain SQL reads from the file with the sqlite3 tool. A month's
// vouchers, read in stages, print each fill-up the user's filter leaves once, in the user's order.
#include "reports/trips/MunicipioEmEtapas.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "reports/fuel/CorpoAutorizacao.h"
#include "reports/fuel/CorpoConsultaPlaca.h"
#include "reports/fuel/CorpoDistribuicao.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

using MunicipioVale = MunicipioEmEtapas;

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

// A month's vouchers are read in stages (the first fill-ups in the report's order, then all of
// them again, those taken skipped). With the user's filter (two vehicles of one secretariat) and
// order (odometer, highest first), each fill-up the filter leaves is printed once, in number order
// and then the user's, with its own vehicle, odometer and first item. The generated numbers are
// unique in a month, so the test gives a few numbers a second fill-up of the other vehicle, its
// odometer set so that the user's order and the fill-up key's disagree: one such pair stands
// across the first stage's end, two in the later stage.
TEST_F(MunicipioVale, FiltroEOrdemDoUsuarioNasEtapas) {
    const MesComPares mes = MarcoComPares(CorpoAutorizacao::kPrimeiraEtapa);
    ASSERT_GT(mes.postagens, 0);

    // Each fill-up of the filter in the report's order (number), the user's, then the key's; its
    // plate, odometer and first item (by fuel type, then fuel) with the item's fuel.
    const QStringList esperados =
        Sqlite(QStringLiteral(
                   "SELECT h.[Numero abastece], v.Placa, h.Kmrodados, "
                   "(SELECT c.Descricao FROM Combustivel c WHERE c.Codigo_c = i.Codigo_c COLLATE BINARY "
                   "ORDER BY c.rowid LIMIT 1), i.Qtd_posta, i.Total FROM Abastecimento h "
                   "LEFT JOIN Veiculo v ON v.Codigo_v = h.Veiculo COLLATE BINARY "
                   "LEFT JOIN [Item abastece] i ON i.rowid = (SELECT j.rowid FROM [Item abastece] j WHERE "
                   "j.[Data abastece] = h.[Data abastece] AND j.[Numero abastece] = h.[Numero abastece] "
                   "COLLATE BINARY AND j.Veiculo = h.Veiculo COLLATE BINARY "
                   "ORDER BY j.[Tipo combustivel] COLLATE BINARY, j.Codigo_c COLLATE BINARY LIMIT 1) "
                   "WHERE %1 AND h.[Codigo secretaria] = '%2' COLLATE BINARY "
                   "AND h.Veiculo COLLATE BINARY IN ('%3', '%4') "
                   "ORDER BY h.[Numero abastece] COLLATE BINARY, h.Kmrodados DESC, h.[Data abastece], "
                   "h.Veiculo COLLATE BINARY")
                   .arg(MarcoNoSqlite(), mes.secretaria, mes.veiculos[0], mes.veiculos[1]))
            .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(esperados.size(), mes.postagens);

    CorpoAutorizacao corpo;
    corpo.porPeriodo = true;
    corpo.dataInicial = QDate(2026, 3, 1);
    corpo.dataFinal = QDate(2026, 3, 31);
    corpo.DefineFiltro(mes.filtro, OrdemDoUsuario());
    const Pdf pdf = Roda(corpo);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    EXPECT_EQ(pdf.paginas.size(), (esperados.size() + 1) / 2);

    // A voucher's number stands twice on its line (both copies); its block runs to the next
    // voucher's number and holds its own figures, the next voucher's begin after that number.
    const QString texto = pdf.Texto();
    const NumerosImpressos impressos = Numeros(texto);
    QStringList numeros;
    for (const QString& e : esperados)
        numeros << e.section(u'|', 0, 0) << e.section(u'|', 0, 0);
    ASSERT_EQ(impressos.numeros, numeros);
    // The fuels with a row on the form; the natural gas row's total has no thousands separator.
    const QStringList linhasDoForm{QStringLiteral("ETANOL"), QStringLiteral("GASOLINA"),
                                   QStringLiteral("DIESEL"), QStringLiteral("GNV")};
    for (qsizetype n = 0; n < esperados.size(); ++n) {
        const QStringList e = esperados[n].split(u'|');
        ASSERT_EQ(e.size(), 6) << esperados[n].toStdString();
        const QString bloco =
            texto.mid(impressos.inicios[size_t(2 * n)], impressos.inicios[size_t(2 * n + 2)] - impressos.inicios[size_t(2 * n)]);
        SCOPED_TRACE(esperados[n].toStdString() + "\n" + bloco.toStdString());
        EXPECT_EQ(Figuras(bloco, e[1]), 2) << "placa";
        if (!std::any_of(linhasDoForm.begin(), linhasDoForm.end(),
                         [&](const QString& l) { return e[3].startsWith(l); }))
            continue; // a first item with no row on the form prints no figures
        EXPECT_EQ(Figuras(bloco, Decimal::fromDouble(e[2].toDouble()).format(0, u',', u'.')), 2) << "km";
        EXPECT_EQ(Figuras(bloco, Decimais(e[4], 3)), 2) << "litros";
        const QChar milhar = e[3].startsWith(QStringLiteral("GNV")) ? QChar() : QChar(u'.');
        EXPECT_EQ(Figuras(bloco, Decimais(e[5], 2, milhar)), 2) << "total";
    }
}

} // namespace
