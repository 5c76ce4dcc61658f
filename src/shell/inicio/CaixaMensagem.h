#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace zov::shell {

// Every message box of the start-up and its dialogs goes through one hook, so that a test can read
// the messages and answer the questions without a modal loop.
using CaixaMensagem = std::function<QMessageBox::StandardButton(
    QMessageBox::Icon icone, const QString& titulo, const QString& texto, QMessageBox::StandardButtons botoes,
    QMessageBox::StandardButton padrao)>;

// Installs caixa for the whole process and returns the one it replaces; an empty function restores
// the default, a modal QMessageBox owned by the active window.
CaixaMensagem DefineCaixaMensagem(CaixaMensagem caixa);

// Shows texto and returns the button chosen (Ok for a box with only that button).
QMessageBox::StandardButton MostraMensagem(QMessageBox::Icon icone, const QString& titulo,
                                           const QString& texto,
                                           QMessageBox::StandardButtons botoes = QMessageBox::Ok,
                                           QMessageBox::StandardButton padrao = QMessageBox::NoButton);

// A Yes/No question; true on Yes.
bool PerguntaSimNao(QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                    QMessageBox::StandardButton padrao = QMessageBox::Yes);

} // namespace zov::shell
