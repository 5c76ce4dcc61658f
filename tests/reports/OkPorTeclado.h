#pragma once

// OK pressed with the keyboard on a report window, as a user does.
#include "output/TelaRelatorioBase.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace zov::teclas {

// Space on the focused OK; the first message the window showed (gathered into mensagens by the
// test's message hook), empty when none.
inline QString OkPorTeclado(output::TelaRelatorioBase& tela, QStringList& mensagens) {
    mensagens.clear();
    tela.botOk->setFocus();
    QTest::keyClick(tela.botOk, Qt::Key_Space);
    return mensagens.isEmpty() ? QString() : mensagens.first();
}

} // namespace zov::teclas
