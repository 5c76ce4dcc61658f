#include "shell/ferramentas/LigacaoFerramentas.h"

#include "shell/ferramentas/frmProcura.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/TelaRegistros.h"

namespace zov::shell {

namespace {

TelaRegistros* Ativa(const std::function<mdiZOV*()>& principal) {
    mdiZOV* p = principal();
    return p ? dynamic_cast<TelaRegistros*>(p->TelaAtiva()) : nullptr;
}

} // namespace

void LigaFerramentas(ServicosPrincipal& servicos, std::function<mdiZOV*()> principal) {
    servicos.fabricas.insert(QStringLiteral("frmProcura"), [principal]() -> QWidget* {
        TelaRegistros* janela = Ativa(principal);
        if (!janela || !janela->vgTb) return nullptr;
        return new frmProcura(*janela);
    });
}

} // namespace zov::shell
