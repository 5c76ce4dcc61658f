#include "admin/backup/BackupNoInicio.h"
#include "admin/gestao/SaiComBackup.h"
#include "output/grade/GradeDaTela.h"
#include "programa/JanelasDoPrograma.h"
#include "reports/lists/RelatoriosListas.h"
#include "shell/campos/PopupsCampo.h"
#include "shell/entrada/LigacaoEntrada.h"
#include "shell/ferramentas/LigacaoFerramentas.h"
#include "shell/principal/mdiZOV.h"
#include "shell/inicio/AplicacaoZov.h"
#include "shell/inicio/IniciaSessao.h"
#include "core/base/Traducoes.h"
#include "platform/ui/FonteDaAplicacao.h"
#include "platform/ui/IconeDoPrograma.h"
#include "shell/popups/PopupsCampos.h"

#include <memory>

int main(int argc, char** argv) {
    // An error that reaches the event loop is shown by the error box, and the program goes on.
    zov::shell::AplicacaoZov app(argc, argv);
    zov::core::InstalaTraducoesQt(app);
    // The windows are laid out for one font, whatever the machine's default is.
    zov::platform::DefineFonteDaAplicacao();
    // The start-up's boxes, shown before the main window, carry the program's icon too.
    zov::platform::InstalaIconeDoPrograma();
    // The look-up lists, calendars and the calculator that the entry fields open with F4.
    zov::shell::PopupsCampos popups;
    zov::shell::PopupsCampo::DefineAtual(&popups);
    // Every window by class name (each subsystem's descriptors), and the record operations on the
    // active window.
    zov::shell::ServicosSessao servicos = zov::shell::ServicosPadrao();
    zov::shell::IniciaSessao* atual = nullptr;
    servicos.principal.janelas = zov::programa::JanelasDoPrograma([&atual] { return atual ? atual->Janela() : nullptr; });
    // The preview shown in place of a report window hidden behind it.
    servicos.principal.previewDe = zov::reports::PreviewDoRelatorio;
    zov::shell::LigaEntrada(servicos.principal, [&atual] { return atual ? atual->Janela() : nullptr; });
    zov::shell::LigaFerramentas(servicos.principal, [&atual] { return atual ? atual->Janela() : nullptr; });
    // Print and graph of the active entry window's grid.
    zov::output::LigaSaidaGrade(servicos.principal, [&atual] { return atual ? atual->Janela() : nullptr; });
    // Leaving the main window writes the backups and ends the program.
    servicos.principal.saiComBackup = zov::admin::SaiComBackup;
    // A start whose fleet database is damaged or missing offers only whole backup archives of this unit.
    zov::admin::LigaConferenciaDosBackups();
    zov::shell::IniciaSessao sessao(std::move(servicos));
    atual = &sessao;
    if (!sessao.Main()) return 1;
    const int resultado = app.exec();
    zov::shell::PopupsCampo::DefineAtual(nullptr);
    return resultado;
}
