// The consumption statements on a small fleet whose figures are worked by hand (FixtureConsumo.cpp):
// the published rounding, the columns, the kilometres, the blocks and totals, and the pages.
#include "FixtureConsumo.h"
#include "output/PdfComMudanca.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "output/RodaCorpo.h"
#include <QFile>
#include "platform/saida/FilaImpressao.h"
#include "output/SuperficiePagina.h"
#include "output/MolduraPagina.h"
#include "reports/consumption/ArredondamentoConsumo.h"
#include "reports/consumption/CorpoConsumoSecretaria.h"
#include "reports/consumption/CorpoConsumoVeiculo.h"
#include "reports/consumption/CorpoDespesa.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;
using output::teste::TextoPdf;

namespace {

Decimal D(const char* texto) {
    return *Decimal::parse(QString::fromLatin1(texto), u'.', u',');
}

// The text of a PDF with its runs of blanks made one, so that a line reads as words.
QString Palavras(const QString& texto) {
    return QString(texto).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// The figures of the lines that begin with rotulo on the page, in the order printed: each line's
// numbers ("1.234,56") after its label.
std::vector<std::vector<Decimal>> FigurasDe(const QString& pagina, const QString& rotulo) {
    std::vector<std::vector<Decimal>> linhas;
    static const QRegularExpression kFigura(QStringLiteral("^-?[0-9.]+,[0-9]+$"));
    for (const QString& linha : pagina.split(u'\n')) {
        const qsizetype i = linha.indexOf(rotulo + QStringLiteral(" >>> "));
        if (i < 0)
            continue;
        std::vector<Decimal> figuras;
        for (const QString& palavra : linha.mid(i + rotulo.size() + 5).split(u' ', Qt::SkipEmptyParts))
            if (kFigura.match(palavra).hasMatch())
                figuras.push_back(*Decimal::parse(palavra));
        linhas.push_back(figuras);
    }
    return linhas;
}

// --- The published arithmetic -------------------------------------------------------------------

struct CasoArredonda {
    const char* parcelas; // added in this order, each addition rounded to three decimals
    const char* soma;
    const char* ajustado; // after the cent rule
};

class Arredondamento : public ::testing::TestWithParam<CasoArredonda> {};

TEST_P(Arredondamento, EachAdditionRoundsToThreeDecimalsAndTheCentRuleRaisesSixToNine) {
    const CasoArredonda& c = GetParam();
    Decimal soma;
    for (const QString& p : QString::fromLatin1(c.parcelas).split(u' '))
        soma = SomaArredondada(soma, D(p.toLatin1().constData()));
    EXPECT_EQ(soma, D(c.soma));
    EXPECT_EQ(AjusteCentavo(soma), D(c.ajustado));
}

INSTANTIATE_TEST_SUITE_P(Consumo, Arredondamento,
                         ::testing::Values(CasoArredonda{"12.346", "12.346", "12.356"},   // prints 12,35
                                           CasoArredonda{"12.345", "12.345", "12.345"},   // prints 12,34
                                           CasoArredonda{"12.3", "12.3", "12.3"},         // prints 12,30
                                           CasoArredonda{"10.349", "10.349", "10.359"},
                                           CasoArredonda{"10.34", "10.34", "10.34"},
                                           CasoArredonda{"60.1230 40.2230", "100.346", "100.356"},
                                           // 6.0005 rounds to 6.000 (ties to even) before 4.0051 is
                                           // added: 10.005, where the whole sum 10.0056 would give 10.006
                                           CasoArredonda{"6.0005 4.0051", "10.005", "10.005"},
                                           CasoArredonda{"0.0015 0.0015", "0.004", "0.004"},
                                           CasoArredonda{"-1.236", "-1.236", "-1.226"}));

struct CasoColuna {
    const char* descricao;
    ColunaDespesa coluna;
};

class Colunas : public ::testing::TestWithParam<CasoColuna> {};

TEST_P(Colunas, AFuelGoesToTheColumnItsDescriptionBeginsWith) {
    EXPECT_EQ(ColunaDoCombustivel(QString::fromUtf8(GetParam().descricao)), GetParam().coluna);
}

INSTANTIATE_TEST_SUITE_P(Consumo, Colunas,
                         ::testing::Values(CasoColuna{"ETANOL HIDRATADO", ColunaDespesa::Alcool},
                                           CasoColuna{"ÁLCOOL", ColunaDespesa::Alcool},
                                           CasoColuna{"ALCOOL COMUM", ColunaDespesa::Alcool},
                                           CasoColuna{"GASOLINA ADITIVADA", ColunaDespesa::Gasolina},
                                           CasoColuna{"DIESEL COMUM", ColunaDespesa::DieselComum},
                                           CasoColuna{"DIESEL S10", ColunaDespesa::DieselS10},
                                           CasoColuna{"DIESEL S500", ColunaDespesa::Outros},
                                           CasoColuna{"Gasolina", ColunaDespesa::Outros},
                                           CasoColuna{"ÓLEO DIESEL S10", ColunaDespesa::Outros}));

// --- Expense statement --------------------------------------------------------------------------

class Despesa : public FixtureConsumo {};

TEST_F(Despesa, MonthOfTheWorkingYearPerVehicleAndFuelWithOtherFuelsInTheTotals) {
    Frota();
    CorpoDespesa corpo;
    corpo.vgMensal = true;
    corpo.vgMes = 3;
    corpo.vgSecretaria = QStringLiteral("01");
    const QString pdf = Pdf(corpo, QStringLiteral("despesa"), 1);

    // Entries: vehicle and fuel, kilometres, quantity, value after the cent rule.
    struct Esperado {
        const char* veiculo;
        ColunaDespesa coluna;
        const char* km;
        const char* quantidade;
        const char* valor;
    };
    const Esperado esperado[] = {
        {"001", ColunaDespesa::Gasolina, "500", "20", "100.356"}, // 5200 - 4700; March 2025 left out
        {"001", ColunaDespesa::Alcool, "500", "5", "10.005"},     // flex items count
        {"002", ColunaDespesa::Outros, "0", "50", "299.50"},      // no reading in March: 0, not -900
        {"002", ColunaDespesa::DieselComum, "0", "30", "179.70"},
    };
    ASSERT_EQ(corpo.Entradas().size(), std::size(esperado));
    for (size_t i = 0; i < std::size(esperado); ++i) {
        SCOPED_TRACE(i);
        const auto& e = corpo.Entradas()[i];
        EXPECT_EQ(e.veiculo, QString::fromLatin1(esperado[i].veiculo));
        EXPECT_EQ(e.coluna, esperado[i].coluna);
        EXPECT_EQ(e.km, D(esperado[i].km));
        EXPECT_EQ(e.quantidade, D(esperado[i].quantidade));
        EXPECT_EQ(e.valor, D(esperado[i].valor));
    }
    const auto& t = corpo.TotaisColunas();
    EXPECT_EQ(t.valor[size_t(ColunaDespesa::Outros)], D("299.50"));
    EXPECT_EQ(t.quantidade[size_t(ColunaDespesa::Outros)], D("50"));

    const QString texto = Palavras(TextoPdf(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE DESPESA COM COMBUSTÍVEL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("MES/ANO: MARÇO/2026"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Órgão : SAÚDE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("UNIDADE ORÇAMENTÁRIA: 01")));
    // Heading labels whole, not cut at their widths.
    EXPECT_TRUE(texto.contains(QStringLiteral("LEI MUNICIPAL QUE DISCIPLINA A MATERIAL:"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("IDENTIF.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("GOL 1.0 AAA1111 500 20,000 100,35"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("GOL 1.0 AAA1111 500 5,000 10,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("OUTROS: DIESEL S500 50,000 299,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("HILUX BBB2222 0 30,000 179,70")));
    // Column totals: alcohol, gasoline, common diesel, S10; then the OUTROS line.
    EXPECT_TRUE(texto.contains(QStringLiteral("5,000 10,00 20,000 100,35 30,000 179,70 0,000 0,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("OUTROS 50,000 299,50")));
    EXPECT_FALSE(texto.contains(QStringLiteral("999,00")));
    EXPECT_FALSE(texto.contains(QStringLiteral("-900")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Contador")));
    EXPECT_TRUE(texto.contains(QStringLiteral("GESTOR MUNICIPAL")));
}

// The page picture the preview shows holds the statement's right rule and value column whole: ink
// reaches 205 mm and the picture goes on past it.
TEST_F(Despesa, ThePagePictureHoldsTheLastColumnWhole) {
    Frota();
    CorpoDespesa corpo;
    corpo.vgMensal = true;
    corpo.vgMes = 3;
    corpo.vgSecretaria = QStringLiteral("01");
    const QString bmp = pasta.filePath(QStringLiteral("despesa.bmp"));
    if (!core::gBD[0]) {
        ASSERT_TRUE(core::AbreBancos(true));
    }
    const output::ResultadoCorpo r = output::ExportaCorpo(corpo, output::Exporta::Bmp, bmp);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    QImage pagina(pasta.filePath(QStringLiteral("despesa1.bmp")));
    ASSERT_FALSE(pagina.isNull()) << QDir(pasta.path()).entryList().join(u' ').toStdString();
    const double pxPorMm = pagina.dotsPerMeterX() > 0 ? pagina.dotsPerMeterX() / 1000.0 : 96 / 25.4;
    const int margem = int(std::lround(260 / 1440.0 * 25.4 * pxPorMm)); // the picture's left margin
    int direita = 0;
    for (int x = 0; x < pagina.width(); ++x)
        for (int y = 0; y < pagina.height(); ++y)
            if (qGray(pagina.pixel(x, y)) < 128)
                direita = x;
    EXPECT_GE((direita - margem) / pxPorMm, 204.0);
    EXPECT_LT(direita, pagina.width() - 1) << "the last column is cut at the picture's edge";
}

TEST_F(Despesa, OneVehicleForAPeriodAndTheSignaturesOfMunicipality041) {
    Frota();
    Executa({"UPDATE Usuario SET Codigo_municipio = '041'"});
    CorpoDespesa corpo;
    corpo.vgMensal = false;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    corpo.vgVeiculo = QStringLiteral("003");
    const QString texto = Palavras(TextoPdf(Pdf(corpo, QStringLiteral("veiculo"), 1)));
    EXPECT_TRUE(texto.contains(QStringLiteral("PERÍODO: 01/03/2026 A 31/03/2026")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ÔNIBUS ESCOLAR CCC3333 250 40,000 247,60"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Tesoureiro ou Responsável pelo Controle Interno")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Contador")));
    EXPECT_FALSE(texto.contains(QStringLiteral("GESTOR MUNICIPAL")));
}

// A vehicle's kilometres in March, one vehicle per case, all in one run of secretariat 01: the
// first and last readings of the month (date, then reading), the latest reading before it when the
// month has one reading (or equal ones), the registered odometer when that leaves nothing run.
struct CasoKm {
    const char* veiculo;
    int odometro; // < 0: the vehicle is not in the registry (deleted after its fill-ups)
    const char* leituras; // "MM/DD/YYYY=km" separated by blanks
    const char* km;
    const char* comoNoCadastro = nullptr; // the code as the registry and the readings write it
};

TEST_F(Despesa, KilometresOfEachVehicleFromItsReadings) {
    const CasoKm casos[] = {
        {"101", 5000, "03/05/2026=5100 03/05/2026=5050 03/25/2026=5600 02/20/2026=4700", "550"}, // same day: lower first
        {"102", 0, "02/10/2026=800 02/20/2026=950 02/20/2026=900 03/15/2026=1200", "250"},      // latest before, higher
        {"103", 1000, "03/15/2026=1300 04/02/2026=1400", "300"},                                 // nothing before: odometer
        {"104", 650, "02/01/2026=700 03/10/2026=700 03/20/2026=700", "50"},                      // nothing run: odometer
        {"105", 100, "02/01/2026=300 04/01/2026=500", "0"},                                      // no reading in March
        {"106", -1, "01/10/2026=100 03/10/2026=400", "300"},                                     // not in the registry
        {"107", -1, "03/10/2026=400", "400"},                                                    // ... nor an odometer
        {"108", 0, "03/01/2026=0 03/10/2026=2000 03/20/2026=2100", "100"},                       // no reading of 0
        {"10A", 200, "03/10/2026=500", "300", "10a"}, // the same code to the database, in other case
    };
    QStringList sqls{
        "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAÚDE')",
        "INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA COMUM')",
    };
    int numero = 0;
    for (const CasoKm& c : casos) {
        const QString v = QString::fromLatin1(c.comoNoCadastro ? c.comoNoCadastro : c.veiculo);
        if (c.odometro >= 0)
            sqls << QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Odometro, [Codigo secretaria]) VALUES "
                                   "('%1', 'CARRO %1', %2, '01')")
                        .arg(v)
                        .arg(c.odometro);
        sqls << QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                               "[Tipo combustivel], Codigo_c, Qtd_posta, Total, [Codigo secretaria]) VALUES "
                               "(#03/12/2026#, '%1', '%2', '1 - COMBUSTÍVEL', '001', 10, 50, '01')")
                    .arg(++numero)
                    .arg(QString::fromLatin1(c.veiculo));
        for (const QString& leitura : QString::fromLatin1(c.leituras).split(u' ')) {
            const QStringList dataKm = leitura.split(u'=');
            sqls << QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Veiculo, Kmrodados) "
                                   "VALUES (#%1#, '%2', '%3', %4)")
                        .arg(dataKm[0])
                        .arg(++numero)
                        .arg(v, dataKm[1]);
        }
    }
    Executa(sqls);
    CorpoDespesa corpo;
    corpo.vgMes = 3;
    corpo.vgSecretaria = QStringLiteral("01");
    Pdf(corpo, QStringLiteral("km"), 1);
    ASSERT_EQ(corpo.Entradas().size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].veiculo);
        EXPECT_EQ(corpo.Entradas()[i].veiculo, QString::fromLatin1(casos[i].veiculo));
        EXPECT_EQ(corpo.Entradas()[i].km.format(0).toStdString(), D(casos[i].km).format(0).toStdString());
    }
}

TEST_F(Despesa, NothingToPrintForAMonthOutsideTheYearOrWithoutItems) {
    Frota();
    for (int mes : {13, 7}) {
        CorpoDespesa corpo;
        corpo.vgMes = mes;
        corpo.vgSecretaria = QStringLiteral("01");
        if (!core::gBD[0]) {
            EXPECT_TRUE(core::AbreBancos(true));
        }
        const output::ResultadoCorpo r = output::GravaPdf(corpo, pasta.filePath(QStringLiteral("vazio.pdf")));
        EXPECT_TRUE(r.semDados) << mes;
    }
}

// Entries of 8 mm from 72 mm while they begin at or above 216.04 mm: 19 on a page; the closing
// block needs its totals line at or above 215.88 mm, so it stays with 17 entries and moves to a page
// of its own with 18.
TEST_F(Despesa, PageBoundaryOfTheEntriesAndOfTheClosingBlock) {
    Frota();
    QStringList sql;
    for (int v = 101; v <= 120; ++v)
        sql << QStringLiteral("INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES "
                              "('%1', 'CARRO %1', 'PLC%1', '03')").arg(v)
            << QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                              "[Tipo combustivel], Codigo_c, Qtd_posta, Total, [Codigo secretaria]) VALUES "
                              "(#03/02/2026#, '03.02.%1', '%1', '1 - COMBUSTÍVEL', '001', 1, %1, '03')").arg(v);
    Executa(sql);
    struct Caso {
        int veiculos, paginas;
    };
    for (const Caso c : {Caso{17, 1}, Caso{18, 2}, Caso{19, 2}, Caso{20, 2}}) {
        SCOPED_TRACE(c.veiculos);
        core::FechaBancos();
        Executa({QStringLiteral("UPDATE [Item abastece] SET [Codigo secretaria] = IIf(Veiculo <= '%1', '03', '04') "
                                "WHERE Veiculo >= '101'").arg(100 + c.veiculos)});
        CorpoDespesa corpo;
        corpo.vgMes = 3;
        corpo.vgSecretaria = QStringLiteral("03");
        const QString pdf = Pdf(corpo, QStringLiteral("limite%1").arg(c.veiculos), c.paginas);
        const QString ultima = Palavras(TextoPdf(pdf, c.paginas));
        // The closing block is on the last page, under the full heading.
        EXPECT_TRUE(ultima.contains(QStringLiteral("RELATÓRIO DE DESPESA COM COMBUSTÍVEL")));
        EXPECT_TRUE(ultima.contains(QStringLiteral("Tesoureiro ou Responsável")));
        EXPECT_EQ(ultima.contains(QStringLiteral("CARRO 120")), c.veiculos == 20);
        EXPECT_EQ(ultima.contains(QStringLiteral("CARRO 118")), false);
    }
}

// A year's figures in a column: the quantity and the value of the entry, and of the totals line, read
// apart; a quantity wider than its column is printed whole. Gasoline's columns are the narrowest.
TEST_F(Despesa, AYearsQuantityAndValueStandApartAndWhole) {
    struct Caso {
        const char* veiculo;
        const char* combustivel;
        const char* secretaria;
        const char* quantidade; // added to the vehicle's March items of that fuel
        const char* valor;
        const char* entrada;    // the entry's second line, as read back
        const char* totais;     // the totals line
    };
    const Caso casos[] = {
        // 20 l 100.346 in March
        {"001", "001", "01", "35207.681", "210913.514", "GOL 1.0 AAA1111 500 35.227,681 211.013,86",
         "5,000 10,00 35.227,681 211.013,86 30,000 179,70 0,000 0,00"},
        {"001", "001", "01", "135207.681", "1210913.514", "GOL 1.0 AAA1111 500 135.227,681 1.211.013,86",
         "5,000 10,00 135.227,681 1.211.013,86 30,000 179,70 0,000 0,00"},
        // 40 l 247.60 in March
        {"003", "006", "02", "135187.681", "1210766.26", "ÔNIBUS ESCOLAR CCC3333 250 135.227,681 1.211.013,86",
         "0,000 0,00 0,000 0,00 0,000 0,00 135.227,681 1.211.013,86"},
    };
    Frota();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        core::FechaBancos();
        Executa({"DELETE FROM [Item abastece] WHERE [Numero abastece] = '06.15.001'",
                 QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], "
                                "Codigo_c, Qtd_posta, Total, [Codigo secretaria]) VALUES (#06/15/2026#, '06.15.001', '%1', "
                                "'1 - COMBUSTÍVEL', '%2', %3, %4, '%5')")
                     .arg(QString::fromLatin1(c.veiculo), QString::fromLatin1(c.combustivel), QString::fromLatin1(c.quantidade),
                          QString::fromLatin1(c.valor), QString::fromLatin1(c.secretaria))});
        CorpoDespesa corpo;
        corpo.vgMensal = false;
        corpo.vgInicio = QDate(2026, 1, 1);
        corpo.vgFim = QDate(2026, 12, 31);
        corpo.vgSecretaria = QString::fromLatin1(c.secretaria);
        const QString texto = Palavras(TextoPdf(Pdf(corpo, QStringLiteral("ano"), 1)));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.entrada))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.totais)));
    }
}

