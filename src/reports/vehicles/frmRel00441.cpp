/*
 * Declares the secretariat and the period of the summarised parts report, both written straight
 * into the body's fields. As nothing needs converting, there is no CopiaCriterios here, unlike the
 * report by secretariat, which has to split a combo's text.
 */
#include "reports/vehicles/frmRel00441.h"

#include "reports/comum/KitCriterios.h"
#include "reports/vehicles/CorpoPecasResumido.h"

namespace zov::reports {

frmRel00441::frmRel00441(QWidget* parent)
    : TelaRelatorioBase(441, 32610, QStringLiteral("Reposição de Peças Resumido"), std::make_unique<CorpoPecasResumido>(),
                        parent) {
    CorpoPecasResumido& c = Resumo();
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Informe os Dados"), .filtroDoUsuario = false};
    // Code and description are delivered separately, so the body gets the secretariat's name
    // without a further lookup in this window. An empty code selects every secretariat.
    Acrescenta<CriterioCodigo>(
        criterios,
        CriterioCodigo::Def{.cadastro = Cadastro::Secretaria,
                            .indice = 4,
                            .rotulo = {QStringLiteral("Label(6)"), 32635, "Selecione a Secretaria ou vazio para todas"},
                            .descricao = CriterioCodigo::Descricao::AoLado,
                            .colunasDescricao = 3,
                            .codigoEm = &c.vgSecretaria,
                            .descricaoEm = &c.vgNomeSecretaria});
    // One message serves both dates, so the text alone does not tell which of them was refused.
    const QString ilegal = QStringLiteral("Campo  ilegal!");
    Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {QStringLiteral("Label(4)"), 32633, "Período Inicial"},
                                        .rotuloFim = {QStringLiteral("Label(5)"), 32634, "Período Final"},
                                        .mensagens = {ilegal, ilegal},
                                        .umaLinha = true,
                                        .inicioEm = &c.vgInicio,
                                        .fimEm = &c.vgFim});
    DefineCriterios(std::move(criterios));
    Carrega();
}

// Valid because the constructor hands the base a CorpoPecasResumido; changing the body there means
// changing this cast as well.
CorpoPecasResumido& frmRel00441::Resumo() {
    return static_cast<CorpoPecasResumido&>(Corpo());
}

} // namespace zov::reports
