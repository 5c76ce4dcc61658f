// The vehicle record sheet and the services by vehicle: their bodies alone on a small unit read
// back from PDF, the services window's checks, and the services' grand total on the generated
// municipality against the sqlite3 tool's sum.
#include "reports/trips/UnidadeRequisicoes.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "output/RodaCorpo.h"
#include "reports/vehicles/CorpoFichaVeiculo.h"
#include "reports/vehicles/CorpoServicosVeiculo.h"
#include "reports/vehicles/frmRel00362.h"

#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QTest>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own.
class FichaServicos : public UnidadeRequisicoes {};

// One Letter page (612 x 792 pt) with both forms, whatever filter the user chose.
TEST_F(FichaServicos, FichaEmBrancoDuasVezesNumaFolha) {
    ASSERT_TRUE(core::AbreBancos(true));
    // The second round sets a filter and an order, and must still yield the same two blank forms
    // as the first.
    for (const QString& filtro : {QString(), QStringLiteral("Nome = 'OUTRO'")}) {
        CorpoFichaVeiculo corpo;
        corpo.DefineFiltro(filtro, filtro.isEmpty() ? QString() : QStringLiteral("Nome"));
        const QString arquivo = pasta.filePath(QStringLiteral("ficha.pdf"));
        // Written directly and not through Roda, because the page size is read from the file
        // itself and Roda doesn't return its path. Both rounds use the same name, each checked
        // before the next begins.
        const output::ResultadoCorpo r = output::GravaPdf(corpo, arquivo);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        ASSERT_EQ(output::teste::PaginasPdf(arquivo), 1);
        EXPECT_TRUE(output::teste::TamanhoPaginaPdf(arquivo).contains(QStringLiteral("612 x 792")))
            << output::teste::TamanhoPaginaPdf(arquivo).toStdString();
        const QString t = output::teste::TextoPdf(arquivo);
        // Each label has to appear exactly twice, once per form: a count of 1 means a form is
        // missing or cut, and 3 or more means something was printed again. The labels have
        // accents, hence the UTF-8 conversion.
        for (const char* texto : {"PREFEITURA MUNICIPAL DE TESTE", "FICHA DE CADASTRO DE VEÍCULO", "SECRETARIA:",
                                  "RESPONSÁVEL:", "DESCRIÇÃO DO VEÍCULO", "CHASSI", "PASSEIO", "EQUIPAMENTO",
                                  "CAPACIDADE DE PASSAGEIROS", "COMBUSTÍVEL", "ANO FABRICAÇÃO", "COR PREDOMINANTE",
                                  "DATA DO SEGURO", "ODOMETRO INICIAL", "DATA CADASTRO"})
            EXPECT_EQ(t.count(QString::fromUtf8(texto)), 2) << texto << "\n" << t.toStdString();
    }
}

// Runs the services body for a period and a vehicle, the three criteria it needs before it can be
// printed.
class ServicosVeiculo : public UnidadeRequisicoes {
protected:
    // Pass a body in usado to set its filter beforehand or to read its total and query afterwards;
    // without one, a local body serves the run and is gone on return.
    Pdf Servicos(const QDate& inicio, const QDate& fim, const QString& veiculo, CorpoServicosVeiculo* usado = nullptr) {
        CorpoServicosVeiculo local;
        CorpoServicosVeiculo& corpo = usado ? *usado : local;
        corpo.DataInicial = inicio;
        corpo.DataFinal = fim;
        corpo.VeiculoEscolhido = veiculo;
        return Roda(corpo);
    }
};