// --- General consumption by vehicle ------------------------------------------------------------

class ConsumoVeiculo : public FixtureConsumo {};

TEST_F(ConsumoVeiculo, OneVehicleBlocksTotalsDiscountAndLitresOnlyInTheGrandQuantity) {
    Frota();
    CorpoConsumoVeiculo corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    corpo.vgVeiculo = QStringLiteral("001");
    corpo.vgComTipo = true;
    const QString texto = Palavras(TextoPdf(Pdf(corpo, QStringLiteral("veiculo001"), 1)));
    // Groups summed whole (no rounding per addition in this statement).
    EXPECT_TRUE(texto.contains(QStringLiteral("GASOLINA COMUM 20,000 100,34"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ETANOL HIDRATADO 5,000 10,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ÓLEO 15W40 1,000 32,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DT VENCIMENTO: 28/02/2026 DT PAGAMENTO: 05/03/2026 88,38")));
    EXPECT_EQ(texto.count(QStringLiteral("DT VENCIMENTO")), 1); // neither the unpaid nor February's
    // 100.346 + 10.0056 + 32.50 + 88.38 = 231.2316
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Combustível/Lubrificantes/Multas >>> 26,000 231,23")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Reposição de Peças >>> 6,000 190,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Desconto >>> 15,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Líquido >>> 175,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Serviços >>> 80,00")));
    // 26 litres (not 32 with the parts' units); 231.2316 + 175 + 80
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral >>> 26,000 486,23")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TIPO: OFICIAL")));
    EXPECT_EQ(corpo.TotalValor(), D("486.2316"));
}

