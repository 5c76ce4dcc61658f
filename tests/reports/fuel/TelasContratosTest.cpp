// The windows of the fill-ups by secretariat and by contract and of the contract reports as a user
// drives them: made by the program's window list (the menu items' openers), criteria typed with keys,
// OK pressed; each refused input with its message and the field it focuses, before any query.
#include "FixtureContratos.h"

#include "apoio/Espera.h"
#include "reports/CampoDaJanela.h"
#include "reports/OkPorTeclado.h"
#include "core/bancos/AbreBancos.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/fuel/CorpoAbastecimentoContrato.h"
#include "reports/fuel/CorpoAbastecimentoSecretaria.h"
#include "reports/fuel/CorpoContratosVencer.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/fuel/frmRel00378.h"
#include "reports/fuel/frmRel00384.h"
#include "reports/fuel/frmRel00401.h"
#include "reports/fuel/frmRel00402.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace zov;
using namespace zov::reports;

namespace {

// Each test gets its window from Abre, fills the criteria with Digita or picks a radio button with
// the space key, and presses OK through Ok, which returns the text caught in mensagens. An empty
// return stands for an accepted run; the tests then look at the preview's page count or at what
// the report body received. The cases of one test share one window, so each row types its criteria
// anew. Frota and AbreBancos have to run before any window is made.
class TelasContratos : public reports::teste::FixtureContratos {
protected:
    void SetUp() override {
        FixtureContratos::SetUp();
        Frota();
        // A fatal failure in SetUp makes googletest skip the test body, so no window runs on
        // databases that did not open.
        ASSERT_TRUE(core::AbreBancos(true));
    }
    // The window the program's list makes for the menu item.
    template <class Janela>
    std::unique_ptr<Janela> Abre(const QString& menu) {
        for (const shell::DescritorJanela& d : JanelasRelatoriosAbastecimento())
            if (d.itemMenu == menu) {
                EXPECT_TRUE(bool(d.fabrica));
                // The cast checks that the menu item leads to the class the test names. Another
                // class gives null, which the caller's ASSERT_TRUE(tela) turns into the end of the
                // test.
                auto* janela = dynamic_cast<Janela*>(d.fabrica());
                EXPECT_NE(janela, nullptr);
                if (!janela)
                    return nullptr;
                // Messages go to mensagens, and the bool is dropped. The lambda holds this, so the
                // window must not outlive the fixture; the tests keep it in a local unique_ptr,
                // which goes first.
                janela->mensagem = [this](bool, const QString& texto) { mensagens << texto; };
                janela->show();
                janela->activateWindow();
                // Keys and focusWidget() depend on an active window, and the refusal cases compare
                // the focused box. kGuardaMs is the longest wait, not a fixed pause.
                EXPECT_TRUE(QTest::qWaitForWindowActive(janela, zov::teste::kGuardaMs));
                return std::unique_ptr<Janela>(janela);
            }
        // Reached when no descriptor carries the menu name, for instance after a rename in the
        // list.
        ADD_FAILURE() << "sem " << menu.toStdString();
        return nullptr;
    }
    // Presses OK with the keyboard; the message shown, empty when none.
    QString Ok(output::TelaRelatorioBase& tela) { return teclas::OkPorTeclado(tela, mensagens); }
    QStringList mensagens;
};

// Replaces the box's text through key events, so its own input handling runs as it does for a
// user. The cursor goes to 0 because in a box with an input mask the position decides which places
// the characters fill. An empty texto just leaves the box cleared.
void Digita(QLineEdit* caixa, const char* texto) {
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    caixa->setCursorPosition(0);
    QTest::keyClicks(caixa, QString::fromUtf8(texto));
}

// One row of a refusal table. Dates are typed as eight digits, day, month, year. foco indexes the
// test's campos array and is not read when mensagem is empty.
struct Caso {
    const char* primeiro; // secretariat or contract
    const char* inicio;
    const char* fim;
    const char* mensagem; // "" passes: the preview shows
    int foco;             // 0 the first field, 1 the initial date, 2 the final date
};

// All the refusals give the same text, so only the focused box tells them apart. 31022026 is no
// date and stops at the initial box; 09032026 is a date but lies before 10032026, so it stops at
// the final box. A period of one day, 10032026 to 10032026, passes.
TEST_F(TelasContratos, FillUpsBySecretariatRefuseEachBadCriterionBeforeTheQuery) {
    const char* ilegal = "Campo  ilegal!";
    const Caso casos[] = {
        {"", "01032026", "31032026", ilegal, 0},
        {"01", "", "31032026", ilegal, 1},
        {"01", "31022026", "31032026", ilegal, 1},
        {"01", "01032026", "", ilegal, 2},
        {"01", "10032026", "09032026", ilegal, 2},
        {"01", "10032026", "10032026", "", 0},
    };
    auto tela = Abre<frmRel00401>(QStringLiteral("Menu_Rel00401"));
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Abastecimento por Secretaria"));
    const auto caixa = [&tela](const char* nome) { return teclas::CampoDaJanela<QLineEdit>(*tela, nome); };
    // The order must match Caso::foco: 0 is txtCp(4), 1 is txtCp(5), 2 is txtCp(6).
    QWidget* campos[] = {caixa("txtCp(4)"), caixa("txtCp(5)"), caixa("txtCp(6)")};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.primeiro) + " " + c.inicio + " " + c.fim);
        Digita(caixa("txtCp(4)"), c.primeiro);
        Digita(caixa("txtCp(5)"), c.inicio);
        Digita(caixa("txtCp(6)"), c.fim);
        EXPECT_EQ(Ok(*tela), QString::fromUtf8(c.mensagem));
        if (*c.mensagem)
            EXPECT_EQ(QApplication::focusWidget(), campos[c.foco]);
        else
            EXPECT_GT(tela->Moldura().preview.vgContaPg, 0);
    }
}

