// The trip reports once on the generated municipality: what they print equals an independent
// computation over the same rows, in plain SQL on the file (the sqlite3 shell).
#include "output/UnidadeRelatorios.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "output/RodaCorpo.h"
#include "reports/trips/CorpoProtocoloRetorno.h"
#include "reports/trips/CorpoProtocoloSaida.h"
#include "reports/trips/CorpoRetornosPeriodo.h"
#include "reports/trips/CorpoSaidasPeriodo.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zov;
using namespace zov::reports;

namespace {

class MunicipioViagens : public ::testing::Test {
protected:
    static void SetUpTestSuite() { output::teste::AplicacaoDeTeste(); }
    void SetUp() override {
        u.usaMunicipio(0.05);
        ASSERT_TRUE(core::AbreBancos(true));
    }
    void TearDown() override { core::FechaBancos(); }

    // Rows of a query by the sqlite3 shell, columns joined by "|".
    QStringList Sql(const QString& sql) const {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), u.arquivo(0), sql});
        EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString Pdf(output::CorpoRelatorio& corpo, const QString& nome) {
        const QString pdf = pasta.filePath(nome);
        const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        return pdf;
    }

    core::teste::UnidadeDeTeste u;
    QTemporaryDir pasta;
};

QStringList Capturas(const QString& texto, const QString& padrao) {
    QStringList achados;
    for (auto m = QRegularExpression(padrao).globalMatch(texto); m.hasNext();)
        achados << m.next().captured(1);
    return achados;
}

} // namespace

TEST_F(MunicipioViagens, SaidasDoAnoSaoAsViagensDoAno) {
    const QStringList numeros = Sql(QStringLiteral(
        "SELECT [Numero saida] FROM Viagem WHERE date(Dt_saida) BETWEEN '2026-01-01' AND '2026-12-31' ORDER BY 1 COLLATE BINARY"));
    ASSERT_GT(numeros.size(), 20);
    CorpoSaidasPeriodo corpo;
    corpo.DataInicial = QDate(2026, 1, 1);
    corpo.DataFinal = QDate(2026, 12, 31);
    const QString texto = output::teste::TextoPdf(Pdf(corpo, QStringLiteral("saidas.pdf")));
    EXPECT_EQ(Capturas(texto, QStringLiteral("Nº Movimento:\\s+(\\d\\d\\.\\d\\d\\.\\d\\d\\d)")), numeros);
}

// Every return's kilometres driven, and their sum, against the SQL difference of the two readings
// (returns without a trip out print none).
TEST_F(MunicipioViagens, KmRodadosDosRetornosDoAno) {
    const QStringList linhas = Sql(QStringLiteral(
        "SELECT r.[Numero retorno], CAST(r.Kmretorno - v.Kmsaida AS INTEGER) FROM Retorno r "
        "LEFT JOIN Viagem v ON v.[Numero saida] = r.[Numero retorno] COLLATE BINARY "
        "WHERE date(r.Dt_retorno) BETWEEN '2026-01-01' AND '2026-12-31' ORDER BY 1 COLLATE BINARY"));
    ASSERT_GT(linhas.size(), 10);
    const qint64 soma = Sql(QStringLiteral(
        "SELECT CAST(SUM(r.Kmretorno - v.Kmsaida) AS INTEGER) FROM Retorno r JOIN Viagem v ON v.[Numero saida] = r.[Numero retorno] COLLATE BINARY "
        "WHERE date(r.Dt_retorno) BETWEEN '2026-01-01' AND '2026-12-31'")).value(0).toLongLong();
    CorpoRetornosPeriodo corpo;
    corpo.DataInicial = QDate(2026, 1, 1);
    corpo.DataFinal = QDate(2026, 12, 31);
    const QString texto = output::teste::TextoPdf(Pdf(corpo, QStringLiteral("retornos.pdf")));
    const QStringList numeros = Capturas(texto, QStringLiteral("Nº do Movimento:\\s+(\\d\\d\\.\\d\\d\\.\\d\\d\\d)"));
    const QStringList km = Capturas(texto, QStringLiteral("KM Rodados:[ \\t]+(-?[\\d.]+)"));
    ASSERT_EQ(numeros.size(), linhas.size());
    ASSERT_EQ(km.size(), linhas.size());
    qint64 impresso = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(numeros[i] + u'|' + QString(km[i]).remove(u'.'), linhas[i]);
        impresso += QString(km[i]).remove(u'.').toLongLong();
    }
    EXPECT_EQ(impresso, soma);
}

// The shell knows not the program's Portuguese collation: the number columns, digits and points,
// are compared and ordered as bytes (the same order).

// A month of protocols: one page per trip out, and per return, of that month.
TEST_F(MunicipioViagens, ProtocolosDoMes) {
    const int saidas = Sql(QStringLiteral("SELECT count(*) FROM Viagem WHERE [Numero saida] LIKE '03.%'")).value(0).toInt();
    const int retornos = Sql(QStringLiteral("SELECT count(*) FROM Retorno WHERE [Numero retorno] LIKE '03.%'")).value(0).toInt();
    ASSERT_GT(saidas, 0);
    CorpoProtocoloSaida saida;
    saida.vgNumero = QStringLiteral("03");
    EXPECT_EQ(output::teste::PaginasPdf(Pdf(saida, QStringLiteral("saida.pdf"))), saidas);
    CorpoProtocoloRetorno retorno;
    retorno.vgNumero = QStringLiteral("03");
    EXPECT_EQ(output::teste::PaginasPdf(Pdf(retorno, QStringLiteral("retorno.pdf"))), retornos);
}