TEST_F(ConsumoVeiculo, EveryVehicleFromANewPageAndTheGrandTotalOnTheLast) {
    Frota();
    CorpoConsumoVeiculo corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    const QString pdf = Pdf(corpo, QStringLiteral("todos"), 3);
    EXPECT_TRUE(Palavras(TextoPdf(pdf, 2)).contains(QStringLiteral("VEÍCULO: 002 - HILUX")));
    const QString ultima = Palavras(TextoPdf(pdf, 3));
    EXPECT_TRUE(ultima.contains(QStringLiteral("VEÍCULO: 003 - ÔNIBUS ESCOLAR")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("EDUCAÇÃO")));
    // 26 + 80 + 40 litres; 486.2316 + 479.20 + 247.60
    EXPECT_TRUE(ultima.contains(QStringLiteral("Total Geral >>> 146,000 1.213,03"))) << ultima.toStdString();
}

// Every vehicle is read when the run opens: a fill-up another station saves while the first
// vehicle's page is laid out prints neither on its vehicle's page nor in the grand total.
TEST_F(ConsumoVeiculo, AFillUpSavedDuringTheRunPrintsNeitherOnItsVehiclesPageNorInTheGrandTotal) {
    Frota();
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoConsumoVeiculo corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    const QString pdf = pasta.filePath(QStringLiteral("durante.pdf"));
    const output::ResultadoCorpo r = output::teste::PdfComMudanca(corpo, pdf, [this] {
        Executa({QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], "
                                "Codigo_c, Qtd_posta, Total, [Codigo secretaria], Tipo_carro) VALUES (#03/20/2026#, "
                                "'03.20.009', '003', '1 - COMBUSTÍVEL', '005', 10, 50, '02', '1-OFICIAL')")});
    });
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    ASSERT_EQ(r.paginas, 3);
    EXPECT_FALSE(Palavras(TextoPdf(pdf, 1)).contains(QStringLiteral("DIESEL COMUM")));
    const QString ultima = Palavras(TextoPdf(pdf, 3));
    EXPECT_FALSE(ultima.contains(QStringLiteral("DIESEL COMUM 10,000 50,00"))) << ultima.toStdString();
    EXPECT_TRUE(ultima.contains(QStringLiteral("Total Geral >>> 146,000 1.213,03"))) << ultima.toStdString();
}

