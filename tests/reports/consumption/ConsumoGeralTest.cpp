// The general fuel and lubricant consumption on the small fleet worked by hand (FixtureConsumo.cpp):
// criteria, the published rounding, the blocks, the closing section and where its pages break.
#include "FixtureConsumo.h"

#include "apoio/Espera.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "output/RodaCorpo.h"
#include "reports/consumption/CorpoConsumoGeral.h"
#include "reports/consumption/CorpoConsumoSecretaria.h"
#include "reports/consumption/CorpoDespesa.h"
#include "apoio/UnidadeDeTeste.h"
#include "engine/dialect/Dialeto.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/consumption/frmRel00400.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>

#include <sqlite3.h>

#include <array>
#include <map>

using namespace zov;
using namespace zov::reports;
using namespace zov::reports::teste;
using output::teste::TextoPdf;

namespace {

Decimal D(const char* texto) {
    return *Decimal::parse(QString::fromLatin1(texto), u'.', u',');
}

QString Palavras(const QString& texto) {
    return QString(texto).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

struct CasoGeral {
    const char* nome;
    const char* secretaria;
    bool soCombustivel;
    const char* combustiveis; // codes ticked, blank-separated
    std::vector<const char*> presentes;
    std::vector<const char*> ausentes;
    const char* quantidade; // general totals
    const char* valor;
};

class ConsumoGeral : public FixtureConsumo, public ::testing::WithParamInterface<CasoGeral> {
protected:
    // March 2026 plus an item of an unregistered fuel 009 (secretariat 02) and one of secretariat
    // 03, which is not registered: it counts in the closing section only.
    void Dados() {
        Frota();
        Executa({
            "INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
            "Qtd_posta, Total, [Codigo secretaria]) VALUES (#03/20/2026#, '03.20.002', '003', '1 - COMBUSTÍVEL', '009', "
            "2.5, 12.00, '02')",
            "INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
            "Qtd_posta, Total, [Codigo secretaria]) VALUES (#03/21/2026#, '03.21.001', '003', '1 - COMBUSTÍVEL', '006', "
            "10, 61.90, '03')",
        });
    }
};

TEST_P(ConsumoGeral, BlocksClosingAndTotalsAsWorkedByHand) {
    const CasoGeral& c = GetParam();
    Dados();
    CorpoConsumoGeral corpo;
    corpo.vgInicio = QDate(2026, 3, 1);
    corpo.vgFim = QDate(2026, 3, 31);
    corpo.vgSecretaria = QString::fromLatin1(c.secretaria);
    corpo.vgSoCombustivel = c.soCombustivel;
    corpo.vgCombustiveis = QString::fromLatin1(c.combustiveis).split(u' ', Qt::SkipEmptyParts);
    const QString pdf = Pdf(corpo, QString::fromLatin1(c.nome), 1);
    EXPECT_TRUE(output::teste::TamanhoPaginaPdf(pdf).startsWith(QStringLiteral("595"))); // A4
    const QString texto = Palavras(TextoPdf(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSUMO GERAL DE COMBUSTÍVEL E LUBRIFICANTE DE 01/03/2026 A 31/03/2026")));
    for (const char* p : c.presentes)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(p))) << p << "\n" << texto.toStdString();
    for (const char* a : c.ausentes)
        EXPECT_FALSE(texto.contains(QString::fromUtf8(a))) << a;
    EXPECT_EQ(corpo.TotalQuantidade(), D(c.quantidade));
    EXPECT_EQ(corpo.TotalValor(), D(c.valor));
}

// Secretariat 01: gasoline 60.1230 + 40.2230 adds to 100.346, the cent rule makes it 100.356 (prints
// 100,35; the closing cuts it to 100,34); ethanol 6.0005 rounds to 6.000 before 4.0051: 10.005.
// 01's total 100.356 + 10.005 + 299.50 + 32.50 + 179.70 = 622.061; 02's 247.60 + 12.00 = 259.60.
INSTANTIATE_TEST_SUITE_P(
    Consumo, ConsumoGeral,
    ::testing::Values(
        CasoGeral{"todas", "", false, "",
                  {"01 - SAÚDE", "GASOLINA COMUM 20,000 100,35", "ETANOL HIDRATADO 5,000 10,00", "DIESEL S500 50,000 299,50",
                   "ÓLEO 15W40 1,000 32,50", "DIESEL COMUM 30,000 179,70", "Total da Secretaria >>> 106,000 622,06",
                   "02 - EDUCAÇÃO", "DIESEL S10 40,000 247,60", "OUTROS: 009 2,500 12,00",
                   "Total da Secretaria >>> 42,500 259,60",
                   // the closing: every item of the period, secretariat 03's too
                   "TOTAL GASOLINA COMUM 20,000 100,34", "TOTAL DIESEL S10 50,000 309,50", "TOTAL OUTROS: 009 2,500 12,00",
                   "TOTAL ÓLEO 15W40 1,000 32,50", "Total Geral >>> 148,500 881,66"},
                  {"999,00", "03 -"},
                  "148.5", "881.661"},
        CasoGeral{"uma", "02", false, "", {"02 - EDUCAÇÃO", "Total da Secretaria >>> 42,500 259,60"},
                  {"SAÚDE", "TOTAL ", "Total Geral"}, "42.5", "259.60"},
        // Kind "1" only: the flex ethanol and the lubricant leave the blocks and the closing.
        CasoGeral{"combustivel", "", true, "",
                  {"Total da Secretaria >>> 100,000 579,55", "TOTAL DIESEL S10 50,000 309,50", "Total Geral >>> 142,500 839,15"},
                  {"ETANOL", "ÓLEO"}, "142.5", "839.156"},
        // Fuels 001 and 006 ticked.
        CasoGeral{"ticados", "", false, "001 006",
                  {"GASOLINA COMUM 20,000 100,35", "DIESEL S10 40,000 247,60", "TOTAL DIESEL S10 50,000 309,50",
                   "Total Geral >>> 60,000 347,95"},
                  {"DIESEL S500", "OUTROS", "ETANOL"}, "60", "347.956"}),
    [](const ::testing::TestParamInfo<CasoGeral>& caso) { return std::string(caso.param.nome); });

// A period without items: for every secretariat one page closing with the zero general total; for one
// secretariat nothing to print.
TEST_F(FixtureConsumo, GeneralConsumptionWithoutItemsInThePeriodClosesWithAZeroTotal) {
    Frota();
    CorpoConsumoGeral todas;
    todas.vgInicio = QDate(2026, 7, 1);
    todas.vgFim = QDate(2026, 7, 31);
    const QString texto = Palavras(TextoPdf(Pdf(todas, QStringLiteral("vazio"), 1)));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral >>> 0,000 0,00"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Total da Secretaria")));
    CorpoConsumoGeral uma;
    uma.vgInicio = todas.vgInicio;
    uma.vgFim = todas.vgFim;
    uma.vgSecretaria = QStringLiteral("01");
    EXPECT_TRUE(output::GravaPdf(uma, pasta.filePath(QStringLiteral("vazio1.pdf"))).semDados);
}

