#pragma once

#include "core/bancos/GanchosBancos.h"

#include <QString>

#include <memory>

class QProgressDialog;

namespace zov::shell {

// The wait for a sequence number whose row another station holds, as the program shows it: from
// the second 0.5 s wait on, a window says that the numbering is in use by another station and
// offers "Cancelar". The wait gives up when the user cancels or after `limite` waits; giving up
// leaves the error box that reports it (DBox's one-shot Mensagem) the text kDesistencia, so the user
// reads that another station holds the numbering rather than a bare cancellation.
//
// Installed as the AguardaSequencial hook of the database code (Gancho()).
class EsperaSequencial {
public:
    static const QString kDesistencia;

    explicit EsperaSequencial(int limite = core::kTentativasSequencialPadrao);
    ~EsperaSequencial();
    EsperaSequencial(const EsperaSequencial&) = delete;
    EsperaSequencial& operator=(const EsperaSequencial&) = delete;

    // The hook: tentativa 1, 2, ... before each wait (false gives up), 0 when the waiting ends.
    bool operator()(int tentativa);

    // The wait's window while it is shown; nullptr otherwise.
    QProgressDialog* Janela() const { return m_janela.get(); }

    // A hook that keeps its own EsperaSequencial.
    static std::function<bool(int)> Gancho(int limite = core::kTentativasSequencialPadrao);

private:
    bool Desiste();

    int m_limite;
    std::unique_ptr<QProgressDialog> m_janela;
};

} // namespace zov::shell