// Fuel rows of 3.7 mm from 41.4 mm: after 50 of them the line stands at 226.4 mm. Paid fines are
// rows of the fuel block: the first (with its heading) ends at 236.6 mm; the next would end past
// 239.95 mm, so it and the rest go to the next page under the block's heading, with the block's
// total and the grand total. Placed without a page test, the sixth would run past the footer rule
// at 250 mm.
TEST_F(ConsumoVeiculo, FinesAndTotalsPastTheLimitGoToTheNextPage) {
    Frota();
    QStringList sql;
    for (int c = 100; c < 150; ++c)
        sql << QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES "
                              "('%1', '1 - COMBUSTÍVEL', 'COMBUSTÍVEL %1')").arg(c)
            << QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                              "[Tipo combustivel], Codigo_c, Qtd_posta, Total, [Codigo secretaria]) VALUES "
                              "(#04/02/2026#, '04.02.%1', '009', '1 - COMBUSTÍVEL', '%1', 1, 1, '01')").arg(c);
    sql << "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('009', 'KOMBI', 'KKK9999', '01')";
    for (int m = 1; m <= 6; ++m)
        sql << QStringLiteral("INSERT INTO Multas (Codigo_v, Codigo_m, Multa_paga, Data_cadastro, Vencimento_multa, "
                              "Valor_multa) VALUES ('009', '%1', 'SIM', #04/%2/2026#, #04/01/2026#, %3)")
                   .arg(m, 4, 10, QChar(u'0'))
                   .arg(m + 2, 2, 10, QChar(u'0'))
                   .arg(10 + m);
    Executa(sql);
    CorpoConsumoVeiculo corpo;
    corpo.vgInicio = QDate(2026, 4, 1);
    corpo.vgFim = QDate(2026, 4, 30);
    corpo.vgVeiculo = QStringLiteral("009");
    const QString pdf = Pdf(corpo, QStringLiteral("multas"), 2);
    const QString p1 = Palavras(TextoPdf(pdf, 1)), p2 = Palavras(TextoPdf(pdf, 2));
    EXPECT_TRUE(p1.contains(QStringLiteral("COMBUSTÍVEL 149")));
    EXPECT_TRUE(p1.contains(QStringLiteral("DT PAGAMENTO: 03/04/2026 11,00"))) << p1.toStdString();
    EXPECT_FALSE(p1.contains(QStringLiteral("12,00")));
    EXPECT_TRUE(p2.contains(QStringLiteral("VEÍCULO: 009 - KOMBI")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Multas Pagas")));
    EXPECT_TRUE(p2.contains(QStringLiteral("DT PAGAMENTO: 04/04/2026 12,00")));
    EXPECT_TRUE(p2.contains(QStringLiteral("DT PAGAMENTO: 08/04/2026 16,00")));
    // 50 litres; 50 + 11 + ... + 16
    EXPECT_TRUE(p2.contains(QStringLiteral("Total Combustível/Lubrificantes/Multas >>> 50,000 131,00")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Total Geral >>> 50,000 131,00")));
}

// Money with a fourth decimal, as an import brings it. Vehicle 001: parts 33.3333 + 33.3333 of part
// 0001 and 33.3384 of part 0002 (this statement adds whole): 100.005, printed 100,00; discounts
// 6.0049 + 4.0049 of two postings: 10.0098, printed 10,00. Vehicle 003: part 0001, 50.00; a
// discount of 5.0064, printed 5,00; a service of 20.00.
// Worked from the printed figures: net 100,00 - 10,00 = 90,00 and 50,00 - 5,00 = 45,00 (less the
// discounts as stored, 89,9952 and 44,9936, they printed 89,99 and 44,99); grand total 90,00 +
// 45,00 + 20,00 = 155,00 (with the discounts as stored, 154,9888: 154,98).
// The parts block of each of a statement's two pages, as printed: its total and its discount as
// expected, its net the printed total less the printed discount. Returns what the pages' figures add
// up to (each net and each services' total), for the grand totals to be held against.
struct BlocoImpresso {
    const char* total;
    const char* desconto;
};

Decimal LiquidosImpressos(const QString& pdf, const BlocoImpresso (&esperados)[2]) {
    // The figures as text, so that a failure reads them.
    const auto t = [](const Decimal& v) { return v.format(4, u',', u'.').toStdString(); };
    Decimal somaImpressa;
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const QString pagina = Palavras(TextoPdf(pdf, p));
        const auto total = FigurasDe(pagina, QStringLiteral("Total Reposição de Peças"));
        const auto desconto = FigurasDe(pagina, QStringLiteral("Desconto"));
        const auto liquido = FigurasDe(pagina, QStringLiteral("Líquido"));
        if (total.size() != 1u || total[0].size() != 2u || desconto.size() != 1u || liquido.size() != 1u ||
            desconto[0].size() != 1u || liquido[0].size() != 1u) {
            ADD_FAILURE() << "the parts block is not printed as laid out: " << pagina.toStdString();
            continue;
        }
        EXPECT_EQ(t(total[0][1]), t(D(esperados[p - 1].total)));
        EXPECT_EQ(t(desconto[0][0]), t(D(esperados[p - 1].desconto))) << "the discounts added as the statement adds money";
        EXPECT_EQ(t(liquido[0][0]), t(total[0][1] - desconto[0][0])) << "the printed total less the printed discount";
        somaImpressa += total[0][1] - desconto[0][0];
        for (const auto& servicos : FigurasDe(pagina, QStringLiteral("Total Serviços")))
            for (const Decimal& v : servicos)
                somaImpressa += v;
    }
    return somaImpressa;
}

TEST_F(ConsumoVeiculo, TheNetIsThePrintedTotalLessThePrintedDiscountAndTheGrandTotalAddsUp) {
    Executa({
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('001', 'GOL 1.0', 'AAA1111', '01')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria]) VALUES ('003', 'ÔNIBUS ESCOLAR', 'CCC3333', '02')",
        "INSERT INTO Pecas (Codigo_p, Descricao) VALUES ('0001', 'PNEU 175/70 R13')",
        "INSERT INTO Pecas (Codigo_p, Descricao) VALUES ('0002', 'FILTRO DE AR')",
        "INSERT INTO Tipo_servico ([Codigo servico], Descricao) VALUES ('0001', 'LAVAGEM COMPLETA')",
        "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, Codigo_p, Qtd_peca, Total) "
        "VALUES (#03/08/2026#, '03.08.001', '001', '0001', 1, 33.3333)",
        "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, Codigo_p, Qtd_peca, Total) "
        "VALUES (#03/09/2026#, '03.09.001', '001', '0001', 1, 33.3333)",
        "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, Codigo_p, Qtd_peca, Total) "
        "VALUES (#03/09/2026#, '03.09.001', '001', '0002', 1, 33.3384)",
        "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, Codigo_p, Qtd_peca, Total) "
        "VALUES (#03/10/2026#, '03.10.001', '003', '0001', 2, 50)",
        "INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Desconto_valor) "
        "VALUES (#03/08/2026#, '03.08.001', '001', 6.0049)",
        "INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Desconto_valor) "
        "VALUES (#03/09/2026#, '03.09.001', '001', 4.0049)",
        "INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Desconto_valor) "
        "VALUES (#03/10/2026#, '03.10.001', '003', 5.0064)",
        "INSERT INTO [Item servico] ([Data servico], [Numero servico], Veiculo, [Codigo servico], Total) "
        "VALUES (#03/11/2026#, '03.11.001', '003', '0001', 20)",
    });
    CorpoConsumoVeiculo corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    const QString pdf = Pdf(corpo, QStringLiteral("liquido"), 2);
    const Decimal somaImpressa = LiquidosImpressos(pdf, {{"100.00", "10.00"}, {"50.00", "5.00"}});
    const auto t = [](const Decimal& v) { return v.format(4, u',', u'.').toStdString(); };
    EXPECT_EQ(t(somaImpressa), t(D("155.00")));
    const auto geral = FigurasDe(Palavras(TextoPdf(pdf, 2)), QStringLiteral("Total Geral"));
    ASSERT_EQ(geral.size(), 1u);
    ASSERT_EQ(geral[0].size(), 2u);
    EXPECT_EQ(t(geral[0][1]), t(somaImpressa)) << "the page's figures add up to it";
}

