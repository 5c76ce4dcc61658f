// The oil and tyre due lists on a generated municipality with edge cases added: the rows and the
// column types equal those of the vehicle-by-vehicle reading (each vehicle's fill-ups by highest
// odometer), and the fill-ups are reached only by index seeks per vehicle, never walked whole.

#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/dialect/Dialeto.h"
#include "postings/viagens/TrocasDevidas.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include <sqlite3.h>

namespace zov::lancamentos {
namespace {

using core::teste::UnidadeDeTeste;

constexpr double kEscala = 0.05;

// A value as the consult's row shows it: dates as dates, numbers as numbers.
QString Texto(const engine::Field& f) {
    const QVariant v = f.Value();
    if (v.isNull()) return QStringLiteral("<nulo>");
    if (f.Type == engine::dbDate) return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

QString Linha(engine::Recordset& rs, std::initializer_list<const char*> campos) {
    QStringList r;
    for (const char* c : campos) r << Texto(rs.Fields(QString::fromUtf8(c)));
    return r.join(u'|');
}

// The due rows read vehicle by vehicle, in the list's order: a due mark above 0 reached by the
// highest fill-up odometer (the latest of the fill-ups that share it).
QStringList PorVeiculo(engine::Database& db, const TipoTroca& tipo) {
    const QString marca = QString::fromUtf8(tipo.marca);
    QStringList r;
    auto veiculos = db.OpenRecordset(QStringLiteral("SELECT * FROM Veiculo WHERE %1 > 0 ORDER BY [Codigo secretaria], Placa")
                                         .arg(marca),
                                     engine::dbOpenSnapshot);
    for (; !veiculos->Eof(); veiculos->MoveNext()) {
        auto ab = db.OpenRecordset(QStringLiteral("SELECT * FROM Abastecimento WHERE Veiculo = ? "
                                                  "ORDER BY Kmrodados DESC, [Data abastece] DESC"),
                                   {veiculos->Fields(QStringLiteral("Codigo_v")).Value()});
        if (ab->Eof()) continue;
        if (ab->Fields(QStringLiteral("Kmrodados")).Value().toDouble() <
            veiculos->Fields(marca).Value().toDouble())
            continue;
        r << Linha(*veiculos, {"Placa", "Codigo_v", "Codigo_m", "Codigo secretaria", tipo.intervalo, tipo.marca}) + u'|' +
                 Linha(*ab, {"Kmrodados", "Data abastece"});
    }
    return r;
}

// The plan SQLite makes for the list, one step a line.
QStringList Plano(const QString& arquivo, const QString& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    engine::dialect::registra(db);
    const QByteArray explica = "EXPLAIN QUERY PLAN " + engine::dialect::traduz(sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    QStringList passos;
    if (sqlite3_prepare_v2(db, explica.constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(st) == SQLITE_ROW)
            passos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return passos;
}

class TrocasNoMunicipio : public ::testing::Test {
protected:
    void SetUp() override {
        u.usaMunicipio(kEscala);
        // Edge cases on vehicles of the generated fleet, by their code: the mark exactly at the
        // highest reading, one short of it, well past it, no change yet (0 and empty), the highest
        // reading on an earlier day than a lower one, two fill-ups sharing the highest reading, and
        // a vehicle with a mark but no fill-up.
        const QString maior = QStringLiteral("(SELECT MAX(Kmrodados) FROM Abastecimento WHERE Veiculo = Veiculo.Codigo_v)");
        for (const char* marca : {"Odometro_troca", "Odometro_troca_pneu"}) {
            const QString m = QString::fromUtf8(marca);
            u.executa(0, QStringLiteral("UPDATE Veiculo SET %1 = %2 WHERE Codigo_v IN ('001', '006')").arg(m, maior));
            u.executa(0, QStringLiteral("UPDATE Veiculo SET %1 = %2 + 1 WHERE Codigo_v = '002'").arg(m, maior));
            u.executa(0, QStringLiteral("UPDATE Veiculo SET %1 = %2 - 5000 WHERE Codigo_v = '003'").arg(m, maior));
            u.executa(0, QStringLiteral("UPDATE Veiculo SET %1 = 0 WHERE Codigo_v = '004'").arg(m));
            u.executa(0, QStringLiteral("UPDATE Veiculo SET %1 = Null WHERE Codigo_v = '005'").arg(m));
        }
        const QString topo = u.consulta(0, QStringLiteral("SELECT MAX(Kmrodados) FROM Abastecimento WHERE Veiculo = '006'")).value(0);
        u.insere(0, QStringLiteral("Abastecimento"),
                 {{"Veiculo", "006"}, {"Kmrodados", topo.toDouble()}, {"Data abastece", QDate(2026, 12, 31)},
                  {"Numero abastece", "12.31.901"}});
        u.insere(0, QStringLiteral("Abastecimento"),
                 {{"Veiculo", "006"}, {"Kmrodados", topo.toDouble()}, {"Data abastece", QDate(2026, 12, 31)},
                  {"Numero abastece", "12.31.902"}});
        u.insere(0, QStringLiteral("Abastecimento"),
                 {{"Veiculo", "003"}, {"Kmrodados", 9999999.0}, {"Data abastece", QDate(2026, 1, 2)},
                  {"Numero abastece", "01.02.901"}});
        u.insere(0, QStringLiteral("Veiculo"),
                 {{"Codigo_v", "998"}, {"Placa", "ZZZ-9998"}, {"Codigo secretaria", "01"}, {"Odometro_troca", 1.0},
                  {"Odometro_troca_pneu", 1.0}});
        ASSERT_TRUE(u.abre());
    }
    UnidadeDeTeste u;
};

TEST_F(TrocasNoMunicipio, ListaIgualALeituraVeiculoAVeiculo) {
    engine::Database& db = *core::gBD[0];
    const auto tabelas = db.TableDefs();
    for (const TipoTroca* tipo : {&kTrocaOleo, &kTrocaPneu}) {
        SCOPED_TRACE(tipo->tabela);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM (") + SqlTrocasDevidas(*tipo) +
                                       QStringLiteral(") AS Lista ORDER BY [Codigo secretaria], [Placa]"),
                                   engine::dbOpenSnapshot);
        QStringList lista;
        for (; !rs->Eof(); rs->MoveNext())
            lista << Linha(*rs, {"Placa", "Codigo_v", "Codigo_m", "Codigo secretaria", "Km_oleo", "Odometro_troca",
                                 "Kmrodados", "Data abastece"});
        const QStringList esperada = PorVeiculo(db, *tipo);
        EXPECT_EQ(lista, esperada);
        EXPECT_GT(esperada.size(), 3) << "the three due edge cases and some of the generated fleet";
        for (const char* codigo : {"|001|", "|003|", "|006|"})
            EXPECT_EQ(esperada.filter(QString::fromUtf8(codigo)).size(), 1) << codigo;
        for (const char* codigo : {"|002|", "|004|", "|005|", "|998|"})
            EXPECT_TRUE(esperada.filter(QString::fromUtf8(codigo)).isEmpty()) << codigo;
        // The columns keep the types of the fields they come from.
        const struct {
            const char* coluna;
            const char* tabela;
            const char* campo;
        } origens[] = {{"Placa", "Veiculo", "Placa"},
                       {"Codigo secretaria", "Veiculo", "Codigo secretaria"},
                       {"Km_oleo", "Veiculo", tipo->intervalo},
                       {"Odometro_troca", "Veiculo", tipo->marca},
                       {"Kmrodados", "Abastecimento", "Kmrodados"},
                       {"Data abastece", "Abastecimento", "Data abastece"}};
        for (const auto& o : origens) {
            const engine::Field& campo = tabelas[QString::fromUtf8(o.tabela)].Fields[QString::fromUtf8(o.campo)];
            EXPECT_EQ(rs->Fields(QString::fromUtf8(o.coluna)).Type, campo.Type) << o.coluna;
        }
    }
}

// However many fill-ups there are, the list reaches them by seeks on the vehicle's index, a few per
// vehicle: no step walks the fill-up table or one of its indexes whole.
TEST_F(TrocasNoMunicipio, AbastecimentosSoPorBuscaNoIndice) {
    for (const TipoTroca* tipo : {&kTrocaOleo, &kTrocaPneu}) {
        SCOPED_TRACE(tipo->tabela);
        const QStringList plano = Plano(u.arquivo(0), QStringLiteral("SELECT * FROM (") + SqlTrocasDevidas(*tipo) +
                                                          QStringLiteral(") AS Lista ORDER BY [Codigo secretaria], [Placa]"));
        ASSERT_FALSE(plano.isEmpty());
        static const QRegularExpression kVarredura(QStringLiteral("^SCAN (Abastecimento|a|b|c)\\b"));
        for (const QString& passo : plano) EXPECT_FALSE(kVarredura.match(passo).hasMatch()) << passo.toStdString();
        EXPECT_FALSE(plano.filter(QStringLiteral("SEARCH a USING INDEX Abastecimento.Odometro abastece")).isEmpty())
            << plano.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace zov::lancamentos
