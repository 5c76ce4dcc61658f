#pragma once

#include "engine/AguardaArquivo.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <memory>

class QProgressDialog;

namespace zov::shell {

// The wait of a save, or of a read outside a unit of work (an opening, a move, a refresh, a
// look-up), for a file that another station holds (reading it, or writing it), as the program shows
// it: once it has waited a moment, a note "Aguardando outra estação liberar o arquivo ..." with
// "Desistir" (also Esc and the close box) stands over the windows until the file is free. The
// engine keeps trying meanwhile; "Desistir" makes the operation end with nothing written, its error
// (3059) described in the words kDesistencia: the window keeps what was typed (kDesistenciaLeitura
// for a read given up: nothing was being saved, and the window keeps showing what it showed;
// kDesistenciaInicio while the start-up opens the databases, NoInicio: no window holds anything
// yet, and the program ends). The words are the
// error's own: every box or message that shows the error shows them, and nothing is left for a
// later box.
//
// A read given up does not come straight back: until the user's next key or click in the windows
// the user worked in when the wait began (a modal one among them, the query builder say; not a box
// shown since, such as the one telling the giving up), the reads the program makes on its own (a repaint, a timer, the window's activation, the
// rest of the same move) that meet the file still held fail at once without the note (3059): the
// window keeps what it shows. The giving up is told in one box, the first that reports a 3059
// after it (whichever failure reaches a box first: the operation's own, or a read that followed);
// the others are not shown (DBox::Calado). The user's next action waits with the note again.
//
// Installed as the engine's AguardaArquivo by InstalaGanchosJanelas.
class EsperaArquivo : public QObject, public engine::AguardaArquivo {
public:
    // The words of a wait given up; %1 is the file's name.
    static const QString kDesistencia;
    static const QString kDesistenciaLeitura;
    static const QString kDesistenciaInicio;

    // For its lifetime, on the windows' thread, the waits are the start-up's opening of the
    // databases: a wait given up ends the start (kDesistenciaInicio), and the road asks Desistido()
    // to tell nothing more than the error's box did. Scopes do not nest.
    class NoInicio {
    public:
        NoInicio();
        ~NoInicio();
        NoInicio(const NoInicio&) = delete;
        NoInicio& operator=(const NoInicio&) = delete;
        bool Desistido() const { return m_desistido; }

    private:
        friend class EsperaArquivo;
        bool m_desistido = false;
    };

    EsperaArquivo();
    ~EsperaArquivo() override;
    EsperaArquivo(const EsperaArquivo&) = delete;
    EsperaArquivo& operator=(const EsperaArquivo&) = delete;

    bool Continua(const QString& arquivo) override;
    void Terminou() override;
    QString Desistiu(bool leitura, const QString& arquivo) override;
    bool Recusa() const override { return m_desistido; }

    // The user gave a wait up and has done nothing since: waits fail at once, without the note.
    bool Desistido() const { return m_desistido; }

    // The user answered a question to try again (the unit list's, after a read given up): an action
    // of the user's like a key in the window, so that the next try waits with the note again. Acts
    // on the EsperaArquivo alive, if any.
    static void TentaDeNovo();

    // The note while it is shown; nullptr otherwise.
    QProgressDialog* Janela() const { return m_janela.get(); }

private:
    // Ends the given-up state at the user's next key or click where the user worked when the note
    // came up (not in the error box that tells the giving up).
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    std::unique_ptr<QProgressDialog> m_janela;
    bool m_desistido = false;     // until the user's next action, every wait is refused
    bool m_caixaDevida = false;   // the giving up is not told yet: the next box of 3059 tells it
    QPointer<QWidget> m_modalDaEspera; // the modal window the user worked in when the note came up
};

} // namespace zov::shell
