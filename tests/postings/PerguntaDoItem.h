#pragma once

// Cancelar's question over an item cell being typed ("Descartar as alterações feitas neste item?"),
// asked in the program's own box and answered as the clerk answers it: a new row typed cell by cell,
// its last cell begun by one key (its editor still open), Ctrl+A, then Alt+N (Não) or Alt+S (Sim) once
// the box is up and has the focus. The item grids' tests share it over their windows.

#include "AplicacaoTeste.h"
#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/base/Traducoes.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/TelaEntrada.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zov::teste {

// A row's cells as the clerk types them, in order: the column and its text.
using CelulasDaLinha = std::vector<std::pair<int, QString>>;

inline const QString kPerguntaDoItem = QStringLiteral("Descartar as alterações feitas neste item?");

// The new row's cells typed, each ended by Enter, but the last, of which only the first key is typed:
// its editor stays open with it, the rest still to type.
inline void ComecaAUltimaCelula(shell::TelaEntrada& janela, const CelulasDaLinha& celulas) {
    platform::TarvoGrid& grade = *janela.Detalhe()->Grid();
    const int linha = janela.Detalhe()->Linhas() - 1;
    for (std::size_t i = 0; i + 1 < celulas.size(); ++i)
        DigitaNaCelula(grade, linha, celulas[i].first, celulas[i].second);
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(linha, celulas.back().first));
    QTest::keyClick(&grade, celulas.back().second.at(0).toLatin1());
}

// Ctrl+A where the focus is: Cancelar asks in the program's box (its buttons in the program's
// Portuguese), answered with Alt+tecla once the box has the focus; then the main window is active
// again, as the window system makes it. The box's text; empty when no box was shown.
inline QString RespondePerguntaDoItem(QWidget& principal, Qt::Key tecla) {
    static const bool traduzido = core::InstalaTraducoesQt(*QCoreApplication::instance());
    EXPECT_TRUE(traduzido) << "Qt's Portuguese texts are not installed";
    auto caixaDoPrograma = shell::costuras::ConfirmaDaOperacao.EmTeste({});
    QString texto;
    bool semFoco = false;
    const QDeadlineTimer prazo(kGuardaMs);
    QTimer resposta;
    resposta.setInterval(0);
    QObject::connect(&resposta, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa || (QApplication::activeWindow() != caixa && !prazo.hasExpired())) return;
        semFoco = QApplication::activeWindow() != caixa;
        texto = caixa->text();
        resposta.stop();
        QTest::keyClick(caixa, tecla, Qt::AltModifier);
    });
    resposta.start();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    resposta.stop();
    EXPECT_FALSE(semFoco) << "the question's box never took the focus";
    principal.activateWindow();
    EXPECT_TRUE(EsperaQue([&] { return principal.isActiveWindow(); })) << "the main window is not active again";
    return texto;
}

// The widget that has the focus, for a failure: its class and name.
inline std::string NomeDoFoco() {
    const QWidget* foco = QApplication::focusWidget();
    if (!foco) return "none";
    return std::string(foco->metaObject()->className()) + " " + foco->objectName().toStdString();
}

// The keys of a text, each to the widget that has the focus when it is pressed (a key on the grid
// opens the cell's editor, which takes the rest), then Enter.
inline void DigitaNoFoco(const QString& texto) {
    for (const QChar c : texto) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr) << "no widget has the focus";
        QTest::keyClicks(foco, QString(c));
    }
    if (QWidget* foco = QApplication::focusWidget()) QTest::keyClick(foco, Qt::Key_Return);
    QApplication::processEvents();
}

// "Não": the cursor is back in the cell's editor, its text kept and the caret after it, so that the
// rest of the value typed next goes on with it; the row is then saved as the main window saves.
inline void NaoContinuaACelula(AmbienteJanelas& a, shell::TelaEntrada& janela, const CelulasDaLinha& celulas) {
    ComecaAUltimaCelula(janela, celulas);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the last cell's first key opened no editor";
    const QString comeco = editor->text();
    EXPECT_TRUE(RespondePerguntaDoItem(*a.principal, Qt::Key_N).startsWith(kPerguntaDoItem));
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the cell's editor does not have the focus: " << NomeDoFoco();
    EXPECT_EQ(editor->text(), comeco);
    EXPECT_EQ(editor->cursorPosition(), editor->text().size());
    EXPECT_FALSE(editor->hasSelectedText());
    DigitaNoFoco(celulas.back().second.mid(1));
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens, QStringList{});
}

// "Sim": the row is dropped and the cursor stands at the new row's first cell, with the grid's focus,
// so that the row typed again from its start puts each value in its own cell; it is saved as the
// main window saves.
inline void SimRecomecaALinha(AmbienteJanelas& a, shell::TelaEntrada& janela, const CelulasDaLinha& celulas) {
    ComecaAUltimaCelula(janela, celulas);
    EXPECT_TRUE(RespondePerguntaDoItem(*a.principal, Qt::Key_S).startsWith(kPerguntaDoItem));
    shell::GradeDetalhe& itens = *janela.Detalhe();
    platform::TarvoGrid& grade = *itens.Grid();
    EXPECT_EQ(itens.EstadoLinha(), shell::LinhaPendente::Nenhuma) << "the row was not dropped";
    EXPECT_EQ(QApplication::focusWidget(), &grade) << "the grid does not have the focus: " << NomeDoFoco();
    EXPECT_EQ(std::make_pair(grade.currentIndex().row(), grade.currentIndex().column()),
              std::make_pair(itens.Linhas() - 1, celulas.front().first))
        << "the cursor is not at the new row's first cell";
    DigitaNoFoco(celulas.front().second);
    for (std::size_t i = 1; i < celulas.size(); ++i)
        DigitaNaCelula(grade, itens.Linhas() - 1, celulas[i].first, celulas[i].second);
    a.Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a.mensagens, QStringList{});
}

} // namespace zov::teste
