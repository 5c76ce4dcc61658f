#pragma once

#include "engine/Costura.h"

#include <QMessageBox>
#include <QString>

class QWidget;

namespace zov::ftp::costuras {

// What the utility's window shows or asks in place of its dialogs: a message box with one OK
// button, the file to send (empty: given up), a Yes/No question (true for Yes). A test records the
// messages and answers for the user.
inline Costura<void(QWidget* pai, QMessageBox::Icon icone, const QString& titulo, const QString& texto)>
    Aviso;
inline Costura<QString(QWidget* pai, const QString& pastaInicial)> ArquivoAEnviar;
inline Costura<bool(QWidget* pai, const QString& titulo, const QString& texto)> Pergunta;

} // namespace zov::ftp::costuras
