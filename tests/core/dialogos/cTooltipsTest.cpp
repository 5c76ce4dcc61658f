/*
 * Checks the tooltips as a user meets them: tests register texts for the controls of a small
 * window, and DicaDe sends a control the event that a resting mouse would cause, then reads what
 * QToolTip shows. Registration counts only after Create. The visible tip and the help switch
 * gAjudaAtiva are shared by the whole process, so the fixture resets both before and after each
 * test.
 */
#include "AplicacaoTeste.h"

#include "apoio/Espera.h"
#include "core/dialogos/cTooltips.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zov::core;
using namespace zov::core::teste;

namespace {

// A window with two controls, as a window of the program would have.
class DicasTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Aplicacao(); }

    void SetUp() override {
        // -1 is help on and 0 is help off, as DefineAjudaAtiva uses them below.
        gAjudaAtiva = -1;
        auto* layout = new QVBoxLayout(&janela);
        campo = new QLineEdit(&janela);
        botao = new QPushButton(QStringLiteral("&Ok"), &janela);
        layout->addWidget(campo);
        layout->addWidget(botao);
        // The window has to be shown so that the layout gives the controls their sizes and the
        // event can be placed at their centres.
        janela.show();
        EscondeDica();
    }

    void TearDown() override {
        EscondeDica();
        gAjudaAtiva = -1;
    }

    // QToolTip may take a moment to hide after hideText, hence the wait: a tip still fading could
    // be read as the next control's.
    static void EscondeDica() {
        QToolTip::hideText();
        (void)zov::teste::EsperaQue([] { return !QToolTip::isVisible(); });
    }

    // What the user sees after resting the mouse on controle: the tip text, or empty when none shows.
    static QString DicaDe(QWidget* controle) {
        EscondeDica();
        const QPoint local = controle->rect().center();
        QHelpEvent evento(QEvent::ToolTip, local, controle->mapToGlobal(local));
        QApplication::sendEvent(controle, &evento);
        // sendEvent returns only after the control has handled the event, so the answer can be
        // read at once.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QWidget janela;
    QLineEdit* campo = nullptr;
    QPushButton* botao = nullptr;
};

TEST_F(DicasTeste, InerteAntesDeCreate) {
    cTooltips dicas;
    EXPECT_FALSE(dicas.Enabled());
    dicas.AddTool(campo, 0, QStringLiteral("Placa do veículo"));
    dicas.DeleteTool(botao);
    EXPECT_EQ(DicaDe(campo), QString());
}

TEST_F(DicasTeste, BarraQuebraALinhaETextoVazioNaoMostraDica) {
    cTooltips dicas;
    dicas.Create();
    EXPECT_TRUE(dicas.Enabled());
    // The bar in the text becomes a line break in the tip.
    dicas.AddTool(campo, 0, QStringLiteral("Placa do veículo|F12 abre o cadastro"));
    dicas.AddTool(botao, 0, QString());
    EXPECT_EQ(DicaDe(campo), QStringLiteral("Placa do veículo\nF12 abre o cadastro"));
    EXPECT_EQ(DicaDe(botao), QString());
}

TEST_F(DicasTeste, LinhaLongaQuebraNaLarguraMaxima) {
    const QString longa =
        QStringLiteral("Informe aqui o número do documento fiscal que acompanha o abastecimento "
                       "do veículo no posto conveniado");
    const QStringList linhas = cTooltips::TextoDaDica(longa).split(QLatin1Char('\n'));
    EXPECT_GT(linhas.size(), 1);
    const QFontMetrics medida(QToolTip::font());
    for (const QString& linha : linhas)
        EXPECT_LE(medida.horizontalAdvance(linha), cTooltips::kLarguraMaxima) << linha.toStdString();
    // Joining the lines with blanks gives back the original, so each break replaced one blank and
    // no word was lost or cut.
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), longa);
}

// The switch acts on objects that already exist: it hides the open tip without any new event and
// disables its owner. An object created while help is off starts disabled but still records its
// tools, so turning help on brings up both "Placa" and "Grava".
TEST_F(DicasTeste, DesligarAAjudaApagaAsDicasAbertasEAsNovasNascemDesligadas) {
    cTooltips aberta;
    aberta.Create();
    aberta.AddTool(campo, 0, QStringLiteral("Placa"));
    ASSERT_EQ(DicaDe(campo), QStringLiteral("Placa"));

    DefineAjudaAtiva(0);
    EXPECT_FALSE(aberta.Enabled());
    EXPECT_TRUE(zov::teste::EsperaQue([] { return !QToolTip::isVisible(); }));
    EXPECT_EQ(DicaDe(campo), QString());

    cTooltips nova;
    nova.Create();
    nova.AddTool(botao, 0, QStringLiteral("Grava"));
    EXPECT_FALSE(nova.Enabled());
    EXPECT_EQ(DicaDe(botao), QString());

    DefineAjudaAtiva(-1);
    EXPECT_EQ(DicaDe(campo), QStringLiteral("Placa"));
    EXPECT_EQ(DicaDe(botao), QStringLiteral("Grava"));
}

// Create may be called again on the same object; it starts with no tools, so each control has to
// be added anew.
TEST_F(DicasTeste, SegundoCreateDescartaAJanelaAnteriorESuasFerramentas) {
    cTooltips dicas;
    dicas.Create();
    dicas.AddTool(campo, 0, QStringLiteral("Placa"));
    dicas.Create();
    EXPECT_EQ(DicaDe(campo), QString());
    dicas.AddTool(botao, 0, QStringLiteral("Grava"));
    EXPECT_EQ(DicaDe(botao), QStringLiteral("Grava"));
}

TEST_F(DicasTeste, DeleteToolRemoveSoOControleDado) {
    cTooltips dicas;
    dicas.Create();
    dicas.AddTool(campo, 0, QStringLiteral("Placa"));
    dicas.DeleteTool(botao); // never added
    EXPECT_EQ(DicaDe(campo), QStringLiteral("Placa"));
    dicas.DeleteTool(campo);
    EXPECT_EQ(DicaDe(campo), QString());
}

TEST_F(DicasTeste, ControleDestruidoAntesDaJanelaDeDicas) {
    cTooltips dicas;
    dicas.Create();
    // Owned by the window, but deleting it first is allowed: Qt takes it off its parent's list, so
    // it is not deleted twice.
    auto* temporario = new QLineEdit(&janela);
    dicas.AddTool(temporario, 0, QStringLiteral("Some"));
    delete temporario;
    // Removes a control that was never added while the destroyed one is still the only tool
    // registered.
    dicas.DeleteTool(campo);
    dicas.Create(); // must not touch the deleted control (the sanitizer run checks the memory)
    dicas.AddTool(campo, 0, QStringLiteral("Depois"));
    EXPECT_EQ(DicaDe(campo), QStringLiteral("Depois"));
}

// Create sets the palette of QToolTip itself, which is common to all tips. The background is a
// fixed light yellow, while the text follows the application's own text colour.
TEST_F(DicasTeste, CoresDaDica) {
    cTooltips dicas;
    dicas.Create();
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 192));
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText),
              QApplication::palette().color(QPalette::Text));
}

} // namespace
