// The fines statement and the two parts replacement windows as a user drives them: opened from
// their menu items, criteria typed with keys, OK pressed; each refused input with its message and
// focus, before any query.
#include "FixtureMultasPecas.h"

#include "apoio/Espera.h"
#include "reports/CampoDaJanela.h"
#include "reports/OkPorTeclado.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "output/ImpressoraDeTeste.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/vehicles/CorpoMultas.h"
#include "reports/vehicles/CorpoPecasResumido.h"
#include "reports/vehicles/CorpoPecasSecretaria.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/vehicles/frmRel00377.h"
#include "reports/vehicles/frmRel00424.h"
#include "reports/vehicles/frmRel00441.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zov;
using namespace zov::reports;

namespace {

// Fixture for tests that drive the report windows through the main window. SetUp seeds the tables
// and builds the main window, Abre opens a report window from its menu item, Digita and Escolhe
// enter the criteria by keys, and Ok presses OK and hands back the message, empty when the input
// was accepted. The page counts and totals that the tests expect follow from the few rows inserted
// in SetUp.
class TelasMultasPecas : public reports::teste::FixtureMultasPecas {
protected:
    // Seeds two fines, a paid one of 88.38 for secretariat 01 and an unpaid one of 130.16 for 02,
    // and one replacement of 300.00 for 01 on 8 March 2026. Secretariat 02 therefore has a fine
    // but no parts, which the parts window test relies on. Another row in March would change the
    // totals and counts expected below.
    void SetUp() override {
        FixtureMultasPecas::SetUp();
        Cadastros();
        Executa({
            "INSERT INTO Multas ([Codigo secretaria], Codigo_v, Codigo_m, Vencimento_multa, Multa_paga, Valor_multa) "
            "VALUES ('01', '001', '0001', #03/10/2026#, 'SIM', 88.38)",
            "INSERT INTO Multas ([Codigo secretaria], Codigo_v, Codigo_m, Vencimento_multa, Multa_paga, Valor_multa) "
            "VALUES ('02', '002', '0002', #03/11/2026#, 'NAO', 130.16)",
            "INSERT INTO Reposicao ([Data reposicao], [Numero reposicao], Veiculo, Codigo, [Codigo secretaria], "
            "Nota_fiscal, [Total reposicao], Desconto_valor) VALUES (#03/08/2026#, '03.08.001', '001', '00001', '01', "
            "'NF-100', 300, 0)",
            "INSERT INTO [Item reposicao] ([Data reposicao], [Numero reposicao], Veiculo, [Codigo secretaria], Codigo_p, "
            "Qtd_peca, Total) VALUES (#03/08/2026#, '03.08.001', '001', '01', '0001', 2, 300)",
        });
        ASSERT_TRUE(core::AbreBancos(true));
        core::gArqIni = pasta.filePath(QStringLiteral("UNIDADE.ini"));
        // Every picture requested is an empty pixmap, so the window is built without image files.
        servicos.figura = [](int) { return QPixmap(); };
        servicos.janelas = JanelasRelatoriosVeiculos();
        principal = std::make_unique<shell::mdiZOV>(servicos);
        principal->show();
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // focus checks depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get(), zov::teste::kGuardaMs));
    }
    // The report windows go first, while the main window and the databases are still there, and
    // the base fixture is taken down last. subWindowList returns a list of its own, so deleting
    // windows inside the loop does not disturb the iteration.
    void TearDown() override {
        for (QMdiSubWindow* s : principal->AreaTelas()->subWindowList())
            delete s;
        principal.reset();
        core::gArqIni.clear();
        FixtureMultasPecas::TearDown();
    }
    // Triggers the menu item and takes the subwindow that is then current as the one it opened. A
    // missing item or a window of another type is recorded as a failure and gives null, so callers
    // assert the result before using it.
    template <class Janela>
    Janela* Abre(const char* menu) {
        QAction* item = principal->Item(QString::fromLatin1(menu));
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        QMdiSubWindow* sub = principal->AreaTelas()->currentSubWindow();
        auto* tela = sub ? dynamic_cast<Janela*>(sub->widget()) : nullptr;
        EXPECT_NE(tela, nullptr);
        // The window's messages are collected as text in mensagens, where Ok looks for them; the
        // flag that comes with each is ignored.
        if (tela)
            tela->mensagem = [this](bool, const QString& texto) { mensagens << texto; };
        return tela;
    }
    QString Ok(output::TelaRelatorioBase& tela) { return teclas::OkPorTeclado(tela, mensagens); }
    // Replaces the content of a box by keys. A line edit is emptied and its caret put at the
    // start, so the digits of a date fill it from the left: "01032026" becomes 01/03/2026. An
    // empty text just leaves the box cleared. Other widgets only receive the keys.
    static void Digita(QWidget* caixa, const char* texto) {
        caixa->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(caixa)) {
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            e->setCursorPosition(0);
        }
        QTest::keyClicks(caixa, QString::fromUtf8(texto));
    }
    // Chooses item n of a combo box by keys (Home on the empty first item, then Down n times).
    static void Escolhe(QComboBox* combo, int n) {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < n; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }

    shell::ServicosPrincipal servicos;
    std::unique_ptr<shell::mdiZOV> principal;
    QStringList mensagens;
};

// All rows run on the same window, each overwriting the criteria of the one before.
TEST_F(TelasMultasPecas, FinesWindowRefusesMissingOrInvertedCriteriaBeforeAnyQuery) {
    auto* tela = Abre<frmRel00424>("Menu_364(13)");
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->objectName(), QStringLiteral("frmRel00424"));
    EXPECT_TRUE(tela->opcFrame0Cp[0]->isChecked()); // "Vídeo"
    EXPECT_TRUE(tela->opcFrame3Cp[0]->isChecked()); // "Gráfico"
    auto* situacao = teclas::CampoDaJanela<QComboBox>(*tela, "txtCp(9)");
    auto* secretaria = teclas::CampoDaJanela<QLineEdit>(*tela, "txtCp(4)");
    auto* inicio = teclas::CampoDaJanela<QLineEdit>(*tela, "txtCp(7)");
    auto* fim = teclas::CampoDaJanela<QLineEdit>(*tela, "txtCp(8)");
    // The accepted row must stay last: the refused rows expect a page count of zero and an empty
    // query, which no longer hold once a report has run. 31022026 is a complete date that does not
    // exist in the calendar, and 10052024 to 09052024 is inverted by a single day. A null foco
    // marks the accepted row.
    struct Caso {
        int situacao;
        const char* inicio;
        const char* fim;
        const char* mensagem;
        QWidget* foco;
    } casos[] = {
        {0, "01032026", "31032026", "Informe a situação da multa!", situacao},
        {1, "", "31032026", "Informe o vencimento inicial correto!", inicio},
        {1, "31022026", "31032026", "Informe o vencimento inicial correto!", inicio},
        {1, "01032026", "", "Informe o vencimento final correto!", fim},
        {1, "10052024", "09052024", "Informe o vencimento final correto!", fim},
        {1, "10032026", "10032026", "", nullptr}, // equal dates pass
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Escolhe(situacao, c.situacao);
        Digita(inicio, c.inicio);
        Digita(fim, c.fim);
        EXPECT_EQ(Ok(*tela), QString::fromUtf8(c.mensagem));
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget(), c.foco);
            EXPECT_EQ(tela->Moldura().preview.vgContaPg, 0) << "nothing ran";
            EXPECT_TRUE(tela->Multas().vgQueryAtual.isEmpty()) << "no query was read";
        }
    }
    EXPECT_GT(tela->Moldura().preview.vgContaPg, 0);
    // The criteria by keys reach the body: paid fines of secretariat 01 in March.
    Escolhe(situacao, 2);
    Digita(secretaria, "01");
    EXPECT_EQ(teclas::CampoDaJanela<QLabel>(*tela, "labFdo4")->text(), QStringLiteral("SAÚDE"));
    Digita(inicio, "01032026");
    Digita(fim, "31032026");
    EXPECT_EQ(Ok(*tela), QString());
    EXPECT_EQ(tela->Multas().vgSituacao, CorpoMultas::Situacao::Pagas);
    EXPECT_EQ(tela->Multas().vgSecretaria, QStringLiteral("01"));
    // Only the 88.38 fine is paid, belongs to 01 and falls due in March, so the last line counts
    // one.
    EXPECT_EQ(tela->Multas().Linhas().back().conta, 1);
}