// --- General consumption by secretariat --------------------------------------------------------

class ConsumoSecretaria : public FixtureConsumo {};

TEST_F(ConsumoSecretaria, EverySecretariatRoundedGroupsFinesDiscountAndBothGrandTotals) {
    Frota();
    CorpoConsumoSecretaria corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    const QString pdf = Pdf(corpo, QStringLiteral("secretarias"), 2);
    const QString p1 = Palavras(TextoPdf(pdf, 1));
    EXPECT_TRUE(p1.contains(QStringLiteral("CONSUMO GERAL POR SECRETARIA DE TODOS OS CARROS")));
    EXPECT_TRUE(p1.contains(QStringLiteral("SECRETARIA: 01 - SAÚDE")));
    EXPECT_TRUE(p1.contains(QStringLiteral("GASOLINA COMUM 20,000 100,35"))) << p1.toStdString(); // 100.346 -> 100.356
    EXPECT_TRUE(p1.contains(QStringLiteral("ETANOL HIDRATADO 5,000 10,00")));
    EXPECT_TRUE(p1.contains(QStringLiteral("DIESEL S500 50,000 299,50")));
    // 622.061 + 88.38
    EXPECT_TRUE(p1.contains(QStringLiteral("Total Combustível/Lubrificantes/Multas >>> 106,000 710,44")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Total Reposição de Peças >>> 6,000 190,00")));
    // The discount of a posting whose vehicle moved to secretariat 01 counts there.
    EXPECT_TRUE(p1.contains(QStringLiteral("Desconto >>> 15,00")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Líquido >>> 175,00")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Total Serviços >>> 80,00")));
    const QString p2 = Palavras(TextoPdf(pdf, 2));
    EXPECT_TRUE(p2.contains(QStringLiteral("SECRETARIA: 02 - EDUCAÇÃO")));
    EXPECT_FALSE(p2.contains(QStringLiteral("Desconto")));
    // 622.061 + 190 - 15 + 80 + 247.60 without fines; + 88.38 with them; 146 litres.
    EXPECT_TRUE(p2.contains(QStringLiteral("Total Geral >>> 146,000 1.124,66"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("Total Geral 1 >>> 146,000 1.213,04")));
    EXPECT_EQ(corpo.TotalValor(), D("1124.661"));
    EXPECT_EQ(corpo.TotalValorComMultas(), D("1213.041"));
}

// Print type "Texto": the grand totals and the emission date are printed whole, however wide Courier
// makes them (a run had printed "Total Geral >>> 3.085.577,7" for 3.085.577,785 litres).
TEST_F(ConsumoSecretaria, TextModePrintsTheFiguresWhole) {
    Frota();
    Executa({QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], "
                            "Codigo_c, Qtd_posta, Total, [Codigo secretaria], Tipo_carro) VALUES (#03/20/2026#, "
                            "'03.20.009', '003', '1 - COMBUSTÍVEL', '006', 3085431.785, 18512590.71, '02', '1-OFICIAL')")});
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoConsumoSecretaria corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    corpo.vgDataEmissao = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
    const QString fila = pasta.filePath(QStringLiteral("secretarias.prn"));
    output::MolduraPagina moldura(corpo);
    moldura.modoTexto = true;
    auto naFila = moldura.filaTexto.EmTeste([fila] { return platform::FilaArquivo(fila); });
    output::SuperficieImpressora impressora(QString(), pasta.filePath(QStringLiteral("nada.pdf")));
    ASSERT_EQ(moldura.ProssegueExecucao(impressora, output::Navega::RelatorioInteiro), QString());
    QFile f(fila);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An accented letter reaches the printer as the letter, a backspace and its mark.
    const QString texto = QString::fromLatin1(f.readAll()).remove(QRegularExpression(QStringLiteral("\\x08.")));
    // 146 litres of the fleet and the new item's; its value in both grand totals.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Total Geral >>> +3\\.085\\.577,785 +18\\.513\\.715,37"))
                    .match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("EMISS.O: +16/12/2026 ")).match(texto).hasMatch()) << texto.toStdString();
}

