#pragma once

#include "engine/AguardaArquivo.h"

#include <QString>

#include <memory>

class QProgressDialog;

namespace zov::shell {

// The wait of a save, or of a read outside a unit of work (an opening, a move, a refresh, a
// look-up), for a file that another station holds (reading it, or writing it), as the program shows
// it: once it has waited a moment, a note "Aguardando outra estação liberar o arquivo ..." with
// "Desistir" (also Esc and the close box) stands over the windows until the file is free. The
// engine keeps trying meanwhile; "Desistir" makes the operation end with nothing written, and
// leaves the error box that reports it (DBox's one-shot Mensagem) the text kDesistencia. The window
// keeps what was typed.
//
// Installed as the engine's AguardaArquivo by InstalaGanchosJanelas.
class EsperaArquivo : public engine::AguardaArquivo {
public:
    static const QString kDesistencia;

    EsperaArquivo();
    ~EsperaArquivo() override;
    EsperaArquivo(const EsperaArquivo&) = delete;
    EsperaArquivo& operator=(const EsperaArquivo&) = delete;

    bool Continua(const QString& arquivo) override;
    void Terminou() override;

    // The note while it is shown; nullptr otherwise.
    QProgressDialog* Janela() const { return m_janela.get(); }

private:
    std::unique_ptr<QProgressDialog> m_janela;
};

} // namespace zov::shell
