/*
 * Checks what the error box shows and which flags it keeps for each engine error number. A test
 * fills a DBox by number, by DbError or with a message of its own, and MostraEFecha opens it: a
 * timer queued beforehand fires inside the modal loop, reads the window into a Visto and closes it
 * with a key. The test then compares that snapshot, and the box's Fatal, Bloqueado, Tipo and
 * Mensagem, with what it expects. Resource texts are replaced by "T" plus their number, so an
 * expected "T65" means resource 65 was used.
 */
#include "AplicacaoTeste.h"

#include "core/dialogos/DBox.h"
#include "core/dialogos/frmMsgErros.h"
#include "engine/DbError.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace zov::core;
using namespace zov::core::teste;

namespace {

// What the window showed while it was open.
struct Visto {
    QString titulo;
    QString mensagem;
    QString detalhes;
    // The caption tells the state of the details: T11301 while they are open, T11300 while they
    // are folded.
    QString botaoDetalhes;
    bool detalhesVisiveis = false;
    // Stays false when the timer found no error window, which tells "never opened" from "opened
    // with empty texts".
    bool aberta = false;
};

// Must run while the window is up, because isVisible is false for a child of a hidden window. The
// widgets are found by object name, so labMsg, txtDetalhes and botDetalhes have to keep theirs.
Visto Le(frmMsgErros& janela) {
    Visto v;
    v.aberta = true;
    v.titulo = janela.windowTitle();
    v.mensagem = janela.findChild<QLabel*>("labMsg")->text();
    v.detalhes = janela.findChild<QPlainTextEdit*>("txtDetalhes")->toPlainText();
    v.botaoDetalhes = janela.findChild<QPushButton*>("botDetalhes")->text();
    v.detalhesVisiveis = janela.findChild<QPlainTextEdit*>("txtDetalhes")->isVisible();
    return v;
}

// Shows the box and, once its modal window is up, runs acao on it and then presses tecla; the
// timer fails the test rather than hang when the window does not close.
Visto MostraEFecha(DBox& caixa, const std::function<void(frmMsgErros&)>& acao = {},
                   Qt::Key tecla = Qt::Key_Return) {
    Visto visto;
    // Queued before Show because Show blocks until the window closes. The locals captured by
    // reference are still alive when the timer fires, as Show has not returned yet.
    QTimer::singleShot(0, [&] {
        auto* janela = qobject_cast<frmMsgErros*>(QApplication::activeModalWidget());
        if (janela == nullptr) return;
        // Read before acao runs, so the snapshot holds the window as it opened, whatever acao
        // folds or clicks afterwards.
        visto = Le(*janela);
        if (acao) acao(*janela);
        // The key goes to the widget with the focus, as a typed key would, and to the window
        // itself when none has it.
        QTest::keyClick(janela->focusWidget() ? janela->focusWidget() : janela, tecla);
        if (janela->isVisible()) {
            ADD_FAILURE() << "a janela não fechou com a tecla";
            janela->reject();
        }
    });
    caixa.Show(0);
    EXPECT_TRUE(visto.aberta);
    return visto;
}

// The application is built once per suite, before any widget. The false texts are a member, so
// each test installs them and its end puts the previous reader back.
class DBoxTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Aplicacao(); }
    TextosFalsos textos;
};

struct CasoErro {
    int numero;
    const char* mensagem;
    bool fatal;
    bool bloqueado;
};

class DBoxMapa : public DBoxTeste, public ::testing::WithParamInterface<CasoErro> {};

TEST_P(DBoxMapa, MostraOTextoDoErroEDizSeEFatalOuBloqueio) {
    const CasoErro caso = GetParam();
    DBox caixa;
    caixa.NumErro(caso.numero);
    // The lock flag is known as soon as the number is given, and is checked again below because
    // Show must not change it. Fatal is checked only after Show.
    EXPECT_EQ(caixa.Bloqueado, caso.bloqueado);
    const Visto visto = MostraEFecha(caixa);
    EXPECT_EQ(visto.mensagem, QString::fromUtf8(caso.mensagem));
    EXPECT_EQ(caixa.Fatal, caso.fatal);
    EXPECT_EQ(caixa.Bloqueado, caso.bloqueado);
}

