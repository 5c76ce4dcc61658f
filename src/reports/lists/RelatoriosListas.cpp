#include "reports/lists/RelatoriosListas.h"

#include "output/frmPreview.h"
#include "output/mail/EMailRelatorio.h"
#include "reports/lists/RelacaoAuxiliar.h"
#include "reports/lists/frmRel00328.h"

namespace zov::reports {

namespace {

QWidget* ComEMail(output::TelaRelatorioBase* janela) {
    output::InstalaEMail(*janela);
    return janela;
}

std::function<QWidget*()> Auxiliar(long tela) {
    return [tela] { return ComEMail(AbreRelacaoAuxiliar(tela).release()); };
}

} // namespace

shell::ListaJanelas JanelasRelatoriosListas() {
    const auto r = shell::TipoJanela::Relatorio;
    return {
        {"frmRel00328", 328, "Menu_Rel00328", "Relação de Secretarias", r, {"Secretaria"},
         [] { return ComEMail(new frmRel00328()); }},
        {"frmRel00331", 331, "Menu_Rel00331", "Relação das Naturezas de Viagens", r, {"Natureza"}, Auxiliar(331)},
        {"frmRel00332", 332, "Menu_Rel00332", "Relação de Tipos de Serviços", r, {"Tipo_servico"}, Auxiliar(332)},
        {"frmRel00333", 333, "Menu_Rel00333", "Relação de Peças de Reposição", r, {"Pecas"}, Auxiliar(333)},
        {"frmRel00334", 334, "Menu_Rel00334", "Relação de Combustível e Lubrificantes", r, {"Combustivel"},
         Auxiliar(334)},
    };
}

QWidget* PreviewDoRelatorio(QWidget* relatorio) {
    auto* janela = dynamic_cast<output::JanelaSaida*>(relatorio);
    if (janela == nullptr || janela->vgVisivel) return nullptr;
    return janela->vgFP;
}

} // namespace zov::reports
