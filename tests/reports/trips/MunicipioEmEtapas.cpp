/*
 * Builds the test data and the independent answers for reports that read a month's postings in
 * stages. SetUp opens the generated municipality; from then on the sqlite3 tool reads the same
 * file the engine writes. MarcoComPares picks a secretariat and two vehicles through the tool,
 * then inserts rival fill-ups through the engine, so it changes the database the report runs on.
 * Numeros, Figuras and Decimais then serve to cut the printed text into postings and look for each
 * expected figure.
 */
#include "MunicipioEmEtapas.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Decimal.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace zov::reports::teste {

void MunicipioEmEtapas::SetUp() {
    UnidadeRequisicoes::SetUp();
    // The municipality is chosen before AbreBancos, which opens the databases.
    u.usaMunicipio(0.05);
    ASSERT_TRUE(core::AbreBancos(true));
}

QString MunicipioEmEtapas::Sqlite(const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), u.arquivo(0), sql});
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    // A failed expectation is recorded but does not stop the test, so the caller still gets
    // whatever text came out, possibly empty.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString MunicipioEmEtapas::Decimais(const QString& valor, int casas, QChar milhar) {
    const double escala = std::pow(10.0, casas);
    // The small addend makes up for binary fractions: 0.29 * 100 gives 28.999999999999996, which
    // would be cut to 28 instead of 29.
    const double cortado = std::trunc(valor.toDouble() * escala + 1e-9) / escala;
    return Decimal::fromDouble(cortado).format(casas, u',', milhar);
}

int MunicipioEmEtapas::Figuras(const QString& texto, const QString& valor) {
    // A dot after the figure rules it out only when a digit follows: "62,40" is found in "62,40."
    // but not in "162,40".
    const QRegularExpression e(QStringLiteral("(?<![\\d.,])%1(?![\\d,]|\\.\\d)").arg(QRegularExpression::escape(valor)));
    return int(texto.count(e));
}

QString MunicipioEmEtapas::MarcoNoSqlite() {
    // date() drops any time of day, so fill-ups late on 31 March still count.
    return QStringLiteral("date(h.[Data abastece]) BETWEEN '2026-03-01' AND '2026-03-31'");
}

MunicipioEmEtapas::MesComPares MunicipioEmEtapas::MarcoComPares(int k) {
    MesComPares m;
    // Rows come with the fewest fill-ups first, so the first secretariat to show a second vehicle
    // gives its two least used ones.
    const QStringList contagens =
        Sqlite(QStringLiteral("SELECT h.[Codigo secretaria], h.Veiculo FROM Abastecimento h WHERE %1 AND "
                              "length(h.[Codigo secretaria]) = 2 GROUP BY h.[Codigo secretaria] COLLATE BINARY, "
                              "h.Veiculo COLLATE BINARY ORDER BY count(*), h.[Codigo secretaria] COLLATE BINARY, "
                              "h.Veiculo COLLATE BINARY")
                   .arg(MarcoNoSqlite()))
            .split(u'\n', Qt::SkipEmptyParts);
    QHash<QString, QString> primeiro; // each secretariat's vehicle of fewest fill-ups
    for (const QString& c : contagens) {
        const QString s = c.section(u'|', 0, 0), v = c.section(u'|', 1, 1);
        if (!primeiro.contains(s)) {
            primeiro.insert(s, v);
            continue;
        }
        m.secretaria = s;
        m.veiculos = QStringList{primeiro.value(s), v};
        m.veiculos.sort();
        break;
    }
    // An empty result leaves postagens at 0, which callers can test.
    if (m.veiculos.size() != 2) {
        ADD_FAILURE() << "no secretariat with two vehicles in March: " << contagens.join(u' ').toStdString();
        return {};
    }
    m.filtro = QStringLiteral("[Codigo secretaria] = '%1' AND Veiculo IN ('%2', '%3')")
                   .arg(m.secretaria, m.veiculos[0], m.veiculos[1]);

    // The filter's March fill-ups by number, and the pairs made of some of them.
    engine::Database& db = *core::gBD[0];
    struct Postagem {
        QVariant data, numero, veiculo, nome;
        double km;
    };
    // Copied out before any insert, so the positions below refer to the original fill-ups alone.
    std::vector<Postagem> doMes;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Data abastece], [Numero abastece], Veiculo, Nome, Kmrodados FROM "
                                              "Abastecimento WHERE [Data abastece] >= #03/01/2026# AND [Data abastece] <= "
                                              "#03/31/2026# AND %1 ORDER BY [Numero abastece]")
                                   .arg(m.filtro),
                               engine::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        doMes.push_back({rs->Fields(0).Value(), rs->Fields(1).Value(), rs->Fields(2).Value(), rs->Fields(3).Value(),
                         rs->Fields(4).Value().toDouble()});
    // Keeps the three positions distinct: with k = 10 at least 23 fill-ups are needed, giving 9,
    // 20 and 22 or later.
    if (doMes.size() <= size_t(2 * k + 2)) {
        ADD_FAILURE() << "too few March fill-ups for the filter: " << doMes.size();
        return {};
    }
    int par = 0;
    // Position k - 1 is the last of a first stage, so its twin, sharing the number, falls into the
    // next one.
    for (size_t i : {size_t(k - 1), size_t(2 * k), doMes.size() - 1}) {
        const Postagem& p = doMes[i];
        const QString v = p.veiculo.toString();
        // For 001 at 5000 km the twin is 007 at 6000; for 007 at 5000 it is 001 at 4999. Either
        // way 007 leads by odometer and 001 by key.
        const QString outro = m.veiculos[v == m.veiculos[0] ? 1 : 0];
        // Above in the user's order exactly when after in the key's.
        const double km = outro > v ? p.km + 1000 : p.km - 1;
        EXPECT_GT(km, 0);
        ++par;
        db.Execute(QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Autorizacao, Veiculo, "
                                  "Kmrodados, [Codigo secretaria], Nome) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   engine::Parametros{p.data, p.numero, QStringLiteral("PAR%1").arg(par), outro, km, m.secretaria, p.nome});
        // Amounts grow with par (11.111, 22.222, 33.333 litres), so one pair's item cannot pass
        // for another's.
        db.Execute(QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                                  "[Tipo combustivel], Codigo_c, Qtd_posta, Total, [Codigo secretaria]) VALUES "
                                  "(?, ?, ?, '1 - COMBUSTÍVEL', '001', ?, ?, ?)"),
                   engine::Parametros{p.data, p.numero, outro, 11.111 * par, 77.7 * par, m.secretaria});
    }
    m.postagens = int(doMes.size()) + par;
    return m;
}

MunicipioEmEtapas::NumerosImpressos MunicipioEmEtapas::Numeros(const QString& texto) {
    static const QRegularExpression kNumero(QStringLiteral("\\b\\d\\d\\.\\d\\d\\.\\d\\d\\d\\b"));
    NumerosImpressos n;
    for (auto m = kNumero.globalMatch(texto); m.hasNext();) {
        const auto achado = m.next();
        n.numeros << achado.captured();
        n.inicios.push_back(achado.capturedStart());
    }
    // The closing entry lets block n run from inicios[n] to inicios[n + 1], the last one included.
    n.inicios.push_back(texto.size());
    return n;
}

} // namespace zov::reports::teste
