#pragma once

// A message box the program shows modally, answered with a key (Enter unless told) as the clerk
// does once it is up.
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>

namespace zov::teste {

// From its making on, answers the next modal message box with the key and keeps the box's text
// (Esc answers "Cancelar" in a box that has it, else "Não").
class RespostaMensagem {
public:
    explicit RespostaMensagem(Qt::Key tecla = Qt::Key_Return) {
        m_espera.setInterval(0);
        QObject::connect(&m_espera, &QTimer::timeout, [this, tecla] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texto = caixa->text();
                respondida = true;
                m_espera.stop();
                QTest::keyClick(caixa, tecla);
            }
        });
        m_espera.start();
    }

    QString texto;           // the text of the box answered; empty while none was
    bool respondida = false; // a box was answered

private:
    QTimer m_espera;
};

} // namespace zov::teste
