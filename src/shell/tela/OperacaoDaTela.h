#pragma once

namespace zov::shell {

class Tela;

// One operation of a window at a time. A save, a cancel or a delete that waits for another station
// or for the numbering's turn runs the event loop meanwhile (the wait's note, the pause between lock
// retries, a box it shows, the wait for the turn, a rule's pass of the events): a focus, a key, a
// click or a timer handled there must not start another operation of the same window, which would
// work from the state the first is in the middle of changing (a header saved on entering its items
// was written by the re-entered save, and the first then met its own record as a repeated key and
// put the window back on the record it showed before, where the items went).
//
// Every entry an event reaches takes the window for its time (the main window's record commands,
// the item grid's saves on entering it, on leaving a row or a header box, and its row delete); one
// asked while the window is taken does not start. What the running operation calls itself goes on:
// it takes nothing. A move takes nothing either (see LigaEntrada).
class OperacaoDaTela {
public:
    explicit OperacaoDaTela(const Tela& janela);
    ~OperacaoDaTela();
    OperacaoDaTela(const OperacaoDaTela&) = delete;
    OperacaoDaTela& operator=(const OperacaoDaTela&) = delete;

    // True: this operation holds the window and runs. False: another operation of the window runs;
    // this one must not start.
    bool PodeComecar() const { return m_janela != nullptr; }

    // Whether an operation of janela runs (waiting, maybe).
    static bool EmCurso(const Tela& janela);

private:
    const Tela* m_janela = nullptr;
};

} // namespace zov::shell
