#pragma once

#include <QString>

namespace zov::output {

// What the e-mail window needs of the report window whose output it mails.
class RelatorioEMail {
public:
    virtual ~RelatorioEMail() = default;
    // Renders the report for mailing into pasta (a folder of the e-mail window's own, removed
    // with everything in it once the message is sent or has failed); empty, or the error text.
    virtual QString EnviaEMailRel(const QString& pasta) = 0;
    // True when that run was cancelled.
    virtual bool vgCancelou() const = 0;
    // True when that run found no row to report: there is nothing to send.
    virtual bool SemDados() const = 0;
    // The files written, each path followed by "|".
    virtual QString vgArqExportados() const = 0;
    // Shows the report window again.
    virtual void Show() = 0;
};

} // namespace zov::output
