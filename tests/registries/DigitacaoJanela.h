#pragma once

#include "AplicacaoTeste.h"
#include "platform/ui/TarvoGrid.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/TelaEntrada.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// What a user does in an entry window, for the window tests of the registries.
namespace zov::teste {

// Types into a field: focus, select all, delete, the keys, and Tab when sai.
inline void DigitaCampo(shell::TelaEntrada& janela, int campo, const QString& texto, bool sai = true) {
    QLineEdit* caixa = janela.txtCp(campo);
    caixa->setFocus();
    QApplication::processEvents();
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    QTest::keyClicks(caixa, texto);
    if (sai) QTest::keyClick(caixa, Qt::Key_Tab);
    QApplication::processEvents();
}

// A list item chosen from the field controller's pop-up (empty text clears the choice).
inline void EscolheItem(shell::TelaEntrada& janela, int campo, const QString& item) {
    janela.Campo(campo).Text(item);
    QApplication::processEvents();
}

// Types into a cell of a detail grid and confirms with Enter. A cell that may not be typed now (the
// edit lock closed, no right) opens no editor: its first key is refused and the rest is not typed.
inline void DigitaNaCelula(platform::TarvoGrid& grade, int linha, int coluna, const QString& texto) {
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(linha, coluna));
    QTest::keyClick(&grade, texto.at(0).toLatin1());
    QWidget* editor = QApplication::focusWidget();
    if (editor == &grade) return;
    QTest::keyClicks(editor, texto.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace zov::teste