TEST_F(TelasMultasPecas, PartsBySecretariatChecksThePeriodThenTheSecretariat) {
    auto* tela = Abre<frmRel00377>("Menu_364(7)");
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->CBO->currentText(), QString());
    EXPECT_EQ(tela->CBO->itemText(1), QStringLiteral("EDUCAÇÃO 02"));
    // Entering the final date offers the last day of the initial date's month.
    Digita(tela->txtInicio, "10022024");
    // February 2024 is in a leap year, so an initial date of 10/02/2024 must offer the 29th.
    tela->txtFim->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tela->txtFim->text(), QStringLiteral("29/02/2024"));
    struct Caso {
        int secretaria; // 1 EDUCAÇÃO 02, 2 SAÚDE 01
        const char* inicio;
        const char* fim;
        const char* mensagem;
        QWidget* foco;
    } casos[] = {
        {0, "", "31032026", "Campo  ilegal!", tela->txtInicio},
        {0, "01032026", "", "Campo  ilegal!", tela->txtFim},
        {0, "10032026", "09032026", "Campo  ilegal!", tela->txtFim},
        // 02 replaced nothing in March (only 01 did).
        {1, "01032026", "31032026", "Não há reposição de peças neste período para essa secretaria!", tela->CBO},
        {2, "08032026", "08032026", "", nullptr},
        {0, "01032026", "31032026", "", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Escolhe(tela->CBO, c.secretaria);
        Digita(tela->txtInicio, c.inicio);
        // Giving focus to the final date box can fill in the month's last day, as checked above.
        // Digita clears the box after focusing it, so the row with no final date really leaves it
        // empty.
        Digita(tela->txtFim, c.fim);
        // More than one row is accepted here, so the count is reset to make both checks below
        // speak of this row's run alone.
        tela->Moldura().preview.vgContaPg = 0;
        EXPECT_EQ(Ok(*tela), QString::fromUtf8(c.mensagem));
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget(), c.foco);
            EXPECT_EQ(tela->Moldura().preview.vgContaPg, 0) << "nothing ran";
        } else {
            EXPECT_GT(tela->Moldura().preview.vgContaPg, 0);
            // The combo shows name and code together, but the body receives the code alone. The
            // accepted rows choose either SAÚDE 01 or the empty item, hence "01" or nothing.
            EXPECT_EQ(tela->Pecas().vgSecretaria, QString::fromUtf8(c.secretaria ? "01" : ""));
            // Both accepted periods contain the single replacement of 8 March; the one from the
            // 8th to the 8th shows that both ends are included.
            EXPECT_EQ(tela->Pecas().TotalValor(), Decimal(300));
        }
    }
    EXPECT_EQ(frmRel00377::NomeDoCombo(QStringLiteral("SAÚDE 01")), QStringLiteral("SAÚDE"));
}

// A click into a date box that holds a date selects all of it: the date typed next replaces it
// whole, never only the digits after the caret.
TEST_F(TelasMultasPecas, AClickIntoAFilledDateBoxSelectsItForTheDateTypedNext) {
    auto* tela = Abre<frmRel00377>("Menu_364(7)");
    ASSERT_NE(tela, nullptr);
    tela->show();
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela, zov::teste::kGuardaMs));
    Digita(tela->txtInicio, "10022024");
    // Focus leaves the box first, so that the click is what enters it again.
    tela->CBO->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(tela->txtInicio, Qt::LeftButton, {},
                      QPoint(tela->txtInicio->width() / 2, tela->txtInicio->height() / 2));
    // The selection is waited for, not read straight after the click. The box already holds
    // 10/02/2024, so two empty texts cannot satisfy the comparison.
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return tela->txtInicio->selectedText() == tela->txtInicio->text(); }))
        << tela->txtInicio->selectedText().toStdString();
    // Keys are sent directly because Digita selects and clears the box itself, which would hide
    // whether the click had selected the old date.
    QTest::keyClicks(tela->txtInicio, QStringLiteral("01032026"));
    EXPECT_EQ(tela->txtInicio->text(), QStringLiteral("01/03/2026"));
}

