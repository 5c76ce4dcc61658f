#pragma once

#include "core/bancos/GanchosBancos.h"

#include <QString>

#include <memory>

class QProgressDialog;

namespace zov::shell {

// The wait for a sequence number whose row another station holds, as the program shows it: from
// the second 0.5 s wait on, a window says that the numbering is in use by another station and
// offers "Cancelar". The wait gives up when the user cancels or after `limite` waits; the error that
// giving up raises (3059) carries its own words, that another station holds the numbering, and
// nothing is left in the shared error box for a later, unrelated one.
//
// Installed as the AguardaSequencial hook of the database code (Gancho()).
class EsperaSequencial {
public:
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