TEST_F(TelasContratos, FillUpsBySecretariatOfferFlexFuelsAndCountTheirItems) {
    auto tela = Abre<frmRel00401>(QStringLiteral("Menu_Rel00401"));
    ASSERT_TRUE(tela);
    const auto caixa = [&tela](const char* nome) { return teclas::CampoDaJanela<QLineEdit>(*tela, nome); };
    const auto descricao = [&tela](const char* nome) { return teclas::CampoDaJanela<QLabel>(*tela, nome)->text(); };
    // The fuel list offers fuels and flex fuels, not lubricants.
    Digita(caixa("txtCp(7)"), "004");
    // A code outside the list shows as an empty label. It is then typed over with 002, so 004 does
    // not reach the run.
    EXPECT_EQ(descricao("labFdo7"), QString());
    Digita(caixa("txtCp(7)"), "002");
    EXPECT_EQ(descricao("labFdo7"), QStringLiteral("ETANOL HIDRATADO"));
    Digita(caixa("txtCp(8)"), "C-01/2026");
    EXPECT_EQ(descricao("labFdo8"), QStringLiteral("POSTO ALFA LTDA"));
    Digita(caixa("txtCp(4)"), "01");
    Digita(caixa("txtCp(5)"), "01032026");
    Digita(caixa("txtCp(6)"), "31032026");
    EXPECT_EQ(Ok(*tela), QString());
    EXPECT_GT(tela->Moldura().preview.vgContaPg, 0);
    // Read after OK, so the body holds the criteria and totals of this run. Both filters are
    // optional: the refusal test leaves them blank and its last row still passes.
    const CorpoAbastecimentoSecretaria& corpo = tela->Abastecimentos();
    EXPECT_EQ(corpo.vgCombustivel, QStringLiteral("002"));
    EXPECT_EQ(corpo.vgContrato, QStringLiteral("C-01/2026"));
    EXPECT_EQ(corpo.TotalQuantidade(), Decimal(20));
    EXPECT_EQ(corpo.TotalValor(), Decimal(90));
}