// A summary row of R$ 10 million or more keeps its cents (the cut to two decimals works on the
// value, not on its first eight characters).
TEST_F(FixtureConsumo, GeneralConsumptionSummaryKeepsTheCentsOfTenMillion) {
    Frota();
    Executa({"INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], Codigo_c, "
             "Qtd_posta, Total, [Codigo secretaria]) VALUES (#08/03/2026#, '08.03.001', '001', '1 - COMBUSTÍVEL', '001', "
             "1, 12345678.994, '01')"});
    CorpoConsumoGeral corpo;
    corpo.vgInicio = QDate(2026, 8, 1);
    corpo.vgFim = QDate(2026, 8, 31);
    const QString texto = Palavras(TextoPdf(Pdf(corpo, QStringLiteral("dez_milhoes"), 1)));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GASOLINA COMUM 1,000 12.345.678,99"))) << texto.toStdString();
}

// Litres with a fourth decimal (as imports store them) add as money does: item by item, each
// addition rounded to three decimals, halves to the even thousandth. September 2026, gasoline 001,
// R$ 10.00 an item (no fourth decimal in the money), stored in this order: 0.0007 (secretariat 02),
// 1.0005 (01), 0.0007 (02), 2.0005 (01), 3.0005 (01).
//   secretariat 01: 1.0005 -> 1.000, + 2.0005 = 3.0005 -> 3.000, + 3.0005 = 6.0005 -> 6.000
//                   (the exact sum 6.0015 would print 6,001)
//   secretariat 02: 0.0007 -> 0.001, + 0.0007 = 0.0017 -> 0.002 (exact 0.0014: 0,001)
//   the closing, the fuel's items in their stored order across the secretariats: 0.0007 -> 0.001,
//   + 1.0005 = 1.0015 -> 1.002, + 0.0007 = 1.0027 -> 1.003, + 2.0005 = 3.0035 -> 3.004,
//   + 3.0005 = 6.0045 -> 6.004 (exact 6.0029: 6,002)
//   the general total adds the blocks: 6.000 + 0.002 = 6.002.
// The consumption by secretariat and the expense statement group their items the same way: the
// same blocks and totals.
TEST_F(FixtureConsumo, GeneralConsumptionAddsLitresWithAFourthDecimalRoundingEachAddition) {
    Frota();
    QStringList sql;
    const struct {
        const char* numero;
        const char* litros;
        const char* secretaria;
    } itens[] = {{"001", "0.0007", "02"}, {"002", "1.0005", "01"}, {"003", "0.0007", "02"},
                 {"004", "2.0005", "01"}, {"005", "3.0005", "01"}};
    for (const auto& i : itens)
        sql << QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, [Tipo combustivel], "
                              "Codigo_c, Qtd_posta, Total, [Codigo secretaria]) VALUES (#09/02/2026#, '09.02.%1', '001', "
                              "'1 - COMBUSTÍVEL', '001', %2, 10.00, '%3')")
                   .arg(QString::fromLatin1(i.numero), QString::fromLatin1(i.litros), QString::fromLatin1(i.secretaria));
    Executa(sql);
    CorpoConsumoGeral corpo;
    corpo.vgInicio = QDate(2026, 9, 1);
    corpo.vgFim = QDate(2026, 9, 30);
    const QString texto = Palavras(TextoPdf(Pdf(corpo, QStringLiteral("quarta_decimal"), 1)));
    for (const char* linha : {"GASOLINA COMUM 6,000 30,00", "Total da Secretaria >>> 6,000 30,00", "GASOLINA COMUM 0,002 20,00",
                              "Total da Secretaria >>> 0,002 20,00", "TOTAL GASOLINA COMUM 6,004 50,00",
                              "Total Geral >>> 6,002 50,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
    EXPECT_EQ(corpo.TotalQuantidade(), D("6.002"));

    CorpoConsumoSecretaria secretarias;
    secretarias.vgInicio = corpo.vgInicio;
    secretarias.vgFim = corpo.vgFim;
    const QString pdf = Pdf(secretarias, QStringLiteral("quarta_decimal_secretarias"), 2);
    const QString p1 = Palavras(TextoPdf(pdf, 1)), p2 = Palavras(TextoPdf(pdf, 2));
    EXPECT_TRUE(p1.contains(QStringLiteral("GASOLINA COMUM 6,000 30,00"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("Total Combustível/Lubrificantes/Multas >>> 6,000 30,00"))) << p1.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("GASOLINA COMUM 0,002 20,00"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("Total Geral >>> 6,002 50,00"))) << p2.toStdString();
    EXPECT_EQ(secretarias.TotalQuantidade(), D("6.002"));

    // The expense statement of secretariat 01's month: vehicle 001's gasoline, 6.000 litres.
    CorpoDespesa despesa;
    despesa.vgMensal = true;
    despesa.vgMes = 9;
    despesa.vgSecretaria = QStringLiteral("01");
    Pdf(despesa, QStringLiteral("quarta_decimal_despesa"), 1);
    ASSERT_EQ(despesa.Entradas().size(), 1u);
    EXPECT_EQ(despesa.Entradas()[0].quantidade, D("6.000"));
    EXPECT_EQ(despesa.TotaisColunas().quantidade[size_t(ColunaDespesa::Gasolina)], D("6.000"));
}

// --- Where the pages break ------------------------------------------------------------------------

class PaginasGeral : public FixtureConsumo {
protected:
    // Secretariat codigo with one item of each fuel in combustiveis (codes 100 + n), in April 2026.
    void Secretaria(int codigo, const QList<int>& combustiveis) {
        QStringList sql{QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('%1', 'SEC %1')").arg(codigo)};
        for (int c : combustiveis) {
            if (!m_fuels.contains(c)) {
                m_fuels << c;
                sql << QStringLiteral("INSERT INTO Combustivel (Codigo_c, [Tipo combustivel], Descricao) VALUES "
                                      "('%1', '1 - COMBUSTÍVEL', 'COMBUSTÍVEL %1')").arg(100 + c);
            }
            sql << QStringLiteral("INSERT INTO [Item abastece] ([Data abastece], [Numero abastece], Veiculo, "
                                  "[Tipo combustivel], Codigo_c, Qtd_posta, Total, [Codigo secretaria]) VALUES "
                                  "(#04/02/2026#, '04.02.%1', '001', '1 - COMBUSTÍVEL', '%2', 1, 1, '%3')")
                       .arg((codigo - 10) * 30 + c, 3, 10, QChar(u'0')).arg(100 + c).arg(codigo);
        }
        Executa(sql);
    }
    QString Roda(int paginas, const QString& nome) {
        CorpoConsumoGeral corpo;
        corpo.vgInicio = QDate(2026, 4, 1);
        corpo.vgFim = QDate(2026, 4, 30);
        return Pdf(corpo, nome, paginas);
    }
    QList<int> m_fuels;
};

QList<int> Primeiros(int n) {
    QList<int> l;
    for (int i = 0; i < n; ++i)
        l << i;
    return l;
}

// Blocks of one fuel row are 12.86 mm with their gap, from 30 mm; a block begins at or above
// 246.57 mm: 17 fit a page. The closing takes back 1 mm and begins at or above 246.04 mm.
TEST_F(PaginasGeral, SecretariatBlocksAndTheClosingAtThePageBoundary) {
    struct Caso {
        int secretarias, paginas;
        bool resumoNaPrimeira; // the closing on page 1
    };
    for (const Caso c : {Caso{16, 1, true}, Caso{17, 2, false}, Caso{18, 2, false}}) {
        SCOPED_TRACE(c.secretarias);
        core::FechaBancos();
        Executa({"DELETE FROM [Item abastece]", "DELETE FROM Secretaria", "DELETE FROM Combustivel"});
        m_fuels.clear();
        for (int s = 0; s < c.secretarias; ++s)
            Secretaria(10 + s, {0});
        const QString pdf = Roda(c.paginas, QStringLiteral("blocos%1").arg(c.secretarias));
        const QString p1 = Palavras(TextoPdf(pdf, 1));
        EXPECT_TRUE(p1.contains(QStringLiteral("25 - SEC 25")));
        EXPECT_EQ(p1.contains(QStringLiteral("26 - SEC 26")), c.secretarias >= 17);
        EXPECT_FALSE(p1.contains(QStringLiteral("27 - SEC 27")));
        EXPECT_EQ(p1.contains(QStringLiteral("TOTAL COMBUSTÍVEL 100")), c.resumoNaPrimeira);
        const QString ultima = Palavras(TextoPdf(pdf, c.paginas));
        EXPECT_TRUE(ultima.contains(QStringLiteral("Total Geral >>> %1,000 %1,00").arg(c.secretarias))) << ultima.toStdString();
        EXPECT_TRUE(ultima.contains(QStringLiteral("CONSUMO GERAL DE COMBUSTÍVEL E LUBRIFICANTE")));
        if (c.secretarias == 18) {
            EXPECT_TRUE(ultima.contains(QStringLiteral("27 - SEC 27")));
        }
    }
}

// Secretariat 10 with 24 fuels and 11 with g of them: the closing's 24 rows end at 238.11 mm (g 1)
// or 242.54 mm (g 2); the general total needs 1 mm and its line above 246.04 mm, so with g 2 it
// goes to a page of its own. A block that would run past the footer goes to the next page whole.
TEST_F(PaginasGeral, TheGeneralTotalAndATallBlockGetAPageTest) {
    for (int g : {1, 2}) {
        SCOPED_TRACE(g);
        core::FechaBancos();
        Executa({"DELETE FROM [Item abastece]", "DELETE FROM Secretaria", "DELETE FROM Combustivel"});
        m_fuels.clear();
        Secretaria(10, Primeiros(24));
        Secretaria(11, Primeiros(g));
        const QString pdf = Roda(g, QStringLiteral("total%1").arg(g));
        const QString ultima = Palavras(TextoPdf(pdf, g));
        EXPECT_TRUE(ultima.contains(QStringLiteral("Total Geral >>> %1,000 %1,00").arg(24 + g)));
        EXPECT_EQ(ultima.contains(QStringLiteral("TOTAL COMBUSTÍVEL 123")), g == 1);
    }
    // A block of 2 rows, 14 or 15 of one row, then one of 8 rows (42.87 mm to its rule): after 15 it
    // would begin at 240.19 mm and end at 283.06 mm, past the footer's rule at 280 mm.
    for (int n : {14, 15}) {
        SCOPED_TRACE(n);
        core::FechaBancos();
        Executa({"DELETE FROM [Item abastece]", "DELETE FROM Secretaria", "DELETE FROM Combustivel"});
        m_fuels.clear();
        Secretaria(10, Primeiros(2));
        for (int s = 0; s < n; ++s)
            Secretaria(11 + s, {0});
        Secretaria(40, Primeiros(8));
        const QString pdf = Roda(2, QStringLiteral("alto%1").arg(n));
        const QString p1 = Palavras(TextoPdf(pdf, 1)), p2 = Palavras(TextoPdf(pdf, 2));
        EXPECT_EQ(p1.contains(QStringLiteral("40 - SEC 40")), n == 14);
        EXPECT_EQ(p2.contains(QStringLiteral("40 - SEC 40")), n == 15);
        const QString bloco = n == 14 ? p1 : p2;
        EXPECT_TRUE(bloco.contains(QStringLiteral("Total da Secretaria >>> 8,000 8,00")));
    }
}

} // namespace

// --- The window, from its menu item, driven by keys -----------------------------------------------

namespace {

class TelaConsumoGeral : public FixtureConsumo {
protected:
    void SetUp() override {
        FixtureConsumo::SetUp();
        Frota();
        ASSERT_TRUE(core::AbreBancos(true));
    }
    std::unique_ptr<frmRel00400> Abre() {
        for (const shell::DescritorJanela& d : JanelasRelatoriosConsumo())
            if (d.itemMenu == QStringLiteral("Menu_Rel00400")) {
                auto* janela = dynamic_cast<frmRel00400*>(d.fabrica());
                janela->mensagem = [this](bool, const QString& texto) { mensagens << texto; };
                janela->show();
                janela->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(janela, zov::teste::kGuardaMs));
                return std::unique_ptr<frmRel00400>(janela);
            }
        ADD_FAILURE() << "sem Menu_Rel00400";
        return nullptr;
    }
    QString Ok(frmRel00400& tela) {
        mensagens.clear();
        tela.botOk->setFocus();
        QTest::keyClick(tela.botOk, Qt::Key_Space);
        return mensagens.isEmpty() ? QString() : mensagens.first();
    }
    QStringList mensagens;
};

void Digita(QLineEdit* caixa, const char* texto) {
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    caixa->setCursorPosition(0);
    QTest::keyClicks(caixa, QString::fromUtf8(texto));
}

TEST_F(TelaConsumoGeral, RefusesABadPeriodBeforeAnyQueryAndRunsWithTheTickedFuels) {
    auto tela = Abre();
    ASSERT_TRUE(tela);
    EXPECT_FALSE(tela->botFiltra->isVisible());
    struct Caso {
        const char* inicio;
        const char* fim;
        const char* mensagem;
        bool focoInicio;
    };
    const Caso casos[] = {
        {"", "", "Campo  ilegal!", true},
        {"31022026", "31032026", "Campo  ilegal!", true},  // no such day
        {"01032026", "", "Campo  ilegal!", false},
        {"01032026", "32032026", "Campo  ilegal!", false},
        {"10032026", "09032026", "Campo  ilegal!", false}, // final before initial
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.fim);
        Digita(tela->txtInicio, c.inicio);
        Digita(tela->txtFim, c.fim);
        EXPECT_EQ(Ok(*tela).toStdString(), c.mensagem);
        EXPECT_EQ(QApplication::focusWidget(), c.focoInicio ? static_cast<QWidget*>(tela->txtInicio) : tela->txtFim);
        EXPECT_EQ(tela->Moldura().preview.vgContaPg, 0); // nothing ran
    }
    // The fuel list: kind "1 - COMBUSTÍVEL" only, by name; DIESEL S10 ticked with the space bar.
    ASSERT_EQ(tela->List1->count(), 4);
    EXPECT_EQ(tela->List1->item(0)->text(), QStringLiteral("005 - DIESEL COMUM"));
    tela->List1->setFocus();
    tela->List1->setCurrentRow(0);
    QTest::keyClick(tela->List1, Qt::Key_Down);
    QTest::keyClick(tela->List1, Qt::Key_Space);
    EXPECT_EQ(tela->List1->item(1)->checkState(), Qt::Checked);
    tela->Check1->setFocus();
    QTest::keyClick(tela->Check1, Qt::Key_Space);
    Digita(tela->secretaria->caixa, "02");
    EXPECT_EQ(tela->secretaria->descricao->text(), QStringLiteral("EDUCAÇÃO"));
    Digita(tela->txtInicio, "16032026");
    Digita(tela->txtFim, "16032026");
    EXPECT_EQ(Ok(*tela).toStdString(), ""); // equal dates pass
    Digita(tela->txtInicio, "01032026");
    Digita(tela->txtFim, "31032026");
    EXPECT_EQ(Ok(*tela).toStdString(), "");
    EXPECT_GT(tela->Moldura().preview.vgContaPg, 0);
    const CorpoConsumoGeral& c = tela->ConsumoGeral();
    EXPECT_EQ(c.vgCombustiveis, QStringList{QStringLiteral("006")});
    EXPECT_TRUE(c.vgSoCombustivel);
    EXPECT_EQ(c.vgSecretaria, QStringLiteral("02"));
    EXPECT_EQ(c.TotalValor(), D("247.60"));
}

