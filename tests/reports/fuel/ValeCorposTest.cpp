// The fuel voucher, the distribution report and the plate consult print, their bodies run alone on
// a small unit and read back from PDF (and, for positions, from the items placed).
#include "reports/trips/UnidadeRequisicoes.h"

#include "core/bancos/AbreBancos.h"
#include "engine/Recordset.h"
#include "core/sessao/Sessao.h"
#include "output/Costuras.h"
#include "output/SaidaRelatorio.h"
#include "reports/fuel/CorpoAutorizacao.h"
#include "reports/fuel/CorpoConsultaPlaca.h"
#include "reports/fuel/CorpoDistribuicao.h"

#include <QRegularExpression>

#include <cmath>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;

namespace {

// Runs the report bodies without a window: a test writes its rows by SQL, sets the body's criteria
// fields, calls Roda and reads the Pdf it returns, with its page texts, erro and semDados. Voucher
// tests count each text with Vezes and expect two, one for each copy on the sheet. The
// distribution and plate tests fill their own tables through Plano and Abastecimentos and check
// where pages break. Rows have to be in place before Roda, and a change to Usuario after SetUp
// also needs gTbUsuario queried again.
class CorposVale : public UnidadeRequisicoes {
protected:
    void SetUp() override {
        UnidadeRequisicoes::SetUp();
        // Written before AbreBancos, so the databases open with the unit's name, its year and both
        // secretariats already in place.
        Executa({QStringLiteral("UPDATE Usuario SET Municipio = 'Fortim', Exercicio = '2026'"),
                 QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('05', 'SAUDE')"),
                 QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('07', 'EDUCACAO')")});
        ASSERT_TRUE(core::AbreBancos(true));
    }
    // How often texto stands in a page's text.
    static int Vezes(const QString& pagina, const QString& texto) { return int(pagina.count(texto)); }
};

// --- The voucher -------------------------------------------------------------------------------

TEST_F(CorposVale, ValeDeUmAbastecimentoTrazNumeroVeiculoCombustivelLitrosEValorNasDuasVias) {
    // An item string holds fuel code, quantity and value: 001|40|236.4 is printed as 40,000 and
    // 236,40.
    Abastecimento(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"),
                  {QStringLiteral("001|40|236.4")});
    // A second fill-up, of another vehicle, shows that the number selects: neither its number nor
    // its vehicle may appear below.
    Abastecimento(QStringLiteral("15/03/2026"), QStringLiteral("03.15.002"), QStringLiteral("002"),
                  {QStringLiteral("001|12|70")});
    // The WHERE keeps the name and the secretariat to the fill-up under test.
    Executa({QStringLiteral("UPDATE Abastecimento SET Nome = 'JOSE DA SILVA', [Codigo secretaria] = '05' "
                            "WHERE [Numero abastece] = '03.15.001'")});
    CorpoAutorizacao corpo;
    corpo.numero = QStringLiteral("03.15.001");
    const Pdf pdf = Roda(corpo);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    ASSERT_EQ(pdf.paginas.size(), 1);
    // Vezes is case-sensitive, so the list also fixes the case: the town stands as stored after
    // PREFEITURA MUNICIPAL DE, but in capitals in FORTIM.
    const QString& p = pdf.paginas[0];
    // Each item twice: the left copy and the right one.
    for (const char* texto : {"03.15.001", "15/03/2026", "AMBULANCIA", "AAA1111", "JOSE DA SILVA", "SAUDE", "40,000",
                              "236,40", "12.345", "AUTORIZAÇÃO DE ABASTECIMENTO", "PREFEITURA MUNICIPAL DE Fortim",
                              "FORTIM,"})
        EXPECT_EQ(Vezes(p, QString::fromUtf8(texto)), 2) << texto << "\n" << p.toStdString();
    EXPECT_EQ(Vezes(p, QStringLiteral("03.15.002")), 0);
    EXPECT_EQ(Vezes(p, QStringLiteral("CAMINHAO")), 0);
}

// The heading names the unit's own state, with the preposition of its name; a UF that is no state
// names none.
TEST_F(CorposVale, CabecalhoNomeiaOEstadoDaUnidade) {
    Abastecimento(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"),
                  {QStringLiteral("001|40|236.4")});
    struct Caso {
        const char* uf;
        const char* estado; // "" : no state line
    };
    // The rows cover DA, DO and DE, a code in small letters, and DF, whose line has no ESTADO at
    // all. XX is the only row that expects no state line.
    const Caso casos[] = {{"PB", "ESTADO DA PARAÍBA"},     {"CE", "ESTADO DO CEARÁ"}, {"sp", "ESTADO DE SÃO PAULO"},
                          {"RN", "ESTADO DO RIO GRANDE DO NORTE"}, {"DF", "DISTRITO FEDERAL"}, {"XX", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.uf);
        Executa({QStringLiteral("UPDATE Usuario SET Uf = '%1'").arg(QString::fromLatin1(c.uf))});
        // The UPDATE does not go through the open recordset gTbUsuario, so it is queried again;
        // otherwise the heading could still use the Uf of the previous row.
        core::gTbUsuario->Requery();
        CorpoAutorizacao corpo;
        corpo.numero = QStringLiteral("03.15.001");
        const Pdf pdf = Roda(corpo);
        ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
        ASSERT_EQ(pdf.paginas.size(), 1);
        const QString& p = pdf.paginas[0];
        if (*c.estado)
            EXPECT_EQ(Vezes(p, QString::fromUtf8(c.estado)), 2) << p.toStdString();
        else
            EXPECT_EQ(Vezes(p, QStringLiteral("ESTADO")), 0) << p.toStdString();
        // Catches a heading tied to one state: CEARÁ may appear only in the row for CE.
        if (std::string(c.uf) != "CE") {
            EXPECT_EQ(Vezes(p, QStringLiteral("CEARÁ")), 0);
        }
    }
}

// A number that matches no fill-up ends as a run without data, told by semDados and not by a blank
// page.
TEST_F(CorposVale, NumeroSemAbastecimentoNaoImprimeNada) {
    CorpoAutorizacao corpo;
    corpo.numero = QStringLiteral("03.15.009");
    EXPECT_TRUE(Roda(corpo).semDados);
}

// Three vouchers of a period: two on the first sheet, the third on the next one; a secretaria or
// a vehicle narrows the period's fill-ups.
TEST_F(CorposVale, PeriodoDuasAutorizacoesPorFolha) {
    // The day is cut out of the number: mid(3, 2) of 03.10.001 is 10, which gives 10/03/2026.
    for (const char* n : {"03.10.001", "03.11.001", "03.12.001"})
        Abastecimento(QStringLiteral("%1/03/2026").arg(QString::fromLatin1(n).mid(3, 2)), QString::fromLatin1(n),
                      QStringLiteral("001"), {QStringLiteral("001|10|60")});
    // Lies outside March and belongs to the other vehicle, so it serves both the period check and
    // the vehicle check.
    Abastecimento(QStringLiteral("20/04/2026"), QStringLiteral("04.20.001"), QStringLiteral("002"),
                  {QStringLiteral("001|10|60")});
    // The order matters: the first UPDATE puts every fill-up under 05, the second then moves one
    // to 07. Swapped, all would end under 05.
    Executa({QStringLiteral("UPDATE Abastecimento SET [Codigo secretaria] = '05'"),
             QStringLiteral("UPDATE Abastecimento SET [Codigo secretaria] = '07' WHERE [Numero abastece] = '03.11.001'")});
    CorpoAutorizacao corpo;
    // Selects by the dates below; numero stays empty.
    corpo.porPeriodo = true;
    corpo.dataInicial = QDate(2026, 3, 1);
    corpo.dataFinal = QDate(2026, 3, 31);
    Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 2);
    EXPECT_EQ(Vezes(pdf.paginas[0], QStringLiteral("03.10.001")), 2);
    EXPECT_EQ(Vezes(pdf.paginas[0], QStringLiteral("03.11.001")), 2);
    EXPECT_EQ(Vezes(pdf.paginas[1], QStringLiteral("03.12.001")), 2);
    EXPECT_FALSE(pdf.Texto().contains(QStringLiteral("04.20.001")));

    // The same body runs again with one more criterion. Without 03.11.001 two vouchers are left,
    // and they share one sheet.
    corpo.secretaria = QStringLiteral("05");
    pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 1);
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("03.10.001")));
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("03.12.001")));
    EXPECT_FALSE(pdf.paginas[0].contains(QStringLiteral("03.11.001")));

    // The fields keep their values between runs, so the secretariat is cleared to let the vehicle
    // filter act alone. The period grows to 30 April because the only fill-up of vehicle 002 is on
    // the 20th. Were the vehicle ignored, four vouchers would fill two sheets.
    corpo.secretaria.clear();
    corpo.veiculo = QStringLiteral("002");
    corpo.dataFinal = QDate(2026, 4, 30);
    pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 1);
    EXPECT_EQ(Vezes(pdf.paginas[0], QStringLiteral("04.20.001")), 2);
}

