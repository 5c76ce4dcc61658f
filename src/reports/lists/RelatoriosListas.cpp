#include "reports/lists/RelatoriosListas.h"

#include "output/frmPreview.h"
#include "reports/comum/DescritorLista.h"
#include "reports/lists/ListasCadastro.h"
#include "reports/lists/frmRel00328.h"

namespace zov::reports {

shell::ListaJanelas JanelasRelatoriosListas() {
    return {
        DescritorLista(ListaSecretarias(), [] { return new frmRel00328(); }),
        DescritorLista(ListaAuxiliar(331)),
        DescritorLista(ListaAuxiliar(332)),
        DescritorLista(ListaAuxiliar(333)),
        DescritorLista(ListaAuxiliar(334)),
    };
}

QWidget* PreviewDoRelatorio(QWidget* relatorio) {
    auto* janela = dynamic_cast<output::JanelaSaida*>(relatorio);
    if (janela == nullptr || janela->vgVisivel) return nullptr;
    return janela->vgFP;
}

} // namespace zov::reports
