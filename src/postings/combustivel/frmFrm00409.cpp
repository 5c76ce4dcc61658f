#include "postings/combustivel/frmFrm00409.h"

#include "platform/ui/TarvoGrid.h"
#include "registries/CamposRegistro.h"
#include "registries/Consultas.h"
#include "shell/campos/FormataCampos.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QTimer>

namespace zov::lancamentos {

namespace {

using namespace registries::campos;
namespace consultas = registries::consultas;

QList<shell::CampoEntrada> CamposConsulta() {
    return {
        Data("Data abastece", 27975, "Data abastece"),
        Texto("Numero abastece", 27977, "Numero abastece", "99.99.999"),
        consultas::ComConsulta(Codigo("Veiculo", 27979, "Veiculo", "999"), consultas::VeiculosPorPlaca()),
        Lista("Tipo combustivel", 27981, "Tipo combustivel", "1 - COMBUSTÍVEL|2 - LUBRIFICANTE|3 - FLEX"),
        consultas::ComConsulta(Codigo("Codigo_c", 27983, "Combustível", "999"), consultas::Combustiveis()),
        Numero("Qtd_posta", 27985, "Quantidade", "99.999,999"),
        Numero("Total", 27987, "Total", "999.999.999,99"),
        consultas::ComConsulta(Codigo("Codigo secretaria", 27989, "Secretaria", "99"), consultas::Secretarias()),
        Texto("Numero_contrato", 27991, "Contrato", "@!", 140),
        Lista("Tipo_carro", 27993, "Tipo de Carro", "1-OFICIAL|2-CONTRATADO|3-CEDIDO|4-SUBSTITUIDO|5-SUBSTITUTO"),
    };
}

} // namespace

frmFrm00409::frmFrm00409(QWidget* parent) : shell::TelaEntrada(parent) {
    setObjectName(QStringLiteral("frmFrm00409"));
    vgFormID = 409;
    vgIdentTab = QStringLiteral("Item abastece");
    vgIndDefault = QStringLiteral("Item_abastece");
    vgDbAtual = 0;
    vgUltimoTabIndex = 9;
    // A consult: no edit lock, so that the lock opened in another window never takes (nor holds
    // from another station) a fill-up item shown here, nor makes its grid writable.
    Carrega(27970, QStringLiteral("Consulta de Abastecimentos"), CamposConsulta(),
            shell::OpcoesEntrada{.travaF2 = false, .figuraFundo = 27969});
    SomenteLeitura();
}

void frmFrm00409::SomenteLeitura() {
    vgTemInclusao = vgTemExclusao = vgTemAlteracao = false;
    if (platform::TarvoGrid* g = dbgBrowse()) {
        g->AllowDelete = false;
        g->AllowUpdate = false;
    }
    for (int i = 0; i < Campos(); ++i) Campo(i).Locked(true);
}

void frmFrm00409::Reposition() {
    shell::TelaEntrada::Reposition();
    if (vgSituacao == shell::SituacaoTela::Navegando) SomenteLeitura();
}

void frmFrm00409::showEvent(QShowEvent* evento) {
    shell::TelaEntrada::showEvent(evento);
    if (vgEmBrowse) return;
    // A consult shows its grid, once the window stands.
    QTimer::singleShot(0, this, [this] {
        vgEmBrowse = 1;
        MostraVisao();
        // The tool bar follows the grid now shown (Grafar, Totalizar, Σ), not a later resize.
        if (shell::ControleBotoes* b = shell::Ambiente().botoes ? shell::Ambiente().botoes() : nullptr)
            b->AtualizaBarra(*this);
    });
}

} // namespace zov::lancamentos
