#include "reports/lists/RelatoriosListas.h"

#include "output/frmPreview.h"
#include "output/mail/EMailRelatorio.h"
#include "reports/comum/DescritorLista.h"
#include "reports/lists/ListasCadastro.h"
#include "reports/lists/frmRel00328.h"
#include "reports/lists/TelaTroca.h"

namespace zov::reports {

namespace {

// The oil and tyre reports, from their definitions; the rights table is the due list's work table.
template <class Janela>
shell::DescritorJanela DescritorTroca(const DefinicaoTroca& d, const char* itemMenu) {
    return {QString::fromUtf8(d.classe), d.tela, QString::fromUtf8(itemMenu), QString::fromUtf8(d.legenda),
            shell::TipoJanela::Relatorio, {QString::fromUtf8(d.tipo.tabela)}, []() -> QWidget* {
                auto* tela = new Janela();
                output::InstalaEMail(*tela);
                return tela;
            }};
}

} // namespace

shell::ListaJanelas JanelasRelatoriosListas() {
    return {
        DescritorLista(ListaSecretarias(), [] { return new frmRel00328(); }),
        DescritorLista(ListaAuxiliar(331)),
        DescritorLista(ListaAuxiliar(332)),
        DescritorLista(ListaAuxiliar(333)),
        DescritorLista(ListaAuxiliar(334)),
        DescritorTroca<frmRel00434>(TrocaOleo(), "Menu_Rel00434"),
        DescritorTroca<frmFrm437>(TrocaPneu(), "Menu_Frm437"),
    };
}

QWidget* PreviewDoRelatorio(QWidget* relatorio) {
    auto* janela = dynamic_cast<output::JanelaSaida*>(relatorio);
    if (janela == nullptr || janela->vgVisivel) return nullptr;
    return janela->vgFP;
}

} // namespace zov::reports