// The numbers start again every year: a number names a fill-up of each year, and each voucher
// shows its own fill-up's item, never the other year's.
TEST_F(CorposVale, CadaAnoComOSeuItem) {
    // Both fill-ups carry the same number, so the run prints two vouchers on one sheet. If items
    // were matched by number alone, 11,000 and 40,000 would no longer stand exactly twice each.
    Abastecimento(QStringLiteral("15/03/2025"), QStringLiteral("03.15.001"), QStringLiteral("002"),
                  {QStringLiteral("001|11|66")});
    Abastecimento(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"),
                  {QStringLiteral("001|40|240")});
    CorpoAutorizacao corpo;
    corpo.numero = QStringLiteral("03.15.001");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 1);
    const QString& p = pdf.paginas[0];
    EXPECT_EQ(Vezes(p, QStringLiteral("11,000")), 2) << p.toStdString();
    EXPECT_EQ(Vezes(p, QStringLiteral("40,000")), 2);
    EXPECT_EQ(Vezes(p, QStringLiteral("240,00")), 2);
}

// The fuel's description chooses the grid's row; the quantity stands at x 7 (left copy) on it.
struct CasoLinha {
    const char* descricao;
    double y; // the row below the voucher's top; 0: no row
};
// Each parameter runs as a test of its own with a fresh SetUp, so the description written for one
// case is set again for the next.
class LinhaDoCombustivel : public CorposVale, public ::testing::WithParamInterface<CasoLinha> {};

