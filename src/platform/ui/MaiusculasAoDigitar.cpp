#include "platform/ui/MaiusculasAoDigitar.h"

#include <QLineEdit>

namespace zov::platform {

void MaiusculasAoDigitar(QLineEdit& caixa) {
    // textEdited comes from the user's edits alone, never from setText: no loop.
    QObject::connect(&caixa, &QLineEdit::textEdited, &caixa, [&caixa](const QString& texto) {
        const QString maiusculas = texto.toUpper();
        if (maiusculas == texto) return;
        const int cursor = caixa.cursorPosition();
        caixa.setText(maiusculas);
        caixa.setCursorPosition(cursor);
    });
}

} // namespace zov::platform
