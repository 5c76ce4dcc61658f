#pragma once

#include <QApplication>

namespace zov::shell {

// The program's application object. Its last guard: an engine error (DbError) or any other
// std::exception that a routine let through to the event loop (a move, a look-up, a refresh whose
// failure no routine of the window catches) is shown in words by the error box (frmMsgErros), and
// the program goes on with every window as it stood, what was typed included. Without it the
// exception would end the process, and what was typed with it.
// It also tells, in a warning box after the event, a commit the disk did not confirm whole that the
// routine which made it left untold (engine::Workspace::TomaAvisoDeGravacao).
class AplicacaoZov : public QApplication {
public:
    AplicacaoZov(int& argc, char** argv);

    bool notify(QObject* destino, QEvent* evento) override;

    // The error box for an exception that reached the event loop (the current one, called from a
    // catch block); shown once the failing event has ended, one box at a time.
    static void MostraErroQueEscapou();
};

} // namespace zov::shell
