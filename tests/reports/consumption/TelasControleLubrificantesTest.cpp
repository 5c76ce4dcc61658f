// The control sheet and lubricants windows as a user drives them: opened from their menu items,
// criteria typed with keys, OK pressed; each refused input with its message and focus.
#include "FixtureConsumo.h"

#include "apoio/Espera.h"
#include "reports/CampoDaJanela.h"
#include "reports/OkPorTeclado.h"
#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "reports/comum/CamposCriterio.h"
#include "reports/consumption/CorpoControleVeiculo.h"
#include "reports/janelas/JanelasRelatorios.h"
#include "reports/consumption/frmRel00350.h"
#include "reports/consumption/frmRel00396.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

using namespace zov;
using namespace zov::reports;

namespace {

// Fixture for both windows: it holds the list their messages are captured in, and Ok presses a
// window's OK by keyboard and gives back the text to compare, empty when the run was accepted.
class TelasControleLubrificantes : public reports::teste::FixtureConsumo {
protected:
    void SetUp() override {
        FixtureConsumo::SetUp();
        // The fleet goes in before the databases are opened, so the windows find its vehicles when
        // a code is typed.
        Frota();
        ASSERT_TRUE(core::AbreBancos(true));
        // A global path, pointed into this test's own folder; TearDown clears it so that the next
        // test does not inherit it.
        core::gArqIni = pasta.filePath(QStringLiteral("UNIDADE.ini"));
    }
    void TearDown() override {
        core::gArqIni.clear();
        FixtureConsumo::TearDown();
    }
    QString Ok(output::TelaRelatorioBase& tela) { return teclas::OkPorTeclado(tela, mensagens); }
    QStringList mensagens;
};

// Replaces a box's content by keystrokes, as a user would. The old text is deleted first because
// the cases reuse the same boxes; an empty texto sends no keys and leaves the box blank.
void Digita(QLineEdit* caixa, const char* texto) {
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    // Typing starts at the first position, wherever the deletion left the cursor.
    caixa->setCursorPosition(0);
    QTest::keyClicks(caixa, QString::fromUtf8(texto));
}

// One round of typing and its expected outcome. Dates are typed as eight digits, day first and
// without separators: "31022026" is 31 February, a date that does not exist.
struct Caso {
    const char* veiculo;
    const char* inicio;
    const char* fim;
    const char* mensagem; // empty: the preview shows
    // Index into the caixas array of Percorre; not read when mensagem is empty.
    int foco;             // 0 vehicle, 1 initial date, 2 final date
};

// The boxes of a vehicle over a period, by their names: the vehicle (its description in labFdo and
// the same index), the initial and the final date.
struct Caixas {
    const char* veiculo;
    const char* descricao;
    const char* inicio;
    const char* fim;
};

// The main window's menu item opens the window; criteria typed with keys into the boxes named;
// each case's message.
template <class Janela>
void Percorre(TelasControleLubrificantes* teste, QStringList& mensagens, const char* menu, const char* nome,
              const Caixas& nomes, const char* semVeiculo,
              const std::function<QString(output::TelaRelatorioBase&)>& ok, const std::function<void(Janela&)>& depois) {
    (void)teste;
    shell::ServicosPrincipal servicos;
    servicos.figura = [](int) { return QPixmap(); };
    servicos.janelas = JanelasRelatoriosConsumo();
    shell::mdiZOV principal(servicos);
    principal.show();
    QAction* item = principal.Item(QString::fromLatin1(menu));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QMdiSubWindow* sub = principal.AreaTelas()->currentSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* tela = dynamic_cast<Janela*>(sub->widget());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->objectName(), QString::fromLatin1(nome));
    // The window's messages land in the fixture's list, the same one Ok hands to OkPorTeclado.
    tela->mensagem = [&mensagens](bool, const QString& texto) { mensagens << texto; };
    // Without an active window Qt reports no focus widget, and the focus checks below would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal, zov::teste::kGuardaMs));
    // The accepted case must stay last: the refused ones expect a preview still at zero pages, and
    // the checks after the loop read what the accepted run left. In the case before it the period
    // ends one day before it starts, and the final date is the one blamed.
    const Caso casos[] = {
        {"", "01032026", "31032026", semVeiculo, 0},
        {"001", "", "31032026", "Informe o Período Inicial correto!", 1},
        {"001", "31022026", "31032026", "Informe o Período Inicial correto!", 1},
        {"001", "01032026", "", "Informe o Período Final correto!", 2},
        {"001", "10032026", "09032026", "Informe o Período Final correto!", 2},
        {"001", "10032026", "10032026", "", 0}, // equal dates pass
    };
    // Same order as Caso::foco.
    QLineEdit* caixas[] = {teclas::CampoDaJanela<QLineEdit>(*tela, nomes.veiculo),
                           teclas::CampoDaJanela<QLineEdit>(*tela, nomes.inicio),
                           teclas::CampoDaJanela<QLineEdit>(*tela, nomes.fim)};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Digita(caixas[0], c.veiculo);
        Digita(caixas[1], c.inicio);
        Digita(caixas[2], c.fim);
        EXPECT_EQ(ok(*tela), QString::fromUtf8(c.mensagem));
        if (*c.mensagem) {
            // Typing ended in the final date box, so focus on the vehicle or the initial date
            // shows that the window sent the user back there.
            EXPECT_EQ(QApplication::focusWidget(), caixas[c.foco]);
            EXPECT_EQ(tela->Moldura().preview.vgContaPg, 0) << "nothing ran";
        }
    }
    EXPECT_EQ(teclas::CampoDaJanela<QLabel>(*tela, nomes.descricao)->text(), QStringLiteral("AAA1111 - GOL 1.0"));
    EXPECT_GT(tela->Moldura().preview.vgContaPg, 0);
    // Runs while the window is open with the last case's criteria still in its boxes; the loop
    // below then deletes it.
    depois(*tela);
    for (QMdiSubWindow* s : principal.AreaTelas()->subWindowList())
        delete s;
}

