/*
 * Connects the two output windows to the e-mail window. InstalaEMail gives a window a callback;
 * calling it opens a frmEnviaEMail holding a RelatorioTelaEMail, which forwards its calls to the
 * output window. That adapter and its lambda keep plain references, so both depend on the output
 * window being alive.
 */
#include "output/mail/EMailRelatorio.h"

#include "core/sessao/Sessao.h"
#include "output/TelaRelatorioBase.h"
#include "output/frmImpCons.h"
#include "output/mail/frmEnviaEMail.h"

#include <QObject>

namespace zov::output {

bool RelatorioTelaEMail::vgCancelou() const { return m_tela.vgCancelou; }
bool RelatorioTelaEMail::SemDados() const { return m_tela.vgNenhumaPagina == 1; }
QString RelatorioTelaEMail::vgArqExportados() const { return m_tela.vgArqExportados; }
void RelatorioTelaEMail::Show() { m_tela.MostraCriterios(); }

namespace {

frmEnviaEMail* AbreJanelaEMail(JanelaSaida& tela, std::function<QString(const QString&)> envia) {
    auto* janela = new frmEnviaEMail(core::gArqIni, core::gChaveRecursos);
    auto* relatorio = new RelatorioTelaEMail(tela, std::move(envia));
    janela->frmRel = relatorio;
    // The e-mail window holds frmRel as a plain pointer, so the adapter is freed here, once the
    // window is gone.
    QObject::connect(janela, &QObject::destroyed, [relatorio] { delete relatorio; });
    // A window closed while its e-mail window is open takes the e-mail window with it.
    QObject::connect(&tela, &QObject::destroyed, janela, [janela] {
        // Cleared before close(), since closeEvent would call Show() on an output window already
        // being destroyed.
        janela->frmRel = nullptr;
        janela->close();
    });
    janela->show();
    return janela;
}

} // namespace

frmEnviaEMail* AbreEnviaEMail(TelaRelatorioBase& tela) {
    return AbreJanelaEMail(tela, [&tela](const QString& pasta) { return tela.EnviaEMailRel(pasta); });
}

frmEnviaEMail* AbreEnviaEMail(frmImpCons& janela) {
    return AbreJanelaEMail(janela, [&janela](const QString& pasta) { return janela.EnviaEMailRel(pasta); });
}

void InstalaEMail(TelaRelatorioBase& tela) {
    tela.abreEmail = [](TelaRelatorioBase& t) { AbreEnviaEMail(t); };
    tela.HabilitaOpcoes();
}

void InstalaEMail(frmImpCons& janela) {
    janela.abreEmail = [](frmImpCons& j) { AbreEnviaEMail(j); };
    janela.HabilitaOpcoes();
}

} // namespace zov::output
