// The three statement windows as a user drives them: made by the program's window list (the menu
// items' openers), criteria typed with keys, OK pressed; each refused input with its message.
#include "FixtureConsumo.h"

#include "apoio/Espera.h"
#include "reports/OkPorTeclado.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/consumption/frmRel00349.h"
#include "reports/PeriodoPorTeclas.h"
#include "reports/consumption/frmRel00351.h"
#include "reports/consumption/frmRel00355.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace zov;
using namespace zov::reports;

namespace {

class TelasConsumo : public reports::teste::FixtureConsumo {
protected:
    void SetUp() override {
        FixtureConsumo::SetUp();
        Frota();
        ASSERT_TRUE(core::AbreBancos(true));
    }
    // The window the program's list makes for the menu item.
    template <class Janela>
    std::unique_ptr<Janela> Abre(const QString& menu) {
        for (const shell::DescritorJanela& d : JanelasRelatoriosConsumo())
            if (d.itemMenu == menu) {
                EXPECT_TRUE(bool(d.fabrica));
                auto* janela = dynamic_cast<Janela*>(d.fabrica());
                janela->mensagem = [this](bool, const QString& texto) { mensagens << texto; };
                janela->show();
                janela->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(janela, zov::teste::kGuardaMs));
                return std::unique_ptr<Janela>(janela);
            }
        ADD_FAILURE() << "sem " << menu.toStdString();
        return nullptr;
    }
    // Presses OK with the keyboard; the message shown, empty when none.
    QString Ok(output::TelaRelatorioBase& tela) { return teclas::OkPorTeclado(tela, mensagens); }
    QStringList mensagens;
};

void Digita(QLineEdit* caixa, const char* texto) {
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    caixa->setCursorPosition(0);
    QTest::keyClicks(caixa, QString::fromUtf8(texto));
}

// An option chosen with the keyboard: the focus on it, then the space bar.
void Escolhe(QRadioButton* opcao) {
    opcao->setFocus();
    QTest::keyClick(opcao, Qt::Key_Space);
}

struct CasoDespesa {
    bool mensal;
    const char* mes;
    const char* data1;
    const char* data2;
    const char* secretaria;
    const char* veiculo;
    const char* mensagem;
    QWidget* (*foco)(frmRel00349&);
};

QWidget* FocoMes(frmRel00349& t) { return t.txtMes; }
QWidget* FocoData1(frmRel00349& t) { return t.DATA1; }
QWidget* FocoData2(frmRel00349& t) { return t.DATA2; }
QWidget* FocoSecretaria(frmRel00349& t) { return t.secretaria->caixa; }
QWidget* FocoOk(frmRel00349& t) { return t.botOk; }

TEST_F(TelasConsumo, ExpenseWindowRefusesEachMissingCriterionWithItsMessage) {
    const CasoDespesa casos[] = {
        {true, "", "", "", "01", "", "É necessário informar o Mês/Ano!", FocoMes},
        {false, "", "3102026", "", "01", "", "É necessário informar o Período Inicial correto!", FocoData1},
        {false, "", "10032026", "09032026", "01", "", "É necessário informar o Período Final correto!", FocoData2},
        {false, "", "10032026", "", "01", "", "É necessário informar o Período Final correto!", FocoData2},
        {true, "032026", "", "", "", "", "É necessário informar a Secretaria!", FocoSecretaria},
        // A month outside 01-12 is refused before the secretariat is asked for.
        {true, "132026", "", "", "", "", "Informe o Mês correto!", FocoMes},
        {true, "002026", "", "", "01", "", "Informe o Mês correto!", FocoMes},
        // Equal dates pass; a vehicle chosen without a secretariat passes: the preview shows.
        {false, "", "10032026", "10032026", "01", "", "", FocoOk},
        {true, "032026", "", "", "", "CCC", "", FocoOk},
    };
    auto tela = Abre<frmRel00349>(QStringLiteral("Menu_Rel00349"));
    ASSERT_TRUE(tela);
    for (const CasoDespesa& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Escolhe(c.mensal ? tela->Option1 : tela->Option2);
        if (c.mensal)
            Digita(tela->txtMes, c.mes);
        else {
            Digita(tela->DATA1, c.data1);
            Digita(tela->DATA2, c.data2);
        }
        Digita(tela->secretaria->caixa, c.secretaria);
        tela->XCBO->setFocus();
        tela->XCBO->clearEditText();
        if (*c.veiculo)
            QTest::keyClicks(tela->XCBO, QString::fromUtf8(c.veiculo));
        EXPECT_EQ(Ok(*tela), QString::fromUtf8(c.mensagem));
        if (*c.mensagem) {
            EXPECT_EQ(QApplication::focusWidget(), c.foco(*tela));
        }
    }
    // The vehicle typed completes to the list's first vehicle that begins so.
    EXPECT_EQ(tela->XCBO->currentText(), QStringLiteral("CCC3333 - ÔNIBUS ESCOLAR - 003"));
}

TEST_F(TelasConsumo, ExpenseWindowSecretariatAndVehicleExcludeEachOther) {
    auto tela = Abre<frmRel00349>(QStringLiteral("Menu_Rel00349"));
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->XCBO->isEnabled());
    Digita(tela->secretaria->caixa, "01");
    EXPECT_FALSE(tela->XCBO->isEnabled());
    EXPECT_EQ(tela->secretaria->descricao->text(), QStringLiteral("SAÚDE"));
    Digita(tela->secretaria->caixa, "");
    EXPECT_TRUE(tela->XCBO->isEnabled());
    // Período shows the two dates and hides the month.
    Escolhe(tela->Option2);
    EXPECT_TRUE(tela->DATA1->isVisible());
    EXPECT_FALSE(tela->txtMes->isVisible());
}