// One service with two items of 10,50 and 5,25 and one without items, in the period; the other
// vehicle's service and a service out of the period are left out.
TEST_F(ServicosVeiculo, TotaisDoServicoEGeral) {
    // These two items are the only ones that may reach the totals: 10.5 + 5.25 = 15.75.
    Servico(QStringLiteral("10/03/2026"), QStringLiteral("03.10.001"), QStringLiteral("001"),
            {QStringLiteral("0001|1|10.5"), QStringLiteral("0002|2|5.25")});
    Servico(QStringLiteral("12/03/2026"), QStringLiteral("03.12.001"), QStringLiteral("001"));
    // Inside the period but for vehicle 002, so its 99 would show up in the grand total if the
    // vehicle condition failed; the 77 of April does the same for the period.
    Servico(QStringLiteral("12/03/2026"), QStringLiteral("03.12.002"), QStringLiteral("002"), {QStringLiteral("0001|1|99")});
    Servico(QStringLiteral("02/04/2026"), QStringLiteral("04.02.001"), QStringLiteral("001"), {QStringLiteral("0001|1|77")});
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoServicosVeiculo corpo;
    const Pdf pdf = Servicos(QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("001"), &corpo);
    // Roda leaves the list empty on an error, so the message is shown with the failed count.
    ASSERT_EQ(pdf.paginas.size(), 1) << pdf.erro.toStdString();
    const QString t = pdf.paginas[0];
    // Text taken from a PDF has runs of spaces and line breaks between columns; simplified()
    // reduces them to single spaces so that a phrase can be matched whole.
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("RELAÇÃO DE SERVIÇO NO PERÍODO DE 01/03/2026 A 31/03/2026")));
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("VEÍCULO: 001 - AMBULANCIA PLACA: AAA1111 CONSERVAÇÃO: BOM")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("03.10.001")));
    EXPECT_TRUE(t.contains(QStringLiteral("03.12.001")));
    EXPECT_FALSE(t.contains(QStringLiteral("03.12.002")));
    EXPECT_FALSE(t.contains(QStringLiteral("04.02.001")));
    EXPECT_TRUE(t.contains(QStringLiteral("AUTO PECAS - RUA A, 10")));
    EXPECT_TRUE(t.contains(QStringLiteral("MOTOR")));
    EXPECT_TRUE(t.contains(QStringLiteral("FREIOS")));
    EXPECT_EQ(t.count(QStringLiteral("Total do Serviço >>>")), 1) << "none for the service without items";
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Total do Serviço >>> 15,75")));
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Total Geral >>> 15,75")));
    // The raw value counts ten-thousandths, so 15.75 is 157500.
    EXPECT_EQ(corpo.TotalGeral(), Decimal::fromRaw(157500));
    // Nothing was posted in May, so the run has to end with the no-data flag and not with an empty
    // report.
    EXPECT_TRUE(Servicos(QDate(2026, 5, 1), QDate(2026, 5, 31), QStringLiteral("001")).semDados);
}

// The user's order leads, the date and number break its ties; the user's filter joins the own
// condition.
TEST_F(ServicosVeiculo, OrdemEFiltroDoUsuario) {
    // Servico derives the invoices NF-03.10.001 and NF-03.11.001, so descending invoice order is
    // the reverse of date order and shows which of the two leads.
    Servico(QStringLiteral("10/03/2026"), QStringLiteral("03.10.001"), QStringLiteral("001"), {QStringLiteral("0001|1|1")});
    Servico(QStringLiteral("11/03/2026"), QStringLiteral("03.11.001"), QStringLiteral("001"), {QStringLiteral("0001|1|2")});
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoServicosVeiculo corpo;
    // No posting has this invoice, so the filter removes no row; its effect is checked in the
    // query text.
    corpo.DefineFiltro(QStringLiteral("Nota_fiscal <> 'NF-03.12.009'"), QStringLiteral("Nota_fiscal DESC"));
    const Pdf pdf = Servicos(QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("001"), &corpo);
    ASSERT_EQ(pdf.paginas.size(), 1);
    EXPECT_TRUE(corpo.vgQueryAtual.contains(QStringLiteral("ORDER BY Nota_fiscal DESC, [Data servico], [Numero servico]")))
        << corpo.vgQueryAtual.toStdString();
    EXPECT_TRUE(corpo.vgQueryAtual.contains(QStringLiteral(") And (Nota_fiscal <> 'NF-03.12.009')")));
    EXPECT_LT(pdf.paginas[0].indexOf(QStringLiteral("03.11.001")), pdf.paginas[0].indexOf(QStringLiteral("03.10.001")));
    // The last order is kept as the user gave it, without the date and number added to the query.
    EXPECT_EQ(corpo.vgUltimaOrdem, QStringLiteral("Nota_fiscal DESC"));
}

// The window's checks by keys, each refused input with its message and its box focused.
TEST_F(ServicosVeiculo, CriteriosRecusados) {
    ASSERT_TRUE(core::AbreBancos(true));
    frmRel00362 janela;
    janela.show();
    // Key events and focus need a window that is really on screen, so the test stops here if it
    // never gets there.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela, zov::teste::kGuardaMs));
    // The boxes keep the previous case's text, so each is cleared first. An empty text then sends
    // no keys and leaves the box empty.
    const auto digita = [](QLineEdit* caixa, const char* texto) {
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_Delete);
        QTest::keyClicks(caixa, QString::fromLatin1(texto));
    };
    // Dates are typed as digits only. 31022026 is no calendar date and gets the same message as an
    // empty box; an end of 14/03 is refused for a start of 15/03, while a period of a single day
    // passes. The last case is the accepted one: an empty message and no box to focus.
    const struct {
        const char *inicio, *fim, *veiculo, *mensagem;
        QLineEdit* foco;
    } casos[] = {
        {"", "31032026", "001", "É necessário informar o Período Inicial!", janela.txtInicial},
        {"31022026", "31032026", "001", "É necessário informar o Período Inicial!", janela.txtInicial},
        {"15032026", "", "001", "É necessário informar o Período Final correto!", janela.txtFinal},
        {"15032026", "14032026", "001", "É necessário informar o Período Final correto!", janela.txtFinal},
        {"15032026", "15032026", "", "É necessário informar um veículo!", janela.txtVeiculo.caixa},
        {"15032026", "15032026", "001", "", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.fim + " " + c.veiculo);
        digita(janela.txtInicial, c.inicio);
        digita(janela.txtVeiculo.caixa, c.veiculo);
        digita(janela.txtFinal, c.fim);
        // Moves the focus off the criteria boxes, so that finding it in one afterwards shows that
        // the check put it there.
        janela.botOk->setFocus();
        EXPECT_EQ(janela.Executar(0), QString::fromUtf8(c.mensagem));
        if (c.foco) {
            // Polled, as the focus change may only arrive once events are processed.
            EXPECT_TRUE(zov::teste::EsperaQue([&] { return c.foco->hasFocus(); }));
        }
    }
}