TEST_P(LinhaDoCombustivel, DescricaoEscolheALinha) {
    const CasoLinha c = GetParam();
    // Renames the fuel the fill-up uses; its code stays 001, so only the description can move the
    // row.
    Executa({QStringLiteral("UPDATE Combustivel SET Descricao = '%1' WHERE Codigo_c = '001'").arg(QString::fromUtf8(c.descricao))});
    Abastecimento(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("001"),
                  {QStringLiteral("001|40|236.4")});
    QList<std::pair<double, double>> quantidades; // (x, y) of every 40 litres placed
    // The hook sees each item as it is placed, and the mask 9999,999 picks out the quantity.
    // quantidades is captured by reference and declared first, so it outlives vigia.
    auto vigia = output::costuras::ItemImpresso.EmTeste([&](const QVariant& valor, double x, double y, const QString&, const QString& mascara) {
        if (mascara == QStringLiteral("9999,999"))
            quantidades.append({x, y});
        Q_UNUSED(valor);
    });
    CorpoAutorizacao corpo;
    corpo.numero = QStringLiteral("03.15.001");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 1);
    // A description without a row still prints the voucher, as the page count above shows; only
    // its quantity is left out. 0 is a marker written in the table, so the exact comparison holds.
    if (c.y == 0) {
        EXPECT_TRUE(quantidades.isEmpty());
        return;
    }
    // One quantity for the left copy and one for the right, both at the same height.
    ASSERT_EQ(quantidades.size(), 2);
    // 2.91 is the voucher's top, from which c.y is measured: GNV is expected at 2.91 + 51.32 =
    // 54.23. The tolerance only absorbs rounding in the sum of doubles.
    EXPECT_NEAR(quantidades[0].second, 2.91 + c.y, 1e-6);
    EXPECT_NEAR(quantidades[1].second, 2.91 + c.y, 1e-6);
}

