#pragma once

#include "output/mail/RelatorioEMail.h"

namespace zov::output {

class TelaRelatorioBase;
class frmEnviaEMail;

// The report-screen base seen from the e-mail window.
class RelatorioTelaEMail : public RelatorioEMail {
public:
    explicit RelatorioTelaEMail(TelaRelatorioBase& tela) : m_tela(tela) {}
    QString EnviaEMailRel() override;
    bool vgCancelou() const override;
    QString vgArqExportados() const override;
    void Show() override;

private:
    TelaRelatorioBase& m_tela;
};

// Opens the e-mail window for a report window (which has hidden itself): the unit's INI in use,
// the session's scrambler key. The window deletes itself when closed.
frmEnviaEMail* AbreEnviaEMail(TelaRelatorioBase& tela);

// Gives the report window its e-mail destination.
void InstalaEMail(TelaRelatorioBase& tela);

} // namespace zov::output