// Swaps the small unit for the generated municipality. The databases are opened after the swap,
// and a failure to open them in SetUp keeps the test body from running.
class MunicipioServicos : public UnidadeRequisicoes {
protected:
    void SetUp() override {
        UnidadeRequisicoes::SetUp();
        u.usaMunicipio(0.05);
        ASSERT_TRUE(core::AbreBancos(true));
    }
    // Asks the sqlite3 tool directly, so the expected figures don't pass through the program's own
    // queries. It needs the tool on the path. Failures here are non-fatal and the text may then be
    // empty, so callers have to check what they get.
    QString Sqlite(const QString& sql) {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), u.arquivo(0), sql});
        EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

// A whole year of the vehicle with the most services: the grand total equals the sum of its items.
TEST_F(MunicipioServicos, TotalGeralIgualASomaIndependente) {
    const QString ano = QStringLiteral("date([Data servico]) BETWEEN '2026-01-01' AND '2026-12-31'");
    // Vehicles with equally many services are separated by the lowest code, so the same data gives
    // the same choice on each run.
    const QString veiculo = Sqlite(QStringLiteral("SELECT Veiculo FROM Servicos WHERE %1 GROUP BY Veiculo COLLATE BINARY "
                                                  "ORDER BY count(*) DESC, Veiculo COLLATE BINARY LIMIT 1").arg(ano));
    ASSERT_EQ(veiculo.size(), 3) << "the municipality has no service";
    // Each total is rounded to whole ten-thousandths before summing, which keeps floating-point
    // drift out of the sum and matches Decimal's raw unit: 10.5 and 5.25 give 105000 + 52500 =
    // 157500. Items are joined to their service by date, number and vehicle together. An empty
    // answer converts to 0, which the check below stops.
    const qint64 itens =
        Sqlite(QStringLiteral("SELECT sum(CAST(round(i.Total * 10000) AS INTEGER)) FROM [Item servico] i JOIN Servicos h "
                              "ON i.[Data servico] = h.[Data servico] AND i.[Numero servico] = h.[Numero servico] COLLATE BINARY "
                              "AND i.Veiculo = h.Veiculo COLLATE BINARY WHERE h.Veiculo = '%1' COLLATE BINARY AND "
                              "date(h.[Data servico]) BETWEEN '2026-01-01' AND '2026-12-31'").arg(veiculo))
            .toLongLong();
    // Counts services with or without items, while the report prints a service total only where
    // there are items; the comparison at the end therefore relies on each service of the year
    // having at least one.
    const int servicos = Sqlite(QStringLiteral("SELECT count(*) FROM Servicos WHERE Veiculo = '%1' COLLATE BINARY AND %2")
                                    .arg(veiculo, ano)).toInt();
    ASSERT_GT(itens, 0);
    const Decimal esperado = Decimal::fromRaw(itens);
    CorpoServicosVeiculo corpo;
    corpo.DataInicial = QDate(2026, 1, 1);
    corpo.DataFinal = QDate(2026, 12, 31);
    corpo.VeiculoEscolhido = veiculo;
    const Pdf pdf = Roda(corpo);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    ASSERT_FALSE(pdf.paginas.isEmpty());
    EXPECT_EQ(corpo.TotalGeral(), esperado);
    // The grand total closes the report, so it is looked for on the last page, in the printed form
    // with a decimal comma.
    EXPECT_TRUE(pdf.paginas.last().simplified().contains(QStringLiteral("Total Geral >>> ") + esperado.format(2, u',', u'.')))
        << esperado.format(2).toStdString();
    EXPECT_EQ(pdf.Texto().count(QStringLiteral("Total do Serviço >>>")), servicos);
    // Page numbers have to run from 1 without gaps, with exactly one on each page: index 0 expects
    // the list {1}, so a missing or doubled number fails too.
    for (int p = 0; p < pdf.paginas.size(); ++p)
        EXPECT_EQ(NumerosPag(pdf.paginas[p]), QList<int>{p + 1});
}

} // namespace