// Eight numbers, 3046 to 3260 in the table, share the two-line lock text and are the ones that set
// Bloqueado. Only 3167, 3197 and 3601 are fatal; 3600 and 3601 share T121 and differ in that flag
// alone. Numbers without a text of their own, 0 among them, fall back to T120.
INSTANTIATE_TEST_SUITE_P(
    Erros, DBoxMapa,
    ::testing::Values(CasoErro{3001, "T71", false, false}, CasoErro{3022, "T65", false, false},
                      CasoErro{3201, "T65", false, false}, CasoErro{3026, "T40", false, false},
                      CasoErro{3040, "T42", false, false}, CasoErro{3043, "T43", false, false},
                      CasoErro{3046, "T54\nT56", false, true}, CasoErro{3158, "T54\nT56", false, true},
                      CasoErro{3186, "T54\nT56", false, true}, CasoErro{3187, "T54\nT56", false, true},
                      CasoErro{3188, "T54\nT56", false, true}, CasoErro{3189, "T54\nT56", false, true},
                      CasoErro{3218, "T54\nT56", false, true}, CasoErro{3260, "T54\nT56", false, true},
                      CasoErro{3052, "T66", false, false}, CasoErro{3056, "T41", false, false},
                      CasoErro{3058, "T70", false, false}, CasoErro{3167, "T57", true, false},
                      CasoErro{3197, "T58\nT59", true, false}, CasoErro{3200, "T55", false, false},
                      CasoErro{3600, "T121", false, false}, CasoErro{3601, "T121", true, false},
                      CasoErro{0, "T120", false, false}, CasoErro{3021, "T120", false, false},
                      CasoErro{3045, "T120", false, false}, CasoErro{3261, "T120", false, false}));

TEST_F(DBoxTeste, MensagemDoChamadorApareceUmaVezSo) {
    DBox caixa;
    caixa.NumErro(0);
    caixa.Mensagem = QStringLiteral("Erro de sintaxe na linha 12 de VEICULO.DEF");
    // The caller's words come first and the text of the number follows on a new line.
    EXPECT_EQ(MostraEFecha(caixa).mensagem,
              QStringLiteral("Erro de sintaxe na linha 12 de VEICULO.DEF\nT120"));
    // Show empties the message; otherwise the duplicate error below would be shown with the syntax
    // error's words before T65.
    EXPECT_TRUE(caixa.Mensagem.isEmpty());

    caixa.NumErro(3022);
    EXPECT_EQ(MostraEFecha(caixa, {}, Qt::Key_Escape).mensagem, QStringLiteral("T65"));
}

// A wait or a run the clerk gave up is told in the caller's words, as information: it is no
// unexpected error of the program's.
TEST_F(DBoxTeste, CanceladoPeloUsuarioNaoEErroInesperado) {
    DBox caixa;
    caixa.NumErro(3059);
    caixa.Mensagem = QStringLiteral("A gravação foi cancelada: nada foi gravado.");
    EXPECT_EQ(MostraEFecha(caixa).mensagem, QStringLiteral("A gravação foi cancelada: nada foi gravado."));
    EXPECT_EQ(caixa.Tipo, DBox::kIconeInformacao);
    // Without words from the caller the box uses a fixed sentence instead of a numbered resource,
    // so no "T" text is expected here.
    caixa.NumErro(3059);
    EXPECT_EQ(MostraEFecha(caixa).mensagem, QStringLiteral("A operação foi cancelada pelo usuário."));
    EXPECT_EQ(caixa.Tipo, DBox::kIconeInformacao);
    // A wait given up carries its words in the error itself: the box shows them.
    const QString desistencia = QStringLiteral("A leitura foi cancelada enquanto aguardava outra estação liberar o "
                                               "arquivo \"VEICULO.MDB\".");
    caixa.Erro(zov::engine::DbError(3059, desistencia));
    EXPECT_EQ(MostraEFecha(caixa).mensagem, desistencia);
}

// One box serves several errors in turn: 3197 clears the lock flag left by 3188, and showing 3260
// clears the Fatal left by 3197.
TEST_F(DBoxTeste, BloqueioEFatalValemSoParaOUltimoErro) {
    DBox caixa;
    caixa.NumErro(3188);
    EXPECT_TRUE(caixa.Bloqueado);
    caixa.NumErro(3197);
    EXPECT_FALSE(caixa.Bloqueado);
    MostraEFecha(caixa);
    EXPECT_TRUE(caixa.Fatal);
    caixa.NumErro(3260);
    MostraEFecha(caixa);
    EXPECT_FALSE(caixa.Fatal);
    EXPECT_TRUE(caixa.Bloqueado);
}