TEST_F(TelaConsumoGeral, MenuItemOpensTheWindow) {
    reports::teste::PrincipalConsumo janela(pasta.path());
    shell::mdiZOV& principal = janela.janela();
    QAction* item = principal.Item(QStringLiteral("Menu_Rel00400"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QMdiSubWindow* sub = principal.AreaTelas()->currentSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->widget()->objectName(), QStringLiteral("frmRel00400"));
}

} // namespace

// --- The generated municipality ------------------------------------------------------------------

namespace {

// Sums of sql's rows on the unit's fleet file, read with SQLite itself: the first column is the key,
// the next two the quantity and the value.
std::map<QString, std::pair<Decimal, Decimal>> SomasSql(const QString& banco, const QString& sql) {
    std::map<QString, std::pair<Decimal, Decimal>> somas;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    engine::dialect::registra(db);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " em " << sql.toStdString();
    } else {
        while (sqlite3_step(st) == SQLITE_ROW)
            somas[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))] = {
                Decimal::fromDouble(sqlite3_column_double(st, 1)), Decimal::fromDouble(sqlite3_column_double(st, 2))};
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return somas;
}

class MunicipioConsumoGeral : public FixtureConsumo {
protected:
    void SetUp() override {
        FixtureConsumo::SetUp();
        u.usaMunicipio(0.05, 1, 2026);
        ASSERT_TRUE(core::AbreBancos(true));
    }
    // The year's items (of registered secretariats when registradas), summed per key in SQL.
    std::map<QString, std::pair<Decimal, Decimal>> Somas(const QString& chave, bool registradas, const QString& mais = {}) {
        return SomasSql(u.arquivo(0), QStringLiteral(
            "SELECT %1, SUM(i.Qtd_posta), SUM(i.Total) FROM [Item abastece] i "
            "WHERE i.[Data abastece] >= '2026-01-01' AND i.[Data abastece] <= '2026-12-31' %2 %3 GROUP BY %1")
                                              .arg(chave,
                                                   registradas ? QStringLiteral("AND i.[Codigo secretaria] IN (SELECT [Codigo secretaria] FROM Secretaria)")
                                                               : QString(),
                                                   mais));
    }
    void Ano(CorpoConsumoGeral& c) {
        c.vgInicio = QDate(2026, 1, 1);
        c.vgFim = QDate(2026, 12, 31);
    }
};

