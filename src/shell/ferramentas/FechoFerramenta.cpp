/*
 * Ties a tool window to its frame in the main window's area, both when it closes and when it
 * becomes active. A window whose parent is not such a frame still gets the closing steps and one
 * refresh of the buttons.
 */
#include "shell/ferramentas/FechoFerramenta.h"

#include "core/sessao/Sessao.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/Navegacao.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/tela/ConfiguracaoTela.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace zov::shell {

LocalConfiguracao LocalFerramentas() { return {core::gArqIni, core::gEstacao}; }

void FechaFerramenta(Tela& janela, QWidget& widget) {
    ServicosFecho fecho;
    fecho.local = LocalFerramentas();
    fecho.botoes = Ambiente().botoes ? Ambiente().botoes() : nullptr;
    fecho.limpaSeletorOrdem = LimpaSeletorOrdem;
    FechaTela(janela, fecho);
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(widget.parentWidget())) moldura->close();
}

void SegueAtivacaoFerramenta(Tela& janela, QWidget& widget) {
    auto* moldura = qobject_cast<QMdiSubWindow*>(widget.parentWidget());
    QMdiArea* area = moldura ? moldura->mdiArea() : nullptr;
    // The window is held by reference and must live as long as the widget, whose destruction ends
    // the connection below.
    const auto atualiza = [&janela] {
        if (ControleBotoes* botoes = Ambiente().botoes ? Ambiente().botoes() : nullptr)
            botoes->AtualizaBotoes(janela, SituacaoTela::Navegando);
    };
    if (!area) return atualiza();
    QObject::connect(area, &QMdiArea::subWindowActivated, &widget, [moldura, atualiza](QMdiSubWindow* ativa) {
        if (ativa == moldura) atualiza();
    });
    // The signal tells only of later activations, so a frame already active is refreshed here.
    if (area->activeSubWindow() == moldura) atualiza();
}

} // namespace zov::shell
