// The requisitions and the parts-by-vehicle report run alone (as a posting window's print button
// and the e-mail window run them), read back from their PDF: what each criterion selects, the
// figures worked by hand, the sheet layouts, the page numbers and the page boundaries.
#include "UnidadeRequisicoes.h"

#include "core/bancos/AbreBancos.h"
#include "reports/trips/CorpoPecasPorVeiculo.h"
#include "reports/trips/RequisicaoDesenhada.h"

#include "output/Costuras.h"
#include "output/EstadoSaida.h"
#include "output/MolduraPagina.h"
#include "output/RodaCorpo.h"
#include "output/SaidaRelatorio.h"
#include "output/SuperficiePagina.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <optional>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

class Requisicoes : public UnidadeRequisicoes {};

// Four fill-ups: two on 15 March, one on 16 March, one in April.
class RequisicaoAbastecimento : public Requisicoes {
protected:
    void SetUp() override {
        Requisicoes::SetUp();
        Abastecimento(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"),
                      {QStringLiteral("001|40.123|250.51"), QStringLiteral("002|1.5|35.005")});
        Abastecimento(QStringLiteral("15/03/2026"), QStringLiteral("03.15.002"), QStringLiteral("002"),
                      {QStringLiteral("001|10|62.40")});
        Abastecimento(QStringLiteral("16/03/2026"), QStringLiteral("03.16.001"), QStringLiteral("001"),
                      {QStringLiteral("001|20|124.80")});
        Abastecimento(QStringLiteral("01/04/2026"), QStringLiteral("04.01.001"), QStringLiteral("002"),
                      {QStringLiteral("001|5|31.20")});
        ASSERT_TRUE(core::AbreBancos(true));
    }
};

struct CasoNumero {
    const char* criterio;
    QStringList impressos;
    QList<QList<int>> numerosPorPagina;
};

// A month, a day or one number; one requisition per sheet, pages numbered 1, 2, 3.
TEST_F(RequisicaoAbastecimento, NumeroSelecionaMesDiaOuUmAbastecimento) {
    const QStringList todos{"03.15.001", "03.15.002", "03.16.001", "04.01.001"};
    const CasoNumero casos[] = {
        {"03", {"03.15.001", "03.15.002", "03.16.001"}, {{1}, {2}, {3}}},
        {"03.15", {"03.15.001", "03.15.002"}, {{1}, {2}}},
        {"03.15.002", {"03.15.002"}, {{1}}},
        {"04", {"04.01.001"}, {{1}}},
    };
    for (const CasoNumero& c : casos) {
        SCOPED_TRACE(c.criterio);
        RequisicaoDesenhada corpo(RequisicaoDeAbastecimento());
        corpo.vgNumero = QString::fromLatin1(c.criterio);
        const Pdf pdf = Roda(corpo);
        ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
        ASSERT_EQ(pdf.paginas.size(), c.numerosPorPagina.size());
        for (int p = 0; p < pdf.paginas.size(); ++p) {
            EXPECT_EQ(NumerosPag(pdf.paginas[p]), c.numerosPorPagina[p]);
            EXPECT_TRUE(pdf.paginas[p].contains(c.impressos[p])) << pdf.paginas[p].toStdString();
            EXPECT_TRUE(pdf.paginas[p].contains(QStringLiteral("REQUISIÇÃO DE ABASTECIMENTO E LUBRIFICANTE")));
        }
        for (const QString& n : todos)
            EXPECT_EQ(pdf.Texto().contains(n), c.impressos.contains(n)) << n.toStdString();
    }
}

// 40,123 l for 250,51 and 1,5 l of oil for 35,005 (printed cut: 35,00): total 285,515, printed 285,51.
TEST_F(RequisicaoAbastecimento, ItensETotalDoAbastecimento) {
    RequisicaoDesenhada corpo(RequisicaoDeAbastecimento());
    corpo.vgNumero = QStringLiteral("03.15.001");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 1);
    const QString& t = pdf.paginas[0];
    for (const char* esperado : {"GASOLINA COMUM", "40,123", "250,51", "OLEO 20W50", "1,500", "35,00", "285,51",
                                 "AMBULANCIA", "AAA1111", "12.345", "B0315001", "Descrição do Item", "Qtd. Posta",
                                 "Número", "Veículo", "PREFEITURA MUNICIPAL DE TESTE", "ESCRITÓRIO CENTRAL",
                                 "Carvelo - 2026"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("285,52")));
}