// The generated values have two decimals: rounding each addition to three decimals changes no
// sum and the cent rule never applies, so every printed figure is a plain SQL sum (the closing's
// cut to cents too).
TEST_F(MunicipioConsumoGeral, EveryRowAndTotalAgreesWithSqlAndWithTheExpenseStatement) {
    CorpoConsumoGeral todas;
    Ano(todas);
    const auto r = output::GravaPdf(todas, pasta.filePath(QStringLiteral("todas.pdf")));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    const auto porSecretariaCombustivel = Somas(QStringLiteral("i.[Codigo secretaria] || '/' || i.Codigo_c"), true);
    const auto porCombustivel = Somas(QStringLiteral("i.Codigo_c"), false);
    const auto geral = Somas(QStringLiteral("'*'"), true);
    size_t fileiras = 0, resumos = 0;
    std::map<QString, std::array<Decimal, 5>> colunas; // per secretariat: the expense columns' values
    std::map<QString, std::array<Decimal, 5>> litros;
    for (const auto& l : todas.Passos()) {
        if (l.tipo == CorpoConsumoGeral::Tipo::Combustivel) {
            const QString sec = todas.Secretarias()[size_t(l.secretaria)].codigo;
            const auto soma = porSecretariaCombustivel.find(sec + u'/' + l.codigo);
            ASSERT_NE(soma, porSecretariaCombustivel.end()) << sec.toStdString() << " " << l.texto.toStdString();
            EXPECT_EQ(l.quantidade, soma->second.first) << sec.toStdString() << " " << l.texto.toStdString();
            EXPECT_EQ(l.valor, soma->second.second) << sec.toStdString() << " " << l.texto.toStdString();
            ++fileiras;
            const auto c = size_t(ColunaDoCombustivel(l.texto));
            colunas[sec][c] += l.valor;
            litros[sec][c] += l.quantidade;
        } else if (l.tipo == CorpoConsumoGeral::Tipo::Resumo) {
            ++resumos;
        }
    }
    EXPECT_EQ(fileiras, porSecretariaCombustivel.size());
    EXPECT_EQ(resumos, porCombustivel.size());
    // The closing's rows, in fuel-code order.
    auto soma = porCombustivel.begin();
    for (const auto& l : todas.Passos())
        if (l.tipo == CorpoConsumoGeral::Tipo::Resumo) {
            ASSERT_NE(soma, porCombustivel.end());
            EXPECT_EQ(l.codigo, soma->first);
            EXPECT_EQ(l.quantidade, soma->second.first) << soma->first.toStdString();
            EXPECT_EQ(l.valor, soma->second.second) << soma->first.toStdString();
            ++soma;
        }
    ASSERT_EQ(geral.size(), 1u);
    EXPECT_EQ(todas.TotalQuantidade(), geral.begin()->second.first);
    EXPECT_EQ(todas.TotalValor(), geral.begin()->second.second);
    EXPECT_GT(todas.TotalValor(), Decimal());
    // The printed general total.
    const QString ultima = Palavras(TextoPdf(pasta.filePath(QStringLiteral("todas.pdf")), r.paginas));
    EXPECT_TRUE(ultima.contains(QStringLiteral("Total Geral >>> ") + todas.TotalQuantidade().format(3, u',', u'.') +
                                u' ' + todas.TotalValor().format(2, u',', u'.')))
        << ultima.toStdString();

    // Per secretariat: its block alone, and the expense statement's four fuel columns over the
    // same items (the expense statement leaves lubricants out; this municipality has no flex fuel).
    for (const auto& [sec, valores] : colunas) {
        SCOPED_TRACE(sec.toStdString());
        CorpoConsumoGeral uma;
        Ano(uma);
        uma.vgSecretaria = sec;
        ASSERT_TRUE(output::GravaPdf(uma, pasta.filePath(QStringLiteral("uma%1.pdf").arg(sec))).erro.isEmpty());
        Decimal q, v;
        for (const auto& l : todas.Passos())
            if (l.tipo == CorpoConsumoGeral::Tipo::TotalSecretaria && todas.Secretarias()[size_t(l.secretaria)].codigo == sec) {
                q = l.quantidade;
                v = l.valor;
            }
        EXPECT_EQ(uma.TotalQuantidade(), q);
        EXPECT_EQ(uma.TotalValor(), v);
        CorpoDespesa despesa;
        despesa.vgMensal = false;
        despesa.vgInicio = uma.vgInicio;
        despesa.vgFim = uma.vgFim;
        despesa.vgSecretaria = sec;
        ASSERT_TRUE(output::GravaPdf(despesa, pasta.filePath(QStringLiteral("despesa%1.pdf").arg(sec))).erro.isEmpty());
        for (size_t c = 0; c < 4; ++c) {
            EXPECT_EQ(despesa.TotaisColunas().valor[c], valores[c]) << c;
            EXPECT_EQ(despesa.TotaisColunas().quantidade[c], litros.at(sec)[c]) << c;
        }
    }
}

} // namespace
