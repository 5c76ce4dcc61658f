// The parts replacement reports' bodies alone: the lines and closing figures worked by hand, the
// user's filter, the page breaks at their boundaries, and the summary's scratch table.
#include "FixtureMultasPecas.h"

#include "core/bancos/AbreBancos.h"
#include "output/MolduraPagina.h"
#include "output/PdfComMudanca.h"
#include "output/RodaCorpo.h"
#include "output/SuperficiePagina.h"
#include "reports/vehicles/CorpoPecasResumido.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"

#include <memory>

using namespace zov;
using namespace zov::reports;

namespace {

QString Reposicao(const char* data, const char* numero, const char* veiculo, const char* fornecedor, const char* sec,
                  const char* nota, const char* total, const char* desconto) {
    return QStringLiteral("INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Codigo, [Codigo secretaria], "
                          "Nota_fiscal, [Total reposicao], Desconto_valor) VALUES (#%1#, '%2', '%3', '%4', '%5', '%6', %7, %8)")
        .arg(QString::fromUtf8(data), QString::fromUtf8(numero), QString::fromUtf8(veiculo), QString::fromUtf8(fornecedor),
             QString::fromUtf8(sec), QString::fromUtf8(nota), QString::fromUtf8(total), QString::fromUtf8(desconto));
}

QString Item(const char* data, const char* numero, const char* veiculo, const char* sec, const char* peca, const char* qtd,
             const char* total) {
    return QStringLiteral("INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, [Codigo secretaria], "
                          "Codigo_p, Qtd_peca, Total) VALUES (#%1#, '%2', '%3', '%4', '%5', %6, %7)")
        .arg(QString::fromUtf8(data), QString::fromUtf8(numero), QString::fromUtf8(veiculo), QString::fromUtf8(sec),
             QString::fromUtf8(peca), QString::fromUtf8(qtd), QString::fromUtf8(total));
}

class Pecas : public reports::teste::FixtureMultasPecas {
protected:
    void SetUp() override {
        FixtureMultasPecas::SetUp();
        Cadastros();
    }
    // March 2026: 03.08.001 (vehicle 001, 01, NF-100, 460.00 less 15.00: 2 x PNEU 300.00 and
    // 4 x FILTRO 160.00); 03.20.001 (002, 02, NF-200, 75.50 less 0: 1.5 x FILTRO 75.50, supplier not
    // registered); 03.25.001 (vehicle 777 not registered, 01, NF-500, 100.015, no discount: 1 x PNEU).
    // Outside: 03.08.001 of 2025 (NF-OLD, the same number) and 04.01.001 of April.
    void Marco() {
        Executa({
            Reposicao("03/08/2026", "03.08.001", "001", "00001", "01", "NF-100", "460", "15"),
            Item("03/08/2026", "03.08.001", "001", "01", "0001", "2", "300"),
            Item("03/08/2026", "03.08.001", "001", "01", "0002", "4", "160"),
            Reposicao("03/20/2026", "03.20.001", "002", "00099", "02", "NF-200", "75.5", "0"),
            Item("03/20/2026", "03.20.001", "002", "02", "0002", "1.5", "75.5"),
            Reposicao("03/25/2026", "03.25.001", "777", "00001", "01", "NF-500", "100.015", "Null"),
            Item("03/25/2026", "03.25.001", "777", "01", "0001", "1", "100.015"),
            Reposicao("03/08/2025", "03.08.001", "001", "00001", "01", "NF-OLD", "999", "99"),
            Item("03/08/2025", "03.08.001", "001", "01", "0001", "1", "999"),
            Reposicao("04/01/2026", "04.01.001", "001", "00001", "01", "NF-300", "100", "5"),
            Item("04/01/2026", "04.01.001", "001", "01", "0001", "1", "100"),
        });
    }
    // The whole of March with 31 items of 1.00, one a day, doubled five times: 992 lines on 16
    // pages, 32 a day, the 32 of the 31st last; one invoice of 992.00 without discount. Its
    // preview is open on page 1.
    struct Previa992 {
        CorpoPecasSecretaria corpo;
        output::MolduraPagina moldura{corpo};
        output::SuperficieImagem figura{corpo.PapelRelatorio()};
    };
    std::unique_ptr<Previa992> Previa992NaPrimeiraPagina() {
        QStringList sqls{"DELETE FROM [Item reposicao]", "DELETE FROM Reposicao",
                         Reposicao("03/01/2026", "03.01.001", "001", "00001", "01", "NF-1", "992", "0")};
        for (int dia = 1; dia <= 31; ++dia)
            sqls << Item(QDate(2026, 3, dia).toString(QStringLiteral("MM/dd/yyyy")).toUtf8().constData(), "03.01.001",
                         "001", "01", "0002", "1", "1");
        for (int vez = 0; vez < 5; ++vez)
            sqls << QStringLiteral("INSERT INTO [Item reposicao] SELECT * FROM [Item reposicao]");
        Executa(sqls);
        EXPECT_TRUE(core::AbreBancos(true));
        auto previa = std::make_unique<Previa992>();
        previa->corpo.vgInicio = QDate(2026, 3, 1);
        previa->corpo.vgFim = QDate(2026, 3, 31);
        previa->corpo.vgDataEmissao = QDateTime(QDate(2026, 4, 1), QTime(8, 0));
        EXPECT_TRUE(previa->moldura.ProssegueExecucao(previa->figura, output::Navega::RelatorioInteiro).isEmpty());
        EXPECT_EQ(previa->moldura.preview.vgContaPg, 1);
        return previa;
    }
};

struct CasoSecretaria {
    const char* nome;
    const char* secretaria;
    const char* filtro;
    std::vector<const char*> linhas; // as printed, blanks made one
    const char* quantidade;
    const char* valor;
    const char* descontos; // "" none printed
    const char* liquido;
};

TEST_F(Pecas, BySecretariatListsEachPartWithTotalsDiscountsAndNet) {
    Marco();
    const CasoSecretaria casos[] = {
        {"todas", "", "",
         {"AAA1111 GOL 1.0 PNEU 175/70 R13 NF-100 08/03/2026 2,00 300,00",
          "AAA1111 GOL 1.0 FILTRO DE AR NF-100 08/03/2026 4,00 160,00",
          "BBB2222 HILUX FILTRO DE AR NF-200 20/03/2026 1,50 75,50", "PNEU 175/70 R13 NF-500 25/03/2026 1,00 100,01"},
         "8,50", "635,51", "15,00", "620,51"},
        {"educacao", "02", "", {"BBB2222 HILUX FILTRO DE AR NF-200 20/03/2026 1,50 75,50"}, "1,50", "75,50", "", ""},
        // The user's filter narrows the period's lines; the discounts are those of the invoices
        // printed (NF-100's 15.00 and NF-200's none).
        {"filtro", "", "Codigo_p = '0002'",
         {"FILTRO DE AR NF-100 08/03/2026 4,00 160,00", "FILTRO DE AR NF-200 20/03/2026 1,50 75,50"}, "5,50", "235,50",
         "15,00", "220,50"},
        // A filter holding an OR stays inside the period: NF-OLD (2025) and NF-300 (April) of
        // vehicle 001 are not printed. 2 + 4 + 1.5 = 7.50; 300 + 160 + 75.50 = 535.50; less 15.00.
        {"filtro com OU", "", "Veiculo = '001' OR Veiculo = '002'",
         {"AAA1111 GOL 1.0 PNEU 175/70 R13 NF-100 08/03/2026 2,00 300,00",
          "AAA1111 GOL 1.0 FILTRO DE AR NF-100 08/03/2026 4,00 160,00",
          "BBB2222 HILUX FILTRO DE AR NF-200 20/03/2026 1,50 75,50"},
         "7,50", "535,50", "15,00", "520,50"},
        // Only NF-200 is printed: its invoice has no discount, so neither has the net value
        // (NF-100's 15.00 belongs to lines that are not on the page).
        {"descontos das notas impressas", "", "Veiculo = '002'",
         {"BBB2222 HILUX FILTRO DE AR NF-200 20/03/2026 1,50 75,50"}, "1,50", "75,50", "", ""},
    };
    for (const CasoSecretaria& c : casos) {
        SCOPED_TRACE(c.nome);
        CorpoPecasSecretaria corpo;
        corpo.vgInicio = QDate(2026, 3, 1);
        corpo.vgFim = QDate(2026, 3, 31);
        corpo.vgSecretaria = QString::fromUtf8(c.secretaria);
        corpo.vgNomeSecretaria = QStringLiteral("EDUCAÇÃO");
        corpo.vgUltimoFiltro = QString::fromUtf8(c.filtro);
        const QString texto = Palavras(Pdf(corpo, QString::fromUtf8(c.nome), 1));
        qsizetype antes = 0;
        for (const char* l : c.linhas) {
            const qsizetype em = texto.indexOf(QString::fromUtf8(l));
            EXPECT_GT(em, antes) << l << "\n" << texto.toStdString();
            antes = em;
        }
        EXPECT_TRUE(texto.contains(QStringLiteral("Totais >>> %1 %2").arg(QString::fromUtf8(c.quantidade), QString::fromUtf8(c.valor))))
            << texto.toStdString();
        if (*c.descontos) {
            EXPECT_TRUE(texto.contains(QStringLiteral("Descontos >>> ") + QString::fromUtf8(c.descontos)));
            EXPECT_TRUE(texto.contains(QStringLiteral("Líquido >>> ") + QString::fromUtf8(c.liquido)));
        } else {
            EXPECT_FALSE(texto.contains(QStringLiteral("Descontos"))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("Líquido")));
        }
        EXPECT_TRUE(texto.contains(*c.secretaria ? QStringLiteral("EDUCAÇÃO") : QStringLiteral("TODAS AS SECRETARIAS")));
        EXPECT_TRUE(texto.contains(QStringLiteral("REPOSIÇÃO DE PEÇAS DE 01/03/2026 A 31/03/2026")));
        EXPECT_FALSE(texto.contains(QStringLiteral("NF-OLD"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("NF-300"))) << texto.toStdString();
    }
}

// n items of 1.00 each on consecutive days of March; the invoice carries a discount or none.
struct PaginasSecretaria {
    int itens;
    bool desconto;
    std::vector<int> linhasPorPagina;
    int paginaDosTotais;
};

TEST_F(Pecas, BySecretariatBreaksAfter62LinesAndKeepsItsClosingBlockAboveTheFooter) {
    const PaginasSecretaria casos[] = {
        {62, false, {62}, 1}, // a full page still holds the totals
        {63, false, {62, 1}, 2},
        // With the discount and net lines the block would run over the footer: it opens page 2.
        {62, true, {62, 0}, 2},
    };
    for (const PaginasSecretaria& c : casos) {
        SCOPED_TRACE(c.itens);
        SCOPED_TRACE(c.desconto);
        core::FechaBancos();
        QStringList sqls{"DELETE FROM [Item reposicao]", "DELETE FROM Reposicao",
                         Reposicao("03/01/2026", "03.01.001", "001", "00001", "01", "NF-1", "62", c.desconto ? "1" : "0")};
        for (int i = 0; i < c.itens; ++i)
            sqls << Item(QDate(2026, 3, 1).addDays(i % 31).toString(QStringLiteral("MM/dd/yyyy")).toUtf8().constData(),
                         "03.01.001", "001", "01", "0002", "1", "1");
        Executa(sqls);
        CorpoPecasSecretaria corpo;
        corpo.vgInicio = QDate(2026, 3, 1);
        corpo.vgFim = QDate(2026, 3, 31);
        const QString pdf = Pdf(corpo, QStringLiteral("linhas%1").arg(c.itens), int(c.linhasPorPagina.size()));
        for (size_t p = 0; p < c.linhasPorPagina.size(); ++p) {
            const QString texto = Palavras(pdf, int(p) + 1);
            EXPECT_EQ(texto.count(QStringLiteral("FILTRO DE AR")), c.linhasPorPagina[p]) << p + 1;
            EXPECT_EQ(texto.contains(QStringLiteral("Totais >>>")), int(p) + 1 == c.paginaDosTotais) << p + 1;
            EXPECT_TRUE(texto.contains(QStringLiteral("Qtd. Peça")));
        }
    }
}

// A period read in parts whose first month has a single line: that line is the last one the first
// part prepares, and it prints as a line; the closing block comes once, after April's line.
TEST_F(Pecas, BySecretariatPrintsAFirstMonthOfOneLineAsALineAndItsTotalsOnce) {
    core::FechaBancos();
    Executa({"DELETE FROM [Item reposicao]", "DELETE FROM Reposicao",
             Reposicao("03/10/2026", "03.10.001", "001", "00001", "01", "NF-1", "1", "0"),
             Item("03/10/2026", "03.10.001", "001", "01", "0002", "1", "1"),
             Reposicao("04/10/2026", "04.10.001", "001", "00001", "01", "NF-2", "2", "0"),
             Item("04/10/2026", "04.10.001", "001", "01", "0001", "1", "2")});
    CorpoPecasSecretaria corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 4, 30);
    const QString texto = Palavras(Pdf(corpo, QStringLiteral("um-em-marco"), 1));
    EXPECT_EQ(texto.count(QStringLiteral("FILTRO DE AR")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("PNEU 175/70 R13")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Totais >>>")), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Totais >>> 2,00 3,00"))) << texto.toStdString();
}

