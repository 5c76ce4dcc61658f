#pragma once

// A message box the program shows modally, answered with Enter as the clerk does once it is up.
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>

namespace zov::teste {

// From its making on, answers the next modal message box with Enter and keeps the box's text.
class RespostaMensagem {
public:
    RespostaMensagem() {
        m_espera.setInterval(0);
        QObject::connect(&m_espera, &QTimer::timeout, [this] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texto = caixa->text();
                m_espera.stop();
                QTest::keyClick(caixa, Qt::Key_Return);
            }
        });
        m_espera.start();
    }

    QString texto; // the text of the box answered; empty while none was

private:
    QTimer m_espera;
};

} // namespace zov::teste
