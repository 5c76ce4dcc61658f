#pragma once

#include <QMessageBox>
#include <QString>

namespace zov::shell {

// Every message box of the start-up and its dialogs goes through here: a modal QMessageBox owned by
// the active window, or what a test set in its place (costuras::CaixaMensagem), so that it can read
// the messages and answer the questions without a modal loop.

// Shows texto and returns the button chosen (Ok for a box with only that button).
QMessageBox::StandardButton MostraMensagem(QMessageBox::Icon icone, const QString& titulo,
                                           const QString& texto,
                                           QMessageBox::StandardButtons botoes = QMessageBox::Ok,
                                           QMessageBox::StandardButton padrao = QMessageBox::NoButton);

// A Yes/No question; true on Yes.
bool PerguntaSimNao(QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                    QMessageBox::StandardButton padrao = QMessageBox::Yes);

} // namespace zov::shell
