/*
 * Builds the descriptors of the registry lists and of the oil, tyre, vehicle and driver reports,
 * and finds the preview standing in for a hidden report window. The windows with criteria of their
 * own go through DescritorRelatorio, which stores a factory instead of a window: each call of that
 * factory makes a new one. The plain lists are left to DescritorLista.
 */
#include "reports/lists/RelatoriosListas.h"

#include "output/frmPreview.h"
#include "output/mail/EMailRelatorio.h"
#include "reports/comum/DescritorLista.h"
#include "reports/lists/ListasCadastro.h"
#include "reports/lists/TelaTroca.h"
#include "reports/lists/frmRel00328.h"
#include "reports/lists/frmRel00329.h"
#include "reports/lists/frmRel00330.h"

namespace zov::reports {

namespace {

// The descriptor of a report window with criteria of its own: every window made gets its e-mail
// destination.
shell::DescritorJanela DescritorRelatorio(shell::DescritorJanela d, std::function<output::TelaRelatorioBase*()> janela) {
    // The callable is moved into the factory, which runs after this function has returned;
    // capturing it by reference would leave it dangling.
    d.fabrica = [janela = std::move(janela)]() -> QWidget* {
        output::TelaRelatorioBase* tela = janela();
        output::InstalaEMail(*tela);
        return tela;
    };
    return d;
}

// The oil and tyre reports, from their definitions; the rights table is the due list's work table.
template <class Janela>
shell::DescritorJanela DescritorTroca(const DefinicaoTroca& d, const char* itemMenu) {
    // Janela builds itself from its own definition, while the class name, screen, caption and
    // table here come from d, so the two must agree: frmRel00434 goes with TrocaOleo().
    return DescritorRelatorio({QString::fromUtf8(d.classe), d.tela, QString::fromUtf8(itemMenu),
                               QString::fromUtf8(d.legenda), shell::TipoJanela::Relatorio,
                               {QString::fromUtf8(d.tipo.tabela)}},
                              [] { return new Janela(); });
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
        DescritorRelatorio({"frmRel00329", 329, "Menu_Rel00329", "Relação de Veículos", shell::TipoJanela::Relatorio,
                            {"Veiculo"}},
                           [] { return new frmRel00329(); }),
        DescritorRelatorio({"frmRel00330", 330, "Menu_Rel00330", "Relação de Motoristas", shell::TipoJanela::Relatorio,
                            {"Motorista"}},
                           [] { return new frmRel00330(); }),
    };
}

QWidget* PreviewDoRelatorio(QWidget* relatorio) {
    // A widget that is no JanelaSaida, or a null pointer, comes out of this cast as nullptr.
    auto* janela = dynamic_cast<output::JanelaSaida*>(relatorio);
    if (janela == nullptr || janela->vgVisivel) return nullptr;
    return janela->vgFP;
}

} // namespace zov::reports
