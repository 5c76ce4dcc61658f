// The program's message boxes and question dialogs: dialogs of the window they speak for, as wide
// as their captions need.
#include "TelaDeTeste.h"

#include "shell/tela/CicloTela.h"
#include "shell/tela/DonoDaMensagem.h"
#include "shell/tela/TituloInteiro.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace zov::shell;
using namespace zov::shell::teste;

namespace {

// What the modal dialog that a call opens showed: its class, caption, width, parent and type.
struct Visto {
    bool aberto = false;
    QString classe;
    QString titulo;
    int largura = 0;
    QWidget* pai = nullptr;
    Qt::WindowType tipo = Qt::Widget;
};

// Runs chamada, which opens a modal dialog; the dialog is looked at once laid out, then rejected.
Visto OlhaDialogo(const std::function<void()>& chamada) {
    Visto v;
    std::function<void()> olha = [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) {
            QTimer::singleShot(10, olha);
            return;
        }
        v = {true, QString::fromLatin1(d->metaObject()->className()), d->windowTitle(), d->frameGeometry().width(),
             d->parentWidget(), d->windowType()};
        d->reject();
    };
    QTimer::singleShot(0, olha);
    chamada();
    return v;
}

class Caixas : public ::testing::Test {
protected:
    void SetUp() override {
        principal.resize(900, 600);
        principal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    }
    ComAplicacao app; // before the windows
    QMainWindow principal;
};

// Captions longer than what a box says: the pending-changes question and the search dialogs open
// at least as wide as their captions need, as dialogs of the window they speak for.
TEST_F(Caixas, DialogosMostramOTituloInteiro) {
    QWidget janela(&principal);
    const QString pendentes = QStringLiteral("Alterações pendentes - Lançamento de Abastecimento");
    const Visto pergunta = OlhaDialogo([&] { PerguntaComCaixa(&janela, pendentes, QStringLiteral("Gravar?")); });
    ASSERT_TRUE(pergunta.aberto);
    EXPECT_EQ(pergunta.titulo, pendentes);
    EXPECT_GE(pergunta.largura, LarguraDoTitulo(pendentes));
    EXPECT_EQ(pergunta.pai, &janela);
    EXPECT_EQ(pergunta.tipo, Qt::Dialog);

    for (const char* titulo : {"Pesquisa Número do Abastecimento", "Pesquisa Número do Controle/Bloco"}) {
        SCOPED_TRACE(titulo);
        const QString t = QString::fromUtf8(titulo);
        bool ok = true;
        const Visto pesquisa = OlhaDialogo([&] { PerguntaTexto(&janela, t, QStringLiteral("Digite o número"), &ok); });
        ASSERT_TRUE(pesquisa.aberto);
        EXPECT_EQ(pesquisa.titulo, t);
        EXPECT_GE(pesquisa.largura, LarguraDoTitulo(t));
        EXPECT_EQ(pesquisa.pai, &janela);
        EXPECT_FALSE(ok);
    }
}

// A box asked for while no window is active still belongs to a window: the modal dialog in front,
// else the active window, else the main window.
TEST_F(Caixas, MensagemSemJanelaAtivaPertenceAPrincipal) {
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(DonoDaMensagem(), &principal);
    QApplication::setActiveWindow(&principal);
    EXPECT_EQ(DonoDaMensagem(), &principal);
    QDialog dialogo(&principal);
    dialogo.setModal(true);
    dialogo.show();
    EXPECT_EQ(DonoDaMensagem(), &dialogo);
    dialogo.hide();
}

// A box asked for while a window of the work area is the active one (a refused value, a question
// about its record) belongs to that window: a dialog whose parent is the window it speaks for.
TEST_F(Caixas, MensagemDaJanelaDaAreaPertenceAEla) {
    auto* area = new QMdiArea;
    principal.setCentralWidget(area);
    auto* janela = new QWidget;
    janela->setWindowTitle(QStringLiteral("Combustíveis"));
    QMdiSubWindow* moldura = area->addSubWindow(janela);
    moldura->show();
    area->setActiveSubWindow(moldura);
    QApplication::setActiveWindow(&principal);
    ASSERT_EQ(area->activeSubWindow(), moldura);
    EXPECT_EQ(DonoDaMensagem(), janela);
    const Visto caixa = OlhaDialogo([] {
        QMessageBox::warning(DonoDaMensagem(), QStringLiteral("ZOV"), QStringLiteral("Valor inválido."));
    });
    ASSERT_TRUE(caixa.aberto);
    EXPECT_EQ(caixa.pai, janela);
    EXPECT_EQ(caixa.tipo, Qt::Dialog);
}

} // namespace