// Money with a fourth decimal, as an import brings it. Secretariat 01 (vehicle 001): parts
// 33.3333 + 33.3333 of part 0001 (66.666 added with the statement's rounding) and 33.3384 of part
// 0002: 100.004, printed 100,00; discounts 6.0049 + 4.0049 of two postings, added the same way
// (6.005, 10.010), printed 10,01. Secretariat 02 (vehicle 003): part 0001, 50.00; a discount of
// 5.0064 (5.006), printed 5,00; a service of 20.00.
// Worked from the printed figures: net 100,00 - 10,01 = 89,99 and 50,00 - 5,00 = 45,00 (less the
// discounts as stored, 89,9942 and 44,9936, they printed 89,99 and 44,99); grand total 89,99 +
// 45,00 + 20,00 = 154,99 (with the discounts as stored, 154,9879: 154,98).
TEST_F(ConsumoSecretaria, TheNetIsThePrintedTotalLessThePrintedDiscountAndTheGrandTotalAddsUp) {
    Executa({
        "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('01', 'SAÚDE')",
        "INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('02', 'EDUCAÇÃO')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria], Tipo_carro) "
        "VALUES ('001', 'GOL 1.0', 'AAA1111', '01', '1-OFICIAL')",
        "INSERT INTO Veiculo (Codigo_v, Descricao_v, Placa, [Codigo secretaria], Tipo_carro) "
        "VALUES ('003', 'ÔNIBUS ESCOLAR', 'CCC3333', '02', '1-OFICIAL')",
        "INSERT INTO Pecas (Codigo_p, Descricao) VALUES ('0001', 'PNEU 175/70 R13')",
        "INSERT INTO Pecas (Codigo_p, Descricao) VALUES ('0002', 'FILTRO DE AR')",
        "INSERT INTO Tipo_servico ([Codigo servico], Descricao) VALUES ('0001', 'LAVAGEM COMPLETA')",
        "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, Codigo_p, Qtd_peca, Total, "
        "[Codigo secretaria]) VALUES (#03/08/2026#, '03.08.001', '001', '0001', 1, 33.3333, '01')",
        "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, Codigo_p, Qtd_peca, Total, "
        "[Codigo secretaria]) VALUES (#03/09/2026#, '03.09.001', '001', '0001', 1, 33.3333, '01')",
        "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, Codigo_p, Qtd_peca, Total, "
        "[Codigo secretaria]) VALUES (#03/09/2026#, '03.09.001', '001', '0002', 1, 33.3384, '01')",
        "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, Codigo_p, Qtd_peca, Total, "
        "[Codigo secretaria]) VALUES (#03/10/2026#, '03.10.001', '003', '0001', 2, 50, '02')",
        "INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Desconto_valor, [Codigo secretaria]) "
        "VALUES (#03/08/2026#, '03.08.001', '001', 6.0049, '01')",
        "INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Desconto_valor, [Codigo secretaria]) "
        "VALUES (#03/09/2026#, '03.09.001', '001', 4.0049, '01')",
        "INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Desconto_valor, [Codigo secretaria]) "
        "VALUES (#03/10/2026#, '03.10.001', '003', 5.0064, '02')",
        "INSERT INTO [Item servico] ([Data servico], [Numero servico], Veiculo, [Codigo servico], Total, "
        "[Codigo secretaria]) VALUES (#03/11/2026#, '03.11.001', '003', '0001', 20, '02')",
    });
    CorpoConsumoSecretaria corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    const QString pdf = Pdf(corpo, QStringLiteral("liquido"), 2);
    const Decimal somaImpressa = LiquidosImpressos(pdf, {{"100.00", "10.01"}, {"50.00", "5.00"}});
    const auto t = [](const Decimal& v) { return v.format(4, u',', u'.').toStdString(); };
    EXPECT_EQ(t(somaImpressa), t(D("154.99")));
    const QString ultima = Palavras(TextoPdf(pdf, 2));
    for (const char* rotulo : {"Total Geral", "Total Geral 1"}) {
        const auto geral = FigurasDe(ultima, QString::fromUtf8(rotulo));
        ASSERT_EQ(geral.size(), 1u) << rotulo << ": " << ultima.toStdString();
        ASSERT_EQ(geral[0].size(), 2u) << rotulo;
        EXPECT_EQ(t(geral[0][1]), t(somaImpressa)) << rotulo << ": the page's figures add up to it";
    }
}

