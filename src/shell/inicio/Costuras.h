#pragma once

#include "engine/Costura.h"

#include <QMessageBox>
#include <QString>

namespace zov::shell::costuras {

// Every message box of the start-up and its dialogs (MostraMensagem): a test reads the messages and
// answers the questions without a modal loop. Empty, a modal QMessageBox owned by the active window.
inline Costura<QMessageBox::StandardButton(QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                                           QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)>
    CaixaMensagem;

} // namespace zov::shell::costuras