TEST_F(TelasMultasPecas, PartsSummaryChecksThePeriodBeforeItsTableIsFilled) {
    auto* tela = Abre<frmRel00441>("Menu_364(8)");
    ASSERT_NE(tela, nullptr);
    auto* inicio = teclas::CampoDaJanela<QLineEdit>(*tela, "txtCp(5)");
    auto* fim = teclas::CampoDaJanela<QLineEdit>(*tela, "txtCp(6)");
    // The accepted row comes last here too, since the refused ones expect the body to have no
    // lines yet.
    struct Caso {
        const char* inicio;
        const char* fim;
        const char* mensagem;
        QWidget* foco;
    } casos[] = {
        {"", "31032026", "Campo  ilegal!", inicio},
        {"01032026", "", "Campo  ilegal!", fim},
        {"10032026", "09032026", "Campo  ilegal!", fim},
        {"01032026", "31032026", "", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Digita(inicio, c.inicio);
        Digita(fim, c.fim);
        EXPECT_EQ(Ok(*tela), QString::fromUtf8(c.mensagem));
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget(), c.foco);
            EXPECT_TRUE(tela->Resumo().Linhas().empty()) << "the table was not filled";
        }
    }
    EXPECT_EQ(tela->Resumo().TotalValor(), Decimal(300));
    Digita(teclas::CampoDaJanela<QLineEdit>(*tela, "txtCp(4)"), "01");
    EXPECT_EQ(teclas::CampoDaJanela<QLabel>(*tela, "labFdo4")->text(), QStringLiteral("SAÚDE"));
    // The dates of the last row are still in their boxes, so this run only adds the secretariat to
    // the same period.
    EXPECT_EQ(Ok(*tela), QString());
    EXPECT_EQ(tela->Resumo().vgSecretaria, QStringLiteral("01"));
    EXPECT_EQ(tela->Resumo().vgNomeSecretaria, QStringLiteral("SAÚDE"));
}

} // namespace

namespace {

// The entity's printer setting (Trel 1) opens the parts by secretariat on the printer in text mode;
// the fines statement and the parts summary keep "Vídeo" and "Gráfico". (A station with a printer:
// without one the preset keeps "Vídeo".)
TEST_F(TelasMultasPecas, OnlyThePartsBySecretariatFollowsTheEntitysPrinterSetting) {
    // Declared first so that the printer exists before any window opens and lasts until the test
    // ends.
    const output::teste::ImpressoraDeTeste impressora;
    // SetUp left the databases open and the main window built. Only the databases are closed and
    // reopened around the update, so the windows opened below must take up the new setting under
    // the same main window.
    core::FechaBancos();
    Executa({"UPDATE Usuario SET Trel = 1"});
    ASSERT_TRUE(core::AbreBancos(true));
    const struct {
        const char* menu;
        bool impressora;
    } casos[] = {{"Menu_364(7)", true}, {"Menu_364(13)", false}, {"Menu_364(8)", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.menu);
        // The three windows differ in type, so they are opened as their common base, which holds
        // the option buttons checked here.
        auto* tela = Abre<output::TelaRelatorioBase>(c.menu);
        ASSERT_NE(tela, nullptr);
        // In both groups index 0 is the screen choice, "Vídeo" or "Gráfico", and index 1 is the
        // printer or text mode.
        EXPECT_EQ(tela->opcFrame0Cp[1]->isChecked(), c.impressora);
        EXPECT_EQ(tela->opcFrame3Cp[1]->isChecked(), c.impressora);
        EXPECT_EQ(tela->opcFrame0Cp[0]->isChecked(), !c.impressora);
    }
}

} // namespace
