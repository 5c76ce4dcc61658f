#include "shell/ferramentas/FechoFerramenta.h"

#include "core/sessao/Sessao.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/tela/CicloTela.h"
#include "shell/tela/ConfiguracaoTela.h"

#include <QMdiSubWindow>

namespace zov::shell {

LocalConfiguracao LocalFerramentas() { return {core::gArqIni, core::gEstacao}; }

void FechaFerramenta(Tela& janela, QWidget& widget) {
    ServicosFecho fecho;
    fecho.local = LocalFerramentas();
    fecho.botoes = Ambiente().botoes ? Ambiente().botoes() : nullptr;
    fecho.limpaSeletorOrdem = [] { gListaIndices.clear(); };
    FechaTela(janela, fecho);
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(widget.parentWidget())) moldura->close();
}

} // namespace zov::shell