// A run prints the lines as it read them when it opened: a line another station changes after the
// first page is shown keeps, on its later page and in the totals, the value the run read.
TEST_F(Pecas, BySecretariatPrintsALineChangedAfterTheFirstPageIsShownAsTheRunReadIt) {
    const auto previa = Previa992NaPrimeiraPagina();
    auto& [corpo, moldura, figura] = *previa;
    Executa({"UPDATE [Item reposicao] SET Total = 2 WHERE [Data reposicao] = #03/31/2026#"});
    ASSERT_TRUE(moldura.ProssegueExecucao(figura, output::Navega::Ultima).isEmpty());
    EXPECT_EQ(moldura.preview.vgContaPg, 16);
    ASSERT_EQ(corpo.Linhas().size(), 993u);
    EXPECT_EQ(corpo.Linhas()[0].valor.value<Decimal>(), Decimal(1));
    EXPECT_EQ(corpo.Linhas()[991].valor.value<Decimal>(), Decimal(1));
    EXPECT_EQ(corpo.Linhas()[992].tipo, CorpoPecasSecretaria::Tipo::Fechamento);
    EXPECT_EQ(corpo.TotalQuantidade(), Decimal(992));
    EXPECT_EQ(corpo.TotalValor(), Decimal(992));
}

// Lines another station deletes after the first page is shown are printed from the preview as the
// run read them. 992 lines of 1.00, 32 a day of March; the 64 of the 16th and 17th (pages 8 and 9)
// are deleted while page 1 is shown, and the report is then printed from the preview: 992 lines,
// 62 a page, the closing block on page 16.
TEST_F(Pecas, BySecretariatPrintsLinesDeletedAfterTheFirstPageIsShownAsTheRunReadThem) {
    const auto previa = Previa992NaPrimeiraPagina();
    auto& [corpo, moldura, figura] = *previa;
    Executa({"DELETE FROM [Item reposicao] WHERE [Data reposicao] IN (#03/16/2026#, #03/17/2026#)"});
    const QString pdf = pasta.filePath(QStringLiteral("excluidas.pdf"));
    output::SuperficieImpressora impressora(QString(), pdf);
    ASSERT_TRUE(moldura.ProssegueExecucao(impressora, output::Navega::RelatorioInteiro).isEmpty());
    ASSERT_EQ(output::teste::PaginasPdf(pdf), 16);
    for (int pagina = 1; pagina <= 16; ++pagina)
        EXPECT_EQ(Palavras(pdf, pagina).count(QStringLiteral("FILTRO DE AR")), 62) << pagina;
    EXPECT_EQ(Palavras(pdf).count(QStringLiteral("16/03/2026")), 32);
    EXPECT_EQ(Palavras(pdf).count(QStringLiteral("17/03/2026")), 32);
    EXPECT_TRUE(Palavras(pdf, 16).contains(QStringLiteral("Totais >>> 992,00 992,00"))) << Palavras(pdf, 16).toStdString();
    EXPECT_EQ(corpo.TotalQuantidade(), Decimal(992));
}

