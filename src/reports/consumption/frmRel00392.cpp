/*
 * Asks for the last month and the secretariat of the accumulated consumption statement. Both
 * criteria are bound by address to fields of the report body, and the window has no further input,
 * so it does without a CopiaCriterios of its own. A criterion added without such a binding would
 * need one.
 */
#include "reports/consumption/frmRel00392.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/consumption/CorpoConsumoAcumulado.h"

namespace zov::reports {

frmRel00392::frmRel00392(QWidget* parent)
    : TelaRelatorioBase(392, 25380, QStringLiteral("Demonstrativo de Consumo Acumulado"),
                        std::make_unique<CorpoConsumoAcumulado>(), parent) {
    CorpoConsumoAcumulado& c = ConsumoAcumulado();
    output::DefinicaoCriterios criterios{.filtroDoUsuario = false, .logotipo = false};
    auto* mes = Acrescenta<CriterioMes>(
        criterios, CriterioMes::Def{.indice = 5,
                                    .rotulo = {QStringLiteral("Label(5)"), 25405, "Até o Mês"},
                                    .mensagem = QStringLiteral("Informe o Mês correto"),
                                    .dica = TextoDoRecurso(25404, "Informe o mês final do demonstrativo"),
                                    .mesEm = &c.vgMes});
    auto* criterioSecretaria = Acrescenta<CriterioCodigo>(
        criterios, CriterioCodigo::Def{.cadastro = Cadastro::Secretaria,
                                       .indice = 4,
                                       .rotulo = {QStringLiteral("Label(4)"), 25403,
                                                  "Selecione a Secretaria ou vázio para todas"},
                                       .codigoEm = &c.vgSecretaria});
    DefineCriterios(std::move(criterios));
    // The criterion objects are still used after the definition has been moved away; the members
    // only point to their fields.
    txtMes = mes->txtMes;
    secretaria = criterioSecretaria->campo;
    // Comes before the title is set, so that a caption put in place while loading cannot replace
    // the fixed one.
    Carrega();
    // The fixed caption, whatever the resource file holds.
    setWindowTitle(QStringLiteral("Demonstrativo de Consumo Acumulado"));
}

CorpoConsumoAcumulado& frmRel00392::ConsumoAcumulado() {
    return static_cast<CorpoConsumoAcumulado&>(Corpo());
}

} // namespace zov::reports
