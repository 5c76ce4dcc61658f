#pragma once

#include "output/mail/RelatorioEMail.h"

#include <QString>

#include <functional>

namespace zov::output {

class JanelaSaida;
class TelaRelatorioBase;
class frmEnviaEMail;
class frmImpCons;

// A report window or the grid print window seen from the e-mail window.
class RelatorioTelaEMail : public RelatorioEMail {
public:
    RelatorioTelaEMail(JanelaSaida& tela, std::function<QString(const QString&)> envia)
        : m_tela(tela), m_envia(std::move(envia)) {}
    QString EnviaEMailRel(const QString& pasta) override { return m_envia(pasta); }
    bool vgCancelou() const override;
    bool SemDados() const override;
    QString vgArqExportados() const override;
    void Show() override;

private:
    JanelaSaida& m_tela;
    std::function<QString(const QString&)> m_envia;
};

// Opens the e-mail window for a report window or the grid print window (which has hidden itself):
// the unit's INI in use, the session's scrambler key. The window deletes itself when closed.
frmEnviaEMail* AbreEnviaEMail(TelaRelatorioBase& tela);
frmEnviaEMail* AbreEnviaEMail(frmImpCons& janela);

// Gives the window its e-mail destination.
void InstalaEMail(TelaRelatorioBase& tela);
void InstalaEMail(frmImpCons& janela);

} // namespace zov::output