struct CasoPeriodo {
    const char* inicio;
    const char* fim;
    const char* mensagem; // the two windows differ only in the first one's words
    int foco;             // 5 or 6
};

template <class Janela>
void ChecaPeriodo(TelasConsumo* teste, Janela& tela, const char* semInicio,
                  const std::function<QString(output::TelaRelatorioBase&)>& ok) {
    const CasoPeriodo casos[] = {
        {"", "", semInicio, 5},
        {"15022024", "14022024", "É necessário informar o Período Final correto!", 6},
    };
    (void)teste;
    for (const CasoPeriodo& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Digita(tela.txtInicio, c.inicio);
        Digita(tela.txtFim, c.fim);
        EXPECT_EQ(ok(tela), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), c.foco == 5 ? tela.txtInicio : tela.txtFim);
    }
    // Entering the final date offers the last day of the initial date's month (leap February).
    Digita(tela.txtInicio, "15022024");
    tela.txtFim->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tela.txtFim->text(), QStringLiteral("29/02/2024"));
    Digita(tela.txtInicio, "15032026");
    tela.txtFim->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tela.txtFim->text(), QStringLiteral("31/03/2026"));
    EXPECT_EQ(ok(tela), QString()); // a whole month: the preview shows
}

TEST_F(TelasConsumo, VehicleAndSecretariatWindowsCheckThePeriod) {
    const auto ok = [this](output::TelaRelatorioBase& t) { return Ok(t); };
    auto veiculo = Abre<frmRel00351>(QStringLiteral("Menu_Rel00351"));
    ASSERT_TRUE(veiculo);
    ChecaPeriodo(this, *veiculo, "É necessário informar um Período Inicial!", ok);
    EXPECT_GT(veiculo->Moldura().preview.vgContaPg, 0);
    auto secretaria = Abre<frmRel00355>(QStringLiteral("Menu_Rel00355"));
    ASSERT_TRUE(secretaria);
    ChecaPeriodo(this, *secretaria, "É necessário informar o Período Inicial!", ok);
    EXPECT_GT(secretaria->Moldura().preview.vgContaPg, 0);
}

// The final date typed replaces the one offered on entering its box.
TEST_F(TelasConsumo, VehicleWindowFinalDateTypedReplacesTheOffer) {
    auto veiculo = Abre<frmRel00351>(QStringLiteral("Menu_Rel00351"));
    ASSERT_TRUE(veiculo);
    teclas::DigitaPeriodoPorTeclas(*veiculo, veiculo->txtInicio, veiculo->txtFim,
                                  QStringLiteral("É necessário informar o Período Final correto!"));
}

// The main window's menu items "Relatório de Despesa", "Consumo Geral por Veículo" and "Consumo Geral
// por Secretaria" are enabled by the statements' descriptors and open their windows.
// A report opened from the main window shows its preview over the main window's work area (below its
// menus and tool bar, which stay within reach), less a margin of 8 pixels, at 100 %: a landscape
// page's columns show without a scroll on a usual screen.
TEST_F(TelasConsumo, PreviewOpensOverTheMainWindowsWorkArea) {
    reports::teste::PrincipalConsumo janela(pasta.path());
    shell::mdiZOV& principal = janela.janela();
    principal.resize(1200, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal, zov::teste::kGuardaMs));
    principal.Item(QStringLiteral("Menu_Rel00349"))->trigger();
    QMdiSubWindow* sub = principal.AreaTelas()->currentSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* tela = qobject_cast<frmRel00349*>(sub->widget());
    ASSERT_NE(tela, nullptr);
    tela->mensagem = [this](bool, const QString& texto) { mensagens << texto; };
    Escolhe(tela->Option2);
    Digita(tela->DATA1, "10032026");
    Digita(tela->DATA2, "10032026");
    Digita(tela->secretaria->caixa, "01");
    EXPECT_EQ(Ok(*tela), QString());
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return tela->vgFP->isVisible(); }));
    // Under a window manager the frame is known a moment after the preview shows, and the preview
    // is put right then.
    const QWidget* area = principal.AreaTelas();
    const QRect esperado(area->mapToGlobal(QPoint(0, 0)), area->size() - QSize(8, 8));
    (void)QTest::qWaitFor([&] { return tela->vgFP->frameGeometry() == esperado; }, 10000);
    EXPECT_EQ(tela->vgFP->frameGeometry().topLeft(), esperado.topLeft());
    EXPECT_EQ(tela->vgFP->frameGeometry().size(), esperado.size());
    EXPECT_EQ(tela->vgFP->cboEscala->currentText(), QStringLiteral("100%"));
    tela->vgFP->close();
}

TEST_F(TelasConsumo, MenuItemsOpenTheirWindows) {
    reports::teste::PrincipalConsumo janela(pasta.path());
    shell::mdiZOV& principal = janela.janela();
    for (const char* par : {"Menu_Rel00349|frmRel00349", "Menu_Rel00351|frmRel00351", "Menu_Rel00355|frmRel00355"}) {
        const QStringList nomes = QString::fromLatin1(par).split(u'|');
        SCOPED_TRACE(par);
        QAction* item = principal.Item(nomes[0]);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        QMdiSubWindow* sub = principal.AreaTelas()->currentSubWindow();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->widget()->objectName(), nomes[1]);
    }
}

} // namespace