// By period, two per sheet: three fill-ups fill a sheet and the upper half of the next, whose lower
// half keeps its heading; the halves are numbered 1, 2 | 3, 4.
TEST_F(RequisicaoAbastecimento, PeriodoDuasPorFolha) {
    RequisicaoDesenhada corpo(RequisicaoDeAbastecimento());
    corpo.porPeriodo = true;
    corpo.dataInicial = QDate(2026, 3, 15);
    corpo.dataFinal = QDate(2026, 3, 16);
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 2);
    EXPECT_EQ(NumerosPag(pdf.paginas[0]), (QList<int>{1, 2}));
    EXPECT_EQ(NumerosPag(pdf.paginas[1]), (QList<int>{3, 4}));
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("03.15.001")));
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("03.15.002")));
    EXPECT_TRUE(pdf.paginas[1].contains(QStringLiteral("03.16.001")));
    EXPECT_EQ(pdf.paginas[1].count(QStringLiteral("REQUISIÇÃO DE ABASTECIMENTO E LUBRIFICANTE")), 2);
    EXPECT_FALSE(pdf.Texto().contains(QStringLiteral("04.01.001")));
}

// The text export (the character page, every step rounded to whole lines): two fill-ups per sheet
// still give two sheets of two headings, numbered 1 to 4, the figures on them.
TEST_F(RequisicaoAbastecimento, ExportacaoEmTexto) {
    RequisicaoDesenhada corpo(RequisicaoDeAbastecimento());
    corpo.porPeriodo = true;
    corpo.dataInicial = QDate(2026, 3, 15);
    corpo.dataFinal = QDate(2026, 3, 16);
    const QString arquivo = pasta.filePath(QStringLiteral("requisicao.txt"));
    const output::ResultadoCorpo r = output::ExportaCorpo(corpo, output::Exporta::Texto, arquivo);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.paginas, 2);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_EQ(texto.count(QStringLiteral("VORTAN")), 4);
    EXPECT_EQ(NumerosPag(texto), (QList<int>{1, 2, 3, 4}));
    for (const char* esperado : {"03.15.001", "03.15.002", "03.16.001", "285,51", "62,40", "124,80"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(esperado))) << esperado << "\n" << texto.toStdString();
}

// Nothing selected, and a number of another length run from code selects nothing: no page, the
// "no data" answer.
TEST_F(RequisicaoAbastecimento, NumeroSemAbastecimentoNaoImprime) {
    RequisicaoDesenhada corpo(RequisicaoDeAbastecimento());
    for (const char* numero : {"05", "03.1", "03.15.00"}) {
        SCOPED_TRACE(numero);
        corpo.vgNumero = QString::fromLatin1(numero);
        EXPECT_TRUE(Roda(corpo).semDados);
    }
}

// A fill-up whose items are not found closes with a zero total while a later fill-up's items follow
// it in the items' key order, and with nothing after the last items.
TEST_F(Requisicoes, AbastecimentoSemItens) {
    Abastecimento(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"));
    Abastecimento(QStringLiteral("16/03/2026"), QStringLiteral("03.16.001"), QStringLiteral("001"),
                  {QStringLiteral("001|10|62.40")});
    Abastecimento(QStringLiteral("17/03/2026"), QStringLiteral("03.17.001"), QStringLiteral("001"));
    ASSERT_TRUE(core::AbreBancos(true));
    RequisicaoDesenhada corpo(RequisicaoDeAbastecimento());
    corpo.vgNumero = QStringLiteral("03");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 3);
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("0,00")));
    EXPECT_FALSE(pdf.paginas[0].contains(QStringLiteral("Descrição do Item")));
    EXPECT_TRUE(pdf.paginas[1].contains(QStringLiteral("62,40")));
    EXPECT_TRUE(pdf.paginas[2].contains(QStringLiteral("03.17.001")));
    EXPECT_FALSE(pdf.paginas[2].contains(QStringLiteral("0,00")));
}

// Parts replacements: items, discount and net value; pages numbered 1, 2, 3 one per page.
class RequisicaoPecas : public Requisicoes {};