TEST_F(TelasControleLubrificantes, ControlSheetWindowFromItsMenuChecksItsCriteria) {
    const auto ok = [this](output::TelaRelatorioBase& t) { return Ok(t); };
    // The vehicle stands between the dates, the options below them.
    Percorre<frmRel00350>(this, mensagens, "Menu_364(12)", "frmRel00350", {"txtCp(5)", "labFdo5", "txtCp(4)", "txtCp(6)"},
                          "É necessário informar o Veículo!", ok, [this, &ok](frmRel00350& tela) {
                              // The criteria stay as the last accepted case left them, vehicle 001
                              // on 10/03/2026 alone, so this second run differs only by the option
                              // ticked.
                              auto* semConsumo = teclas::CampoDaJanela<QCheckBox>(tela, "Check2");
                              semConsumo->setFocus();
                              // The space key toggles the focused check box, as it does for a
                              // user.
                              QTest::keyClick(semConsumo, Qt::Key_Space);
                              EXPECT_TRUE(semConsumo->isChecked());
                              EXPECT_EQ(ok(tela), QString());
                              EXPECT_TRUE(tela.Controle().vgSemConsumo);
                              EXPECT_EQ(tela.Controle().vgVeiculo, QStringLiteral("001"));
                              EXPECT_EQ(tela.Controle().TotalLitros(), Decimal(12)); // 03.10.001: its first fuel item
                              (void)this;
                          });
}

// Here the vehicle box comes before both dates and its refusal has other words; the period
// messages are the shared ones. Nothing is checked beyond the common cases, hence the empty last
// step.
TEST_F(TelasControleLubrificantes, LubricantsWindowFromItsMenuChecksItsCriteria) {
    const auto ok = [this](output::TelaRelatorioBase& t) { return Ok(t); };
    Percorre<frmRel00396>(this, mensagens, "Menu_364(11)", "frmRel00396", {"txtCp(4)", "labFdo4", "txtCp(5)", "txtCp(6)"},
                          "É necessário selecionar o veículo!", ok, [](frmRel00396&) {});
}

} // namespace
