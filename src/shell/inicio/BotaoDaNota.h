#pragma once

#include <QProgressDialog>
#include <QPushButton>
#include <QString>

namespace zov::shell {

// The give-up button of a wait note. A click on it, its Alt key or Esc on the note gives up the
// wait; it never takes the keyboard focus nor answers Enter, so a clerk still typing when the note
// comes up (a space, an Enter) does not give up the operation by accident.
inline QPushButton* BotaoDaNota(const QString& texto) {
    auto* botao = new QPushButton(texto);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setAutoDefault(false);
    return botao;
}

// A wait note (modal over the whole program) whose only button is BotaoDaNota(botao); Esc and the
// close box give it up as the button does, whether or not the window system made the note the
// active window (its Esc shortcut answers only then). It is made without a button of its own
// first: each button given to a QProgressDialog brings its own Esc shortcut, and two of them on
// one window answer Esc with neither.
class NotaDeEspera : public QProgressDialog {
public:
    NotaDeEspera(const QString& texto, const QString& botao, int maximo, QWidget* dono)
        : QProgressDialog(texto, QString(), 0, maximo, dono) {
        setCancelButton(BotaoDaNota(botao));
        setWindowModality(Qt::ApplicationModal);
        setMinimumDuration(0);
        setAutoReset(false);
    }

protected:
    // Esc reaches a dialog as its rejection.
    void reject() override { cancel(); }
};

} // namespace zov::shell