TEST_F(RequisicaoPecas, DescontoLiquidoENumeracao) {
    Reposicao(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"),
              {QStringLiteral("0001|2|100.00"), QStringLiteral("0002|1|23.45")}, QStringLiteral("10"));
    Reposicao(QStringLiteral("15/03/2026"), QStringLiteral("03.15.002"), QStringLiteral("002"),
              {QStringLiteral("0002|4|80.004")});
    Reposicao(QStringLiteral("20/03/2026"), QStringLiteral("03.20.001"), QStringLiteral("001"));
    ASSERT_TRUE(core::AbreBancos(true));
    RequisicaoDesenhada corpo(RequisicaoDePecas());
    corpo.vgNumero = QStringLiteral("03");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 3);
    // 100,00 + 23,45 = 123,45; less 10,00: 113,45.
    const QString& p1 = pdf.paginas[0];
    for (const char* esperado : {"03.15.001", "AMBULANCIA", "AAA1111", "Fornecedor: AUTO PECAS", "Nota Fiscal: NF-03.15.001",
                                 "FILTRO DE AR", "2,00", "100,00", "PASTILHA DE FREIO", "23,45", "123,45",
                                 "Desconto >>>", "10,00", "Líquido >>>", "113,45"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(esperado))) << esperado << "\n" << p1.toStdString();
    // No discount: no discount lines; 80,004 prints cut.
    EXPECT_FALSE(pdf.paginas[1].contains(QStringLiteral("Desconto")));
    EXPECT_TRUE(pdf.paginas[1].contains(QStringLiteral("80,00")));
    // Without items: its lines only.
    EXPECT_TRUE(pdf.paginas[2].contains(QStringLiteral("03.20.001")));
    EXPECT_FALSE(pdf.paginas[2].contains(QStringLiteral("Descrição do Item")));
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(NumerosPag(pdf.paginas[p]), QList<int>{p + 1});
}

// The page holds 53 parts under the requisition's lines; the 54th goes to the next page under the
// repeated items head, with the total after it and without the requisition's own line.
struct CasoLimite {
    int itens;
    const char* desconto;
    int paginas;
    bool totalNaSegunda;
};

class LimitePecas : public RequisicaoPecas, public ::testing::WithParamInterface<CasoLimite> {};

TEST_P(LimitePecas, PaginaCheiaEContinuacao) {
    const CasoLimite c = GetParam();
    QStringList itens;
    for (int i = 1; i <= c.itens; ++i)
        itens << QStringLiteral("0001|1|1.00");
    Reposicao(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"), itens,
              QString::fromLatin1(c.desconto));
    ASSERT_TRUE(core::AbreBancos(true));
    RequisicaoDesenhada corpo(RequisicaoDePecas());
    corpo.vgNumero = QStringLiteral("03.15.001");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), c.paginas);
    const QString total = QStringLiteral("%1,00").arg(c.itens);
    const QString& ultima = pdf.paginas.last();
    EXPECT_TRUE(ultima.contains(total)) << ultima.toStdString();
    if (c.paginas == 2) {
        EXPECT_TRUE(ultima.contains(QStringLiteral("Descrição do Item")));
        EXPECT_FALSE(ultima.contains(QStringLiteral("03.15.001")));
        EXPECT_EQ(NumerosPag(ultima), QList<int>{2});
        EXPECT_EQ(pdf.paginas[0].count(QStringLiteral("FILTRO DE AR")) + ultima.count(QStringLiteral("FILTRO DE AR")),
                  c.itens);
    }
    // The discount and net lines stand with the total, never over the footer.
    if (QString::fromLatin1(c.desconto) != QStringLiteral("0")) {
        EXPECT_EQ(ultima.contains(QStringLiteral("Desconto >>>")), true);
        EXPECT_FALSE(pdf.paginas[0].contains(QStringLiteral("Desconto >>>")) && c.totalNaSegunda);
    }
}

INSTANTIATE_TEST_SUITE_P(RequisicaoPecas, LimitePecas,
                         ::testing::Values(CasoLimite{53, "0", 1, false}, CasoLimite{54, "0", 2, true},
                                           CasoLimite{51, "5", 1, false}, CasoLimite{53, "5", 2, true}),
                         [](const ::testing::TestParamInfo<CasoLimite>& i) {
                             return std::to_string(i.param.itens) + "Itens" +
                                    (std::string(i.param.desconto) == "0" ? "" : "ComDesconto");
                         });

