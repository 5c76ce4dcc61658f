/*
 * Seeds a test unit's database with a small set of trips and returns, and turns report bodies into
 * PDFs whose pages the tests can count and read. The seeding functions take the unit as a
 * parameter, so a test class with its own unit can load the same rows without the fixture. Within
 * the fixture, the rows are written before the databases are opened, and each test then renders a
 * body and reads the text back page by page.
 */
#include "FixtureViagens.h"

#include "core/bancos/AbreBancos.h"
#include "output/RodaCorpo.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zov::reports::teste {

using output::teste::PaginasPdf;
using output::teste::TextoPdf;

void FixtureViagens::SetUp() {
    UnidadeRelatorios::SetUp();
    DadosViagens(u);
    // Opened only after the rows are in. A failure here is fatal, so GoogleTest skips the test
    // body.
    ASSERT_TRUE(core::AbreBancos(true));
}

void DadosViagens(core::teste::UnidadeDeTeste& u) {
    // The trips below refer to these rows by code ('001', '0001'), so a code changed here must
    // change there too.
    for (const char* sql : {
             "INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel) VALUES ('01', 'EDUCACAO', 'ANA DIRETORA')",
             "INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel) VALUES ('02', 'SAUDE', 'CARLOS GESTOR')",
             "INSERT INTO Veiculo (Codigo_v, Placa, Descricao_v, [Codigo secretaria]) VALUES ('001', 'AAA1111', 'ONIBUS ESCOLAR', '01')",
             "INSERT INTO Veiculo (Codigo_v, Placa, Descricao_v, [Codigo secretaria]) VALUES ('002', 'BBB2222', 'AMBULANCIA', '02')",
             "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE DA SILVA')",
             "INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0002', 'MARIA SOUZA')",
             "INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('001', 'TRANSPORTE ESCOLAR')",
             "INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('002', 'ATENDIMENTO DE SAUDE')",
         })
        u.executa(0, QString::fromUtf8(sql));
    // The number begins with the month and day of the date, and the windows select by that prefix:
    // "04" finds the three April trips and prints three pages, so another April trip changes that
    // count.
    Viagem(u, QStringLiteral("04.15.001"), QDate(2026, 4, 15), QStringLiteral("001"), QStringLiteral("0001"),
           QStringLiteral("001"), 12345, QStringLiteral("CENTRO - ESCOLA MUNICIPAL"));
    Viagem(u, QStringLiteral("04.15.002"), QDate(2026, 4, 15), QStringLiteral("002"), QStringLiteral("0002"),
           QStringLiteral("002"), 8000, QStringLiteral("POSTO DE SAUDE - HOSPITAL REGIONAL"));
    Viagem(u, QStringLiteral("04.16.001"), QDate(2026, 4, 16), QStringLiteral("001"), QStringLiteral("0001"),
           QStringLiteral("001"), 12400, QString());
    // The only trip outside April. It shares vehicle 002 with 04.15.002, so a run by vehicle over
    // the year finds both.
    Viagem(u, QStringLiteral("05.02.001"), QDate(2026, 5, 2), QStringLiteral("002"), QStringLiteral("0002"),
           QStringLiteral("002"), 8100, QStringLiteral("HOSPITAL REGIONAL"));
    Retorno(u, QStringLiteral("04.15.001"), QDate(2026, 4, 15), QStringLiteral("001"), 12420, QStringLiteral("SEM OCORRENCIAS"));
    Retorno(u, QStringLiteral("04.15.002"), QDate(2026, 4, 16), QStringLiteral("002"), 7900, QStringLiteral("ODOMETRO TROCADO"));
    Retorno(u, QStringLiteral("04.16.001"), QDate(2026, 4, 16), QStringLiteral("001"), 12480, QString());
    Retorno(u, QStringLiteral("05.02.001"), QDate(2026, 5, 2), QStringLiteral("002"), 8150, QString());
    Retorno(u, QStringLiteral("04.20.009"), QDate(2026, 4, 20), QStringLiteral("001"), 13000, QStringLiteral("SEM SAIDA"));
}

void Viagem(core::teste::UnidadeDeTeste& u, const QString& numero, const QDate& dia, const QString& veiculo,
            const QString& motorista, const QString& natureza, double km, const QString& percurso) {
    // An empty route is stored as null, not as an empty string.
    u.insere(0, QStringLiteral("Viagem"),
             {{"Numero saida", numero}, {"Dt_saida", dia}, {"Veiculo", veiculo}, {"Motorista", motorista},
              {"Natureza", natureza}, {"Kmsaida", km}, {"Percuso", percurso.isEmpty() ? QVariant() : percurso}});
}

void Retorno(core::teste::UnidadeDeTeste& u, const QString& numero, const QDate& dia, const QString& veiculo, double km,
             const QString& obs) {
    u.insere(0, QStringLiteral("Retorno"),
             {{"Numero retorno", numero}, {"Dt_retorno", dia}, {"Veiculo", veiculo}, {"Kmretorno", km},
              {"Obs", obs.isEmpty() ? QVariant() : obs}});
}

QString FixtureViagens::Rota(int linhas) {
    QStringList l;
    // Numbers are padded to two digits, so Rota(2) gives "TRECHO 01 ..." and "TRECHO 02 ..." with
    // no line break at the end. Zero lines give an empty string, which Viagem stores as null.
    for (int i = 1; i <= linhas; ++i)
        l << QStringLiteral("TRECHO %1 RUA DAS FLORES").arg(i, 2, 10, QChar(u'0'));
    return l.join(u'\n');
}

QString FixtureViagens::Pdf(output::CorpoRelatorio& corpo, int paginasEsperadas) {
    // The counter gives each call in a test its own file, viagens1.pdf then viagens2.pdf, so an
    // earlier PDF can still be compared.
    const QString pdf = pasta.filePath(QStringLiteral("viagens%1.pdf").arg(++m_arquivos));
    const output::ResultadoCorpo r = output::GravaPdf(corpo, pdf);
    // These checks don't stop the test: the path is returned even when one fails.
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.paginas, paginasEsperadas);
    // The count reported by the run is checked against the file itself, except when no pages are
    // expected; then the file is not read.
    if (paginasEsperadas > 0) {
        EXPECT_EQ(PaginasPdf(pdf), paginasEsperadas);
    }
    // Kept for the developer to look at when ZOV_IMAGENS names a folder.
    const QString guarda = qEnvironmentVariable("ZOV_IMAGENS");
    if (!guarda.isEmpty() && QDir().mkpath(guarda)) {
        const auto* teste = ::testing::UnitTest::GetInstance()->current_test_info();
        QFile::copy(pdf, QDir(guarda).filePath(QStringLiteral("%1-%2.pdf").arg(QString::fromUtf8(teste->name())).arg(m_arquivos)));
    }
    return pdf;
}

QStringList PaginasDoPdf(const QString& arquivo) {
    QStringList paginas;
    // PDF pages count from 1 but the list from 0, so page 1 is paginas[0]. A count of zero gives
    // an empty list.
    for (int p = 1, n = PaginasPdf(arquivo); p <= n; ++p)
        paginas << TextoPdf(arquivo, p);
    return paginas;
}

} // namespace zov::reports::teste