// Three spellings share the first row. Case counts: ÁLCOOL has a row and Álcool has none, and
// neither has an oil.
INSTANTIATE_TEST_SUITE_P(Vale, LinhaDoCombustivel,
                         ::testing::Values(CasoLinha{"ETANOL HIDRATADO", 35.44}, CasoLinha{"ÁLCOOL", 35.44},
                                           CasoLinha{"ALCOOL COMUM", 35.44}, CasoLinha{"GASOLINA COMUM", 40.74},
                                           CasoLinha{"DIESEL S10", 46.03}, CasoLinha{"GNV", 51.32},
                                           CasoLinha{"Álcool", 0}, CasoLinha{"OLEO 20W50", 0}));

// --- The distribution report -------------------------------------------------------------------

class DistribuicaoVale : public CorposVale {
protected:
    // Writes one plan and its carros lines. All lines use vehicle 001, so counting its plate on a
    // page counts the lines there. The amounts agree at 6 a litre: 1234.5 gives 7407, 100 gives
    // 600 and 45.5 gives 273.
    void Plano(const QString& mes, const QString& sec, const QString& comb, int carros) {
        QStringList sqls{QStringLiteral("INSERT INTO Distribui (Mes, [Codigo secretaria], Codigo_c, Qtd_posta, Valor, "
                                        "N_carros, Litro_carro, Valor_carro) VALUES ('%1', '%2', '%3', 1234.5, 7407, %4, "
                                        "100, 600)")
                             .arg(mes, sec, comb)
                             .arg(carros)};
        // The first arg call fills %1 to %3, and the single ones then take %4 and %5 in turn, so
        // their order must stay. The date literal is month first. i % 28 + 1 keeps the day between
        // 01 and 28, valid in any month: i = 27 gives 28 and i = 28 starts again at 01.
        for (int i = 0; i < carros; ++i)
            sqls << QStringLiteral("INSERT INTO Distribui_carros (Mes, [Codigo secretaria], Codigo_c, Codigo_v, Tanque, "
                                   "Dias, Data, Qtd_posta, Valor) VALUES ('%1', '%2', '%3', '001', 50, %4, #%1/%5/2026#, "
                                   "45.5, 273)")
                        .arg(mes, sec, comb)
                        .arg(i + 1)
                        .arg(i % 28 + 1, 2, 10, QChar(u'0'));
        Executa(sqls);
    }
};