// Here each field has a message of its own. 28022026 is a real date, refused as the final one only
// because it lies before 01032026.
TEST_F(TelasContratos, FillUpsByContractRefuseAnEmptyContractAndABadPeriod) {
    const Caso casos[] = {
        {"", "01032026", "31032026", "É necessário informar o Contrato!", 0},
        {"C-01/2026", "", "31032026", "É necessário informar o Período Inicial correto!", 1},
        {"C-01/2026", "32032026", "31032026", "É necessário informar o Período Inicial correto!", 1},
        {"C-01/2026", "01032026", "", "É necessário informar o Período Final correto!", 2},
        {"C-01/2026", "01032026", "28022026", "É necessário informar o Período Final correto!", 2},
        {"C-01/2026", "01032026", "31032026", "", 0},
    };
    auto tela = Abre<frmRel00402>(QStringLiteral("Menu_384(2)"));
    ASSERT_TRUE(tela);
    const auto caixa = [&tela](const char* nome) { return teclas::CampoDaJanela<QLineEdit>(*tela, nome); };
    auto* resumido = teclas::CampoDaJanela<QRadioButton>(*tela, "Option2");
    // Opens with "Detalhado", "Vídeo", every page, one copy; graphic print only.
    EXPECT_TRUE(teclas::CampoDaJanela<QRadioButton>(*tela, "Option1")->isChecked());
    EXPECT_TRUE(tela->opcFrame0Cp[0]->isChecked());
    EXPECT_TRUE(tela->opcFrame1Cp[0]->isChecked());
    EXPECT_TRUE(tela->opcFrame3Cp[0]->isChecked());
    // isVisible() is false for any child of a window not yet shown, so this check means something
    // only because Abre has already shown the window.
    EXPECT_FALSE(tela->opcFrame3Cp[1]->isVisible());
    QWidget* campos[] = {caixa("txtCp(4)"), caixa("txtCp(5)"), caixa("txtCp(6)")};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.primeiro) + " " + c.inicio + " " + c.fim);
        Digita(caixa("txtCp(4)"), c.primeiro);
        Digita(caixa("txtCp(5)"), c.inicio);
        Digita(caixa("txtCp(6)"), c.fim);
        EXPECT_EQ(Ok(*tela), QString::fromUtf8(c.mensagem));
        if (*c.mensagem)
            EXPECT_EQ(QApplication::focusWidget(), campos[c.foco]);
        else
            EXPECT_GT(tela->Moldura().preview.vgContaPg, 0);
    }
    // The layout chosen by keys reaches the run.
    resumido->setFocus();
    QTest::keyClick(resumido, Qt::Key_Space);
    // The last row's valid criteria are still in the boxes, so this second run differs from the
    // one before only in its layout.
    EXPECT_EQ(Ok(*tela), QString());
    EXPECT_TRUE(tela->Abastecimentos().vgResumido);
}

TEST_F(TelasContratos, ContractsAboutToExpireTakeDaysFromZeroToNinetyNine) {
    struct CasoDias {
        const char* texto;
        bool recusa;
        int dias;
    };
    // A number above 99 is refused whole, never cut to its first two digits ("150" is not 15).
    const CasoDias casos[] = {{"x", true, 0},     {"-1", true, 0},      {"1a", true, 0},
                              {"150", true, 0},   {"100", true, 0},     {"", false, 0},
                              {"99", false, 99},  {"30", false, 30},    {"007", false, 7}};
    auto tela = Abre<frmRel00378>(QStringLiteral("Menu_384(1)"));
    ASSERT_TRUE(tela);
    EXPECT_FALSE(tela->opcFrame3Cp[1]->isVisible());
    EXPECT_TRUE(tela->botFiltra->isVisible());
    auto* dias = teclas::CampoDaJanela<QLineEdit>(*tela, QStringLiteral("txtCp(5)"));
    for (const CasoDias& c : casos) {
        SCOPED_TRACE(c.texto);
        Digita(dias, c.texto);
        const QString m = Ok(*tela);
        if (c.recusa) {
            // Only the start of the message is fixed; what follows it may change without breaking
            // the test.
            EXPECT_TRUE(m.startsWith(QStringLiteral("Dias a Vencer: informe um número de 0 a 99"))) << m.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), dias);
        } else {
            EXPECT_EQ(m, QString());
            // The accepted rows expect 0, 99, 30 and 7 in turn, each unlike the one before, so a
            // value left over from the previous run would show.
            EXPECT_EQ(tela->Contratos().vgDias, c.dias);
        }
    }
}

TEST_F(TelasContratos, RegisteredContractsPrintInGraphicModeOnly) {
    auto tela = Abre<frmRel00384>(QStringLiteral("Menu_384(0)"));
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Contratos Cadastrados"));
    // Choosing a destination must not enable the second option of opcFrame3Cp, so the check is
    // repeated after each choice.
    for (int destino = 0; destino < 3; ++destino) {
        tela->opcFrame0Cp[destino]->setFocus();
        QTest::keyClick(tela->opcFrame0Cp[destino], Qt::Key_Space);
        EXPECT_FALSE(tela->opcFrame3Cp[1]->isEnabled());
    }
    // The loop ends on index 2; the choice goes back to index 0 because the check below reads the
    // preview's page count.
    tela->opcFrame0Cp[0]->setFocus();
    QTest::keyClick(tela->opcFrame0Cp[0], Qt::Key_Space);
    EXPECT_EQ(Ok(*tela), QString());
    EXPECT_GT(tela->Moldura().preview.vgContaPg, 0);
}

} // namespace