// Two per sheet: three requisitions fill a sheet and the upper half of the next.
TEST_F(RequisicaoPecas, DuasPorFolha) {
    for (const char* numero : {"03.15.001", "03.15.002", "03.15.003"})
        Reposicao(QStringLiteral("15/03/2026"), QString::fromLatin1(numero), QStringLiteral("001"),
                  {QStringLiteral("0001|1|10.00")});
    ASSERT_TRUE(core::AbreBancos(true));
    RequisicaoDesenhada corpo(RequisicaoDePecas());
    corpo.vgNumero = QStringLiteral("03.15");
    corpo.duasPorFolha = true;
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 2);
    EXPECT_EQ(NumerosPag(pdf.paginas[0]), (QList<int>{1, 2}));
    EXPECT_EQ(NumerosPag(pdf.paginas[1]), (QList<int>{3, 4}));
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("03.15.002")));
    EXPECT_TRUE(pdf.paginas[1].contains(QStringLiteral("03.15.003")));
}

// Services: hours and values, a month printed two per sheet.
TEST_F(Requisicoes, ServicosDoMesDuasPorFolha) {
    Servico(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"),
            {QStringLiteral("0001|2.5|100.00"), QStringLiteral("0002|1.5|53.00")});
    Servico(QStringLiteral("16/03/2026"), QStringLiteral("03.16.001"), QStringLiteral("002"),
            {QStringLiteral("0002|3|105.99")});
    Servico(QStringLiteral("17/03/2026"), QStringLiteral("03.17.001"), QStringLiteral("001"));
    Servico(QStringLiteral("01/04/2026"), QStringLiteral("04.01.001"), QStringLiteral("001"),
            {QStringLiteral("0001|1|40.00")});
    ASSERT_TRUE(core::AbreBancos(true));
    RequisicaoDesenhada corpo(RequisicaoDeServicos());
    corpo.vgNumero = QStringLiteral("03");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 2);
    EXPECT_EQ(NumerosPag(pdf.paginas[0]), (QList<int>{1, 2}));
    EXPECT_EQ(NumerosPag(pdf.paginas[1]), (QList<int>{3, 4}));
    const QString& p1 = pdf.paginas[0];
    // 100,00 + 53,00 = 153,00.
    for (const char* esperado : {"REQUISIÇÃO DE SERVIÇOS", "Descrição do Serviço", "MOTOR", "2,50", "100,00", "FREIOS",
                                 "1,50", "53,00", "153,00", "NF-03.15.001", "001 AMBULANCIA", "03.16.001", "105,99"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(esperado))) << esperado << "\n" << p1.toStdString();
    EXPECT_TRUE(pdf.paginas[1].contains(QStringLiteral("03.17.001")));
    EXPECT_FALSE(pdf.Texto().contains(QStringLiteral("04.01.001")));

    // One number: one page, one per sheet unless asked.
    RequisicaoDesenhada um(RequisicaoDeServicos());
    um.vgNumero = QStringLiteral("03.16.001");
    const Pdf so = Roda(um);
    ASSERT_EQ(so.paginas.size(), 1);
    EXPECT_EQ(NumerosPag(so.paginas[0]), QList<int>{1});
}