TEST_F(DBoxTeste, DetalhesDoErroDoBancoAbertosEDobraveis) {
    DBox caixa;
    EXPECT_EQ(caixa.Titulo, QStringLiteral("T1040"));
    caixa.Erro(zov::engine::DbError(3022, QStringLiteral("Valor duplicado no índice \"Placa\""),
                                    QStringLiteral("Zov.Banco")));
    EXPECT_EQ(caixa.NumErro(), 3022);

    int alturaAberta = 0;
    int alturaFechada = 0;
    bool focoNoIcone = false;
    QString botaoFechado;
    // The action folds the details, notes the height, caption and focus, then unfolds them. The
    // second click has to bring back exactly the first height.
    const Visto visto = MostraEFecha(
        caixa,
        [&](frmMsgErros& janela) {
            alturaAberta = janela.height();
            QTest::mouseClick(janela.findChild<QPushButton*>("botDetalhes"), Qt::LeftButton);
            alturaFechada = janela.height();
            botaoFechado = janela.findChild<QPushButton*>("botDetalhes")->text();
            focoNoIcone = janela.focusWidget() == janela.findChild<QLabel*>("picIcon");
            EXPECT_FALSE(janela.findChild<QPlainTextEdit*>("txtDetalhes")->isVisible());
            QTest::mouseClick(janela.findChild<QPushButton*>("botDetalhes"), Qt::LeftButton);
            EXPECT_EQ(janela.height(), alturaAberta);
            EXPECT_TRUE(janela.DetalhesVisiveis());
        },
        Qt::Key_Return);

    EXPECT_EQ(visto.titulo, QStringLiteral("T1040"));
    // The snapshot precedes the clicks, so this proves that the details are already unfolded when
    // the window opens.
    EXPECT_TRUE(visto.detalhesVisiveis);
    EXPECT_EQ(visto.botaoDetalhes, QStringLiteral("T11301"));
    // The source "Zov.Banco" appears in capitals, and the description is wrapped in quotes without
    // escaping the ones it already contains.
    EXPECT_EQ(visto.detalhes,
              QStringLiteral("T62 ZOV.BANCO T63 3022\n\nT64\n\"Valor duplicado no índice \"Placa\"\""));
    EXPECT_LT(alturaFechada, alturaAberta);
    EXPECT_EQ(botaoFechado, QStringLiteral("T11300"));
    EXPECT_TRUE(focoNoIcone);
}

// A positive number is preceded by a blank, as in "T63 3022", while the minus sign takes that
// place in "T63-7". An empty description still leaves its pair of quotes.
TEST_F(DBoxTeste, NumeroNegativoNosDetalhesSemBrancoAFrente) {
    EXPECT_EQ(frmMsgErros::TextoDetalhes(QStringLiteral("zov"), -7, QString()),
              QStringLiteral("T62 ZOV T63-7\n\nT64\n\"\""));
}

TEST_F(DBoxTeste, ShowPoeOIconeEOPonteiroNormalEDevolveOAnterior) {
    DBox caixa;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Qt::CursorShape durante = Qt::WaitCursor;
    // This test has its own timer because it must read the cursor while the window is open and
    // pass Show an icon other than 0.
    QTimer::singleShot(0, [&] {
        durante = QGuiApplication::overrideCursor()->shape();
        if (QWidget* janela = QApplication::activeModalWidget()) janela->close();
    });
    caixa.Show(DBox::kIconeExclamacao);
    EXPECT_EQ(caixa.Tipo, DBox::kIconeExclamacao);
    EXPECT_EQ(durante, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Removes the wait cursor this test pushed; override cursors are a stack shared by the whole
    // application.
    QGuiApplication::restoreOverrideCursor();

    // MostraEFecha passes 0, which selects the error icon rather than keeping the exclamation of
    // the previous Show.
    MostraEFecha(caixa);
    EXPECT_EQ(caixa.Tipo, DBox::kIconeErro);
}

} // namespace