TEST_F(Pecas, SummaryListsEachInvoiceOfThePeriodWithItsValueDiscountAndNet) {
    Marco();
    CorpoPecasResumido corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    const QString texto = Palavras(Pdf(corpo, QStringLiteral("resumo"), 1));
    const auto& l = corpo.Linhas();
    ASSERT_EQ(l.size(), 4u);
    // The plate padded to 10 characters before the description; a missing registry row: empty.
    EXPECT_EQ(l[0].veiculo, QStringLiteral("AAA1111   GOL 1.0"));
    EXPECT_EQ(l[0].fornecedor, QStringLiteral("AUTO PEÇAS LTDA"));
    EXPECT_EQ(l[1].veiculo, QStringLiteral("BBB2222   HILUX"));
    EXPECT_EQ(l[1].fornecedor, QString());
    EXPECT_EQ(l[2].veiculo, QString());
    // Net values rounded half to even: 100.015 less nothing is 100.02; an invoice without a
    // discount prints none but keeps its value as its net value.
    EXPECT_TRUE(l[2].desconto.isNull());
    EXPECT_EQ(l[2].liquido.value<Decimal>(), *Decimal::parse(u"100.02", u'.', u','));
    EXPECT_EQ(corpo.TotalValor(), *Decimal::parse(u"635.515", u'.', u','));
    EXPECT_EQ(corpo.TotalDesconto(), *Decimal::parse(u"15", u'.', u','));
    EXPECT_EQ(corpo.TotalLiquido(), *Decimal::parse(u"620.52", u'.', u','));
    EXPECT_TRUE(texto.contains(QStringLiteral("AAA1111 GOL 1.0 AUTO PEÇAS LTDA NF-100 460,00 15,00 445,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("BBB2222 HILUX NF-200 75,50 0,00 75,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("AUTO PEÇAS LTDA NF-500 100,01 100,02")));
    EXPECT_TRUE(texto.contains(QStringLiteral("15,00 620,52")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TODAS AS SECRETARIAS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("REPOSIÇÃO DE PEÇAS RESUMIDO NO PERÍODO DE 01/03/2026 A 31/03/2026")));
    EXPECT_FALSE(texto.contains(QStringLiteral("NF-OLD")));
    EXPECT_FALSE(texto.contains(QStringLiteral("NF-300")));

    // One secretariat; a period with no invoice prints nothing.
    corpo.vgSecretaria = QStringLiteral("02");
    corpo.vgNomeSecretaria = QStringLiteral("EDUCAÇÃO");
    const QString so = Palavras(Pdf(corpo, QStringLiteral("resumo02"), 1));
    EXPECT_TRUE(so.contains(QStringLiteral("EDUCAÇÃO")));
    EXPECT_FALSE(so.contains(QStringLiteral("NF-100")));
    EXPECT_TRUE(so.contains(QStringLiteral("75,50 0,00 75,50")));
    corpo.vgInicio = corpo.vgFim = QDate(2026, 3, 2);
    EXPECT_TRUE(output::GravaPdf(corpo, pasta.filePath(QStringLiteral("vazio.pdf"))).semDados);
}

TEST_F(Pecas, SummaryPutsItsTotalsOnAPageOfTheirOwnAfterAFullPage) {
    const struct {
        int notas;
        std::vector<int> linhasPorPagina;
    } casos[] = {{32, {32}}, {33, {33, 0}}, {34, {33, 1}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.notas);
        core::FechaBancos();
        QStringList sqls{"DELETE FROM Reposicao"};
        for (int i = 0; i < c.notas; ++i)
            sqls << Reposicao("03/10/2026", QStringLiteral("03.10.%1").arg(i + 1, 3, 10, QChar(u'0')).toUtf8().constData(),
                              "001", "00001", "01", "NF-X", "10", "1");
        Executa(sqls);
        CorpoPecasResumido corpo;
        corpo.vgInicio = QDate(2026, 3, 1);
        corpo.vgFim = QDate(2026, 3, 31);
        const QString pdf = Pdf(corpo, QStringLiteral("notas%1").arg(c.notas), int(c.linhasPorPagina.size()));
        for (size_t p = 0; p < c.linhasPorPagina.size(); ++p) {
            const QString texto = Palavras(pdf, int(p) + 1);
            EXPECT_EQ(texto.count(QStringLiteral("NF-X")), c.linhasPorPagina[p]) << p + 1;
            EXPECT_EQ(texto.contains(QStringLiteral("%1,00 %2,00 %3,00").arg(10 * c.notas).arg(c.notas).arg(9 * c.notas)),
                      p + 1 == c.linhasPorPagina.size())
                << texto.toStdString();
        }
    }
}

// The invoices go through the scratch table in one statement when the run opens: an invoice another
// station changes while the first page is laid out prints as it stood then, and the totals are those
// of the lines printed. 300 invoices of 10.00 less 1.00; the 250th becomes 20.00 meanwhile (page 8
// of 33 lines a page).
TEST_F(Pecas, SummaryPrintsAnInvoiceChangedDuringTheRunAsTheRunReadIt) {
    QStringList sqls{"DELETE FROM Reposicao"};
    for (int i = 1; i <= 300; ++i)
        sqls << Reposicao("03/10/2026", QStringLiteral("03.10.%1").arg(i, 3, 10, QChar(u'0')).toUtf8().constData(), "001",
                          "00001", "01", "NF-X", "10", "1");
    Executa(sqls);
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoPecasResumido corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    const QString pdf = pasta.filePath(QStringLiteral("durante.pdf"));
    const output::ResultadoCorpo r = output::teste::PdfComMudanca(corpo, pdf, [this] {
        Executa({"UPDATE Reposicao SET Nota_fiscal = 'NF-MUDOU', [Total reposicao] = 20 WHERE [Numero reposicao] = '03.10.250'"});
    });
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    ASSERT_EQ(r.paginas, 10);
    EXPECT_EQ(Palavras(pdf, 8).count(QStringLiteral("NF-X")), 33);
    EXPECT_FALSE(Palavras(pdf, 8).contains(QStringLiteral("NF-MUDOU")));
    const QString ultima = Palavras(pdf, 10);
    EXPECT_TRUE(ultima.contains(QStringLiteral("3.000,00 300,00 2.700,00"))) << ultima.toStdString();
}

} // namespace