// Parts by vehicle: the vehicle's postings of the period with their totals, discounts and net
// values; a posting without items still has its discount printed and taken from the grand total.
TEST_F(Requisicoes, PecasPorVeiculoComDescontos) {
    Reposicao(QStringLiteral("05/03/2026"), QStringLiteral("03.05.001"), QStringLiteral("001"),
              {QStringLiteral("0001|2|50.00"), QStringLiteral("0002|1|25.50")}, QStringLiteral("5.50"));
    Reposicao(QStringLiteral("10/03/2026"), QStringLiteral("03.10.001"), QStringLiteral("001"), {}, QStringLiteral("3"));
    Reposicao(QStringLiteral("12/03/2026"), QStringLiteral("03.12.001"), QStringLiteral("001"),
              {QStringLiteral("0001|1|12.25")});
    Reposicao(QStringLiteral("12/03/2026"), QStringLiteral("03.12.002"), QStringLiteral("002"),
              {QStringLiteral("0001|1|999.00")});
    Reposicao(QStringLiteral("01/04/2026"), QStringLiteral("04.01.001"), QStringLiteral("001"),
              {QStringLiteral("0001|1|888.00")});
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoPecasPorVeiculo corpo;
    corpo.DataInicial = QDate(2026, 3, 1);
    corpo.DataFinal = QDate(2026, 3, 31);
    corpo.VeiculoEscolhido = QStringLiteral("001");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 1);
    const QString& t = pdf.paginas[0];
    // 75,50 - 5,50 = 70,00; then 0,00 - 3,00; then 12,25: 75,50 + 12,25 - 5,50 - 3,00 = 79,25.
    for (const char* esperado :
         {"REPOSIÇÃO DE PEÇAS NO PERÍODO DE 01/03/2026 A 31/03/2026", "VEÍCULO: 001 - AMBULANCIA",
          "PLACA: AAA1111", "CONSERVAÇÃO: BOM", "AUTO PECAS - RUA A, 10", "75,50", "5,50", "70,00", "03.10.001",
          "3,00", "-3,00", "12,25", "Total Geral >>>", "79,25"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Desconto >>>")), 2);
    EXPECT_FALSE(t.contains(QStringLiteral("03.12.002")));
    EXPECT_FALSE(t.contains(QStringLiteral("04.01.001")));
    EXPECT_EQ(corpo.TotalGeral(), Decimal::fromRaw(792500));
}

// The figure ("1.234,56", "-3,00") printed after label on a line of the page, if the line has it.
std::optional<Decimal> FiguraApos(const QString& linha, const QString& rotulo) {
    static const QRegularExpression kFigura(QStringLiteral("^-?[0-9.]+,[0-9]+$"));
    const qsizetype i = linha.indexOf(rotulo + QStringLiteral(" >>>"));
    if (i < 0)
        return std::nullopt;
    for (const QString& palavra : linha.mid(i + rotulo.size() + 4).split(u' ', Qt::SkipEmptyParts))
        if (kFigura.match(palavra).hasMatch())
            return Decimal::parse(palavra);
    return std::nullopt;
}

// Money with a fourth decimal, as an import brings it: 03.05.001, parts 33.3333 + 66.6717 =
// 100.005, printed 100,00, a discount of 10.0098, printed 10,00; 03.06.001, 2 x 25.00 and a discount
// of 5.0064, printed 5,00; 03.07.001, 20.00 without a discount.
// Worked from the printed figures: nets 100,00 - 10,00 = 90,00 and 50,00 - 5,00 = 45,00 (less the
// discounts as stored, 89,9952 and 44,9936, they printed 89,99 and 44,99); grand total 90,00 +
// 45,00 + 20,00 = 155,00 (with the discounts as stored, 154,9888: 154,98).
TEST_F(Requisicoes, PecasPorVeiculoLiquidoEhTotalImpressoMenosDescontoImpressoEOTotalGeralFecha) {
    Reposicao(QStringLiteral("05/03/2026"), QStringLiteral("03.05.001"), QStringLiteral("001"),
              {QStringLiteral("0001|1|33.3333"), QStringLiteral("0002|1|66.6717")}, QStringLiteral("10.0098"));
    Reposicao(QStringLiteral("06/03/2026"), QStringLiteral("03.06.001"), QStringLiteral("001"),
              {QStringLiteral("0001|2|50")}, QStringLiteral("5.0064"));
    Reposicao(QStringLiteral("07/03/2026"), QStringLiteral("03.07.001"), QStringLiteral("001"),
              {QStringLiteral("0002|1|20")});
    ASSERT_TRUE(core::AbreBancos(true));
    CorpoPecasPorVeiculo corpo;
    corpo.DataInicial = QDate(2026, 3, 1);
    corpo.DataFinal = QDate(2026, 3, 31);
    corpo.VeiculoEscolhido = QStringLiteral("001");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 1);
    const QString pagina = QString(pdf.paginas[0]).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    // The figures as text, so that a failure reads them.
    const auto t = [](const Decimal& v) { return v.format(4, u',', u'.').toStdString(); };
    QStringList totais, descontos, liquidos;
    Decimal somaImpressa; // each posting's printed total, less its printed discount where it has one
    std::optional<Decimal> geral;
    Decimal total, desconto;
    for (const QString& linha : pagina.split(u'\n')) {
        if (const auto v = FiguraApos(linha, QStringLiteral("Total das Peças"))) {
            total = *v;
            desconto = Decimal();
            somaImpressa += *v;
            totais << QString::fromStdString(t(*v));
        }
        if (const auto v = FiguraApos(linha, QStringLiteral("Desconto"))) {
            desconto = *v;
            somaImpressa -= *v;
            descontos << QString::fromStdString(t(*v));
        }
        if (const auto v = FiguraApos(linha, QStringLiteral("Líquido"))) {
            EXPECT_EQ(t(*v), t(total - desconto)) << "the printed total less the printed discount\n" << pagina.toStdString();
            liquidos << QString::fromStdString(t(*v));
        }
        if (const auto v = FiguraApos(linha, QStringLiteral("Total Geral")))
            geral = v;
    }
    EXPECT_EQ(totais, QStringList({"100,0000", "50,0000", "20,0000"})) << pagina.toStdString();
    EXPECT_EQ(descontos, QStringList({"10,0000", "5,0000"}));
    EXPECT_EQ(liquidos.size(), 2);
    EXPECT_EQ(t(somaImpressa), t(*Decimal::parse(QStringLiteral("155,00"))));
    ASSERT_TRUE(geral.has_value()) << pagina.toStdString();
    EXPECT_EQ(t(*geral), t(somaImpressa)) << "the page's figures add up to it";
}