// Lines of a plan: 27 fit under the plan's block, the 28th opens a continuation page with the
// heading and the sub-heading, not the plan's block.
TEST_F(DistribuicaoVale, UmaPaginaPorPlanoEContinuacao) {
    // One plan exactly fills its page, the next runs over by one line, and the one for month 04
    // must be left out: 1 + 2 pages, but 2 plans.
    Plano(QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("001"), 27);
    Plano(QStringLiteral("03"), QStringLiteral("07"), QStringLiteral("001"), 28);
    Plano(QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("001"), 1);
    CorpoDistribuicao corpo;
    corpo.mes = QStringLiteral("03");
    const Pdf pdf = Roda(corpo);
    ASSERT_TRUE(pdf.erro.isEmpty()) << pdf.erro.toStdString();
    ASSERT_EQ(pdf.paginas.size(), 3);
    EXPECT_EQ(corpo.Planos(), 2);
    const QString bloco = QStringLiteral("Quantidade Mensal em Litros");
    // The gap between the two texts may come out of the PDF as any run of white space, hence \s+.
    const QRegularExpression sub(QStringLiteral("Carros da Secretaria com\\s+GASOLINA COMUM"));
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("SAUDE")));
    EXPECT_TRUE(pdf.paginas[0].contains(bloco));
    EXPECT_EQ(Vezes(pdf.paginas[0], QStringLiteral("AAA1111")), 27);
    EXPECT_TRUE(pdf.paginas[1].contains(QStringLiteral("EDUCACAO")));
    EXPECT_EQ(Vezes(pdf.paginas[1], QStringLiteral("AAA1111")), 27);
    EXPECT_FALSE(pdf.paginas[2].contains(bloco)) << pdf.paginas[2].toStdString();
    EXPECT_TRUE(pdf.paginas[2].contains(sub)) << pdf.paginas[2].toStdString();
    EXPECT_EQ(Vezes(pdf.paginas[2], QStringLiteral("AAA1111")), 1);
    for (const QString& p : pdf.paginas) {
        EXPECT_TRUE(p.contains(QStringLiteral("DISTRIBUIÇÃO DE ABASTECIMENTO DO MÊS DE")));
        EXPECT_TRUE(p.contains(QStringLiteral("MARÇO/2026")));
    }
    // The plan's totals and a line's figures.
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("1234,500")));
    // The value is printed with a thousands point, the quantity above without one, both with three
    // decimals.
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("7.407,000")));
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("45,500")));
    EXPECT_TRUE(pdf.paginas[0].contains(QStringLiteral("273,000")));
}

TEST_F(DistribuicaoVale, SecretariaECombustivelEstreitamOsPlanos) {
    // A second fuel, so that secretariat 05 can have two plans in the same month.
    Executa({QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES "
                            "('003', '1 - COMBUSTÍVEL', 'DIESEL S10')")});
    Plano(QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("001"), 1);
    Plano(QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("003"), 1);
    Plano(QStringLiteral("03"), QStringLiteral("07"), QStringLiteral("001"), 1);
    struct Caso {
        const char* secretaria;
        const char* combustivel;
        int planos;
    };
    // An empty criterion does not filter. Of the plans 05/001, 05/003 and 07/001, secretariat 05
    // keeps two, fuel 001 keeps two, and both criteria together keep one. 09 has no plan, so the
    // run ends without data.
    for (const Caso c : {Caso{"", "", 3}, Caso{"05", "", 2}, Caso{"", "001", 2}, Caso{"05", "003", 1}, Caso{"09", "", 0}}) {
        CorpoDistribuicao corpo;
        corpo.mes = QStringLiteral("03");
        corpo.secretaria = QString::fromLatin1(c.secretaria);
        corpo.combustivel = QString::fromLatin1(c.combustivel);
        const Pdf pdf = Roda(corpo);
        EXPECT_EQ(pdf.semDados, c.planos == 0);
        // Each plan has a single line and so takes one page, which lets the page count stand for
        // the number of plans.
        EXPECT_EQ(pdf.paginas.size(), c.planos) << c.secretaria << "/" << c.combustivel;
    }
}

// --- The plate consult print -------------------------------------------------------------------

class ConsultaPlacaVale : public CorposVale {
protected:
    // n fill-ups of vehicle 001, a day apart from 1 January 2026.
    void Abastecimentos(int n) {
        // Rows go in oldest first, so a report that merely kept the insertion order would fail the
        // newest-first check.
        QStringList sqls;
        for (int i = 0; i < n; ++i) {
            const QDate d = QDate(2026, 1, 1).addDays(i);
            // The number comes from the date, one a day: 1 January gives 01.01.001. The date
            // literal is month first, and the kilometres grow by one with each row.
            sqls << QStringLiteral("INSERT INTO Abastecimento ([Data abastece], [Numero abastece], Autorizacao, Veiculo, "
                                   "Kmrodados) VALUES (#%1#, '%2.001', 'B%3', '001', %4)")
                        .arg(d.toString(QStringLiteral("MM/dd/yyyy")), d.toString(QStringLiteral("MM.dd")))
                        .arg(i + 1)
                        .arg(1000 + i);
        }
        Executa(sqls);
    }
};

