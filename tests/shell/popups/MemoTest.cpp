/*
 * Drives the memo window with simulated keys, checking what closing does with unsaved text and how
 * the button bar's visibility passes from one window to the next. Each test has its own temporary
 * folder, and the windows it creates share one settings file there, so the second window of a test
 * starts from what the first one wrote. The question box is replaced by a lambda that counts its
 * calls and gives the answer under test.
 */
#include "apoio/Espera.h"
#include "shell/campos/AmbienteCampos.h"
#include "shell/popups/frmMM.h"

#include "core/base/Ini.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace zov::shell {
namespace {

class JanelaMemo : public testing::Test {
protected:
    void SetUp() override { teste::Aplicacao(); }
    QString Ini() const { return pasta.filePath(QStringLiteral("UNIDADE.INI")); }
    QTemporaryDir pasta;
};

struct Fechamento {
    QMessageBox::StandardButton resposta;
    bool fecha;
    bool grava;
};

TEST_F(JanelaMemo, ClosingWithChangesAsksAndFollowsTheAnswer) {
    for (const Fechamento& caso : {Fechamento{QMessageBox::Cancel, false, false}, Fechamento{QMessageBox::No, true, false},
                                   Fechamento{QMessageBox::Yes, true, true}}) {
        // A new window for each answer, so the counts of questions and of Gravado signals start at
        // zero.
        frmMM janela(Ini());
        int perguntas = 0;
        auto resposta = janela.Pergunta.EmTeste([&](const QString&) {
            ++perguntas;
            return caso.resposta;
        });
        QSignalSpy gravado(&janela, &frmMM::Gravado);
        janela.show();
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Campo..."));
        QTest::keyClicks(janela.Memo(), QStringLiteral("Troca de oleo"));
        EXPECT_EQ(janela.close(), caso.fecha) << caso.resposta;
        EXPECT_EQ(perguntas, 1);
        EXPECT_EQ(gravado.count(), caso.grava ? 1 : 0);
        if (caso.grava) {
            EXPECT_EQ(janela.TextoGravado(), QStringLiteral("Troca de oleo"));
        }
    }
    frmMM salvo(Ini());
    int perguntas = 0;
    auto cancela = salvo.Pergunta.EmTeste([&](const QString&) {
        ++perguntas;
        return QMessageBox::Cancel;
    });
    salvo.show();
    salvo.activateWindow();
    // Qt matches window shortcuts only in the active window, so Ctrl+S waits for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&salvo, zov::teste::kGuardaMs));
    QTest::keyClicks(salvo.Memo(), QStringLiteral("x"));
    QTest::keyClick(salvo.Memo(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(salvo.close()) << "saved text closes without a question";
    EXPECT_EQ(perguntas, 0);
}

TEST_F(JanelaMemo, TheButtonBarKeepsItsVisibilityInTheUnitsSettings) {
    {
        frmMM janela(Ini());
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela, zov::teste::kGuardaMs));
        EXPECT_TRUE(janela.Botoeira()->isVisible()) << "shown when the settings say nothing";
        QTest::keyClick(janela.Memo(), Qt::Key_B, Qt::ControlModifier);
        EXPECT_FALSE(janela.Botoeira()->isVisible());
    }
    // The block above has destroyed the first window. Hidden is kept as "0" and shown as "-1".
    EXPECT_EQ(core::LeIni(QStringLiteral("CONSULTAS"), QStringLiteral("TarvoMM-botoeira visivel"), Ini()),
              QStringLiteral("0"));
    frmMM outra(Ini());
    outra.show();
    EXPECT_FALSE(outra.Botoeira()->isVisible());
    outra.AcaoBotoeira()->trigger();
    EXPECT_TRUE(outra.Botoeira()->isVisible());
    // Read while the window is still open: the switch is written when triggered, not at closing.
    EXPECT_EQ(core::LeIni(QStringLiteral("CONSULTAS"), QStringLiteral("TarvoMM-botoeira visivel"), Ini()),
              QStringLiteral("-1"));
}

} // namespace
} // namespace zov::shell
