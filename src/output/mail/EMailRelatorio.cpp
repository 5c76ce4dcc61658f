#include "output/mail/EMailRelatorio.h"

#include "core/sessao/Sessao.h"
#include "output/TelaRelatorioBase.h"
#include "output/mail/frmEnviaEMail.h"

#include <QObject>

namespace zov::output {

QString RelatorioTelaEMail::EnviaEMailRel() { return m_tela.EnviaEMailRel(); }
bool RelatorioTelaEMail::vgCancelou() const { return m_tela.vgCancelou; }
QString RelatorioTelaEMail::vgArqExportados() const { return m_tela.vgArqExportados; }
void RelatorioTelaEMail::Show() { m_tela.show(); }

frmEnviaEMail* AbreEnviaEMail(TelaRelatorioBase& tela)
{
    auto* janela = new frmEnviaEMail(core::gArqIni, core::gChaveRecursos);
    auto* relatorio = new RelatorioTelaEMail(tela);
    janela->frmRel = relatorio;
    QObject::connect(janela, &QObject::destroyed, [relatorio] { delete relatorio; });
    // A report window closed while its e-mail window is open takes the e-mail window with it.
    QObject::connect(&tela, &QObject::destroyed, janela, [janela] {
        janela->frmRel = nullptr;
        janela->close();
    });
    janela->show();
    return janela;
}

void InstalaEMail(TelaRelatorioBase& tela)
{
    tela.abreEmail = [](TelaRelatorioBase& t) { AbreEnviaEMail(t); };
    tela.HabilitaOpcoes();
}

} // namespace zov::output