TEST_F(ConsultaPlacaVale, UmAbastecimentoUmaLinhaEAContagem) {
    Abastecimentos(1);
    // A fill-up of another vehicle, which must be neither listed nor counted.
    Abastecimento(QStringLiteral("15/03/2026"), QStringLiteral("03.15.001"), QStringLiteral("002"));
    CorpoConsultaPlaca corpo;
    corpo.veiculo = QStringLiteral("001");
    const Pdf pdf = Roda(corpo);
    ASSERT_EQ(pdf.paginas.size(), 1);
    const QString& p = pdf.paginas[0];
    EXPECT_TRUE(p.contains(QStringLiteral("CONSULTA POR PLACA")));
    EXPECT_TRUE(p.contains(QStringLiteral("AAA1111")));
    EXPECT_TRUE(p.contains(QStringLiteral("AMBULANCIA")));
    EXPECT_TRUE(p.contains(QStringLiteral("01.01.001")));
    EXPECT_FALSE(p.contains(QStringLiteral("03.15.001")));
    // \b keeps a count such as 11 from passing as 1.
    EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("\\b1\\s+Abastecimento\\(s\\)"))));
}

// An empty vehicle selects nothing, although there is a fill-up; it does not mean all vehicles, as
// an empty criterion does in the distribution report.
TEST_F(ConsultaPlacaVale, SemVeiculoNaoImprimeNada) {
    Abastecimentos(1);
    CorpoConsultaPlaca corpo;
    EXPECT_TRUE(Roda(corpo).semDados);
}

// 52 lines fill a page; the count needs 5.02 mm more: with 51 lines it closes the page, with 52
// it goes alone to a page of its own under the full heading. The newest fill-up comes first.
TEST_F(ConsultaPlacaVale, ContagemEmPaginaPropriaNaFronteira) {
    struct Caso {
        int linhas, paginas;
    };
    for (const Caso c : {Caso{51, 1}, Caso{52, 2}, Caso{53, 2}}) {
        // The cases share one database and Abastecimentos starts from the same day each time, so
        // rows left behind would repeat numbers and raise the count.
        Executa({QStringLiteral("DELETE FROM Abastecimento")});
        Abastecimentos(c.linhas);
        CorpoConsultaPlaca corpo;
        corpo.veiculo = QStringLiteral("001");
        const Pdf pdf = Roda(corpo);
        ASSERT_EQ(pdf.paginas.size(), c.paginas) << c.linhas;
        const QString ultima = pdf.paginas.last();
        EXPECT_TRUE(ultima.contains(QRegularExpression(QStringLiteral("\\b%1\\s+Abastecimento\\(s\\)").arg(c.linhas))))
            << ultima.toStdString();
        EXPECT_TRUE(ultima.contains(QStringLiteral("PLACA:")));
        const QRegularExpression numero(QStringLiteral("\\b\\d\\d\\.\\d\\d\\.001\\b"));
        // Counted over the whole document, so a line lost or printed twice at the page break shows
        // up.
        EXPECT_EQ(int(pdf.Texto().count(numero)), c.linhas);
        // With 52 lines the newest is 1 January plus 51 days, 21 February, so its number is
        // 02.21.001.
        const QString maisNovo = QDate(2026, 1, 1).addDays(c.linhas - 1).toString(QStringLiteral("MM.dd")) + QStringLiteral(".001");
        // match() gives the first number in the page's text, which is the top line of the list.
        EXPECT_EQ(numero.match(pdf.paginas[0]).captured(0), maisNovo);
    }
}

} // namespace