struct CasoSecretaria {
    const char* nome;
    const char* tipoCarro;
    CorpoConsumoSecretaria::Opcao opcao;
    const char* quantidade; // the secretariat's litres
    const char* valor;      // Total Geral 1
};

class OpcoesSecretaria : public FixtureConsumo, public ::testing::WithParamInterface<CasoSecretaria> {};

// Secretariat 01 alone. The car type is the vehicle's as registered now, whatever its items carry.
TEST_P(OpcoesSecretaria, CarTypeAndFuelOptionsSelectTheItems) {
    const CasoSecretaria& c = GetParam();
    Frota();
    CorpoConsumoSecretaria corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    corpo.vgSecretaria = QStringLiteral("01");
    corpo.vgTipoCarro = QString::fromUtf8(c.tipoCarro);
    corpo.vgOpcao = c.opcao;
    const QString texto = Palavras(TextoPdf(Pdf(corpo, QString::fromLatin1(c.nome), 1)));
    EXPECT_EQ(corpo.TotalQuantidade(), D(c.quantidade));
    EXPECT_EQ(corpo.TotalValorComMultas(), D(c.valor));
    EXPECT_FALSE(texto.contains(QStringLiteral("Total Geral >>>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral 1 >>>")));
}

using Op = CorpoConsumoSecretaria::Opcao;
// Parts 190 - 15 and services 80 are in every case: 255.
INSTANTIATE_TEST_SUITE_P(
    Consumo, OpcoesSecretaria,
    ::testing::Values(CasoSecretaria{"todos", "", Op::Ambos, "106", "965.441"},       // 622.061 + 88.38 + 255
                      CasoSecretaria{"lubrificante", "", Op::SoLubrificante, "1", "375.88"}, // 32.50 + 88.38 + 255
                      // Type "1" only: the flex ethanol is left out. 100.356 + 299.50 + 179.70
                      CasoSecretaria{"combustivel", "", Op::SoCombustivel, "100", "922.936"},
                      // HILUX is registered 2-CONTRATADO though its items say 1-OFICIAL.
                      CasoSecretaria{"contratado", "2-CONTRATADO", Op::Ambos, "80", "822.58"},
                      CasoSecretaria{"oficial", "1-OFICIAL", Op::SoCombustivel, "20", "443.736"}),
    [](const ::testing::TestParamInfo<CasoSecretaria>& caso) { return std::string(caso.param.nome); });

} // namespace