// A continuation page shown in the preview is the same whether it is reached page by page or
// straight away: the same items at the same places, the same running and grand totals.
TEST_F(Requisicoes, PaginaDeContinuacaoNaPreviaIgualDeQualquerCaminho) {
    QStringList itens;
    for (int i = 1; i <= 60; ++i)
        itens << QStringLiteral("0001|1|%1.25").arg(i);
    Reposicao(QStringLiteral("05/03/2026"), QStringLiteral("03.05.001"), QStringLiteral("001"), itens,
              QStringLiteral("1"));
    ASSERT_TRUE(core::AbreBancos(true));
    const auto pagina = [](bool direto) {
        CorpoPecasPorVeiculo corpo;
        corpo.DataInicial = QDate(2026, 3, 1);
        corpo.DataFinal = QDate(2026, 3, 31);
        corpo.VeiculoEscolhido = QStringLiteral("001");
        corpo.vgDataEmissao = QDateTime(QDate(2026, 3, 31), QTime(8, 0));
        output::MolduraPagina moldura(corpo);
        output::SuperficieImagem figura(corpo.PapelRelatorio());
        moldura.ProssegueExecucao(figura, output::Navega::RelatorioInteiro);
        QStringList vistos;
        {
            auto vigia = output::costuras::ItemImpresso.EmTeste([&vistos](const QVariant& v, double x, double y, const QString&,
                                                                          const QString&) {
                const QString t = v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().format(2) : v.toString();
                vistos << QStringLiteral("%1@%2,%3").arg(t).arg(x).arg(y);
            });
            if (direto)
                moldura.ProssegueExecucao(figura, 2);
            else
                moldura.ProssegueExecucao(figura, output::Navega::Proxima);
        }
        return vistos;
    };
    const QStringList direto = pagina(true);
    EXPECT_EQ(direto, pagina(false));
    // 53 parts on page 1; 7 on page 2 under the items head, then the totals: 1,25 + ... + 60,25 =
    // 1.845,00 less 1,00; the grand total 1.844,00.
    EXPECT_EQ(direto.filter(QStringLiteral("FILTRO DE AR@")).size(), 7);
    EXPECT_EQ(direto.filter(QStringLiteral("Descrição@")).size(), 1);
    EXPECT_FALSE(direto.filter(QStringLiteral("Total Geral >>>@")).isEmpty());
    EXPECT_FALSE(direto.filter(QRegularExpression(QStringLiteral("^1844,00@"))).isEmpty()) << direto.join(u'\n').toStdString();
}

} // namespace
