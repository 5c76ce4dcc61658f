/*
 * Builds the criteria window of report 401 and ties its code and period criteria to fields of the
 * report body. The constructor hands the body to the base class, gathers the criteria in index
 * order with pointers into that body, passes them to the base and then loads the window. The body
 * must therefore outlive the criteria that point into it.
 */
#include "reports/fuel/frmRel00401.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/fuel/CorpoAbastecimentoSecretaria.h"

#include <QLabel>
#include <QPushButton>

namespace zov::reports {

frmRel00401::frmRel00401(QWidget* parent)
    : TelaRelatorioBase(401, 27050, QStringLiteral("Abastecimento por Secretaria"),
                        std::make_unique<CorpoAbastecimentoSecretaria>(), parent) {
    CorpoAbastecimentoSecretaria& c = Abastecimentos();
    const QString ilegal = QStringLiteral("Campo  ilegal!");
    // Common shape of the code criteria: the label is named after the field's index, so index 4
    // gives "Label(4)". The secretariat passes a refusal message; the fuel and the contract leave
    // it out and so stay optional.
    const auto codigo = [](Cadastro cadastro, int indice, int recurso, const char* texto, QString* em,
                           QString exigido = {}) {
        return CodigoAoLado(cadastro, indice, {QStringLiteral("Label(%1)").arg(indice), recurso, texto}, em,
                            std::move(exigido));
    };
    // The fields take txtCp(4) onwards: no user filter, and no side logo.
    output::DefinicaoCriterios criterios{.filtroDoUsuario = false, .logotipo = false};
    Acrescenta<CriterioCodigo>(
        criterios, codigo(Cadastro::Secretaria, 4, 27073, "Selecione a Secretaria", &c.vgSecretaria, ilegal));
    Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {QStringLiteral("Label(5)"), 27074, "Período Inicial"},
                                        .rotuloFim = {QStringLiteral("Label(6)"), 27075, "Período Final"},
                                        .mensagens = {ilegal, ilegal},
                                        .inicioEm = &c.vgInicio,
                                        .fimEm = &c.vgFim});
    Acrescenta<CriterioCodigo>(
        criterios, codigo(Cadastro::CombustivelOuFlex, 7, 27076, "Selecione o Tipo de Combustivel", &c.vgCombustivel));
    Acrescenta<CriterioCodigo>(
        criterios, codigo(Cadastro::Contrato, 8, 27077, "Selecione o Contrato", &c.vgContrato));
    Acrescenta<CriterioLivre>(
        criterios, std::nullopt,
        [](QWidget* quadro) { return FazRotulo(quadro, {QStringLiteral("Label(9)"), 27078, "ou vazio para todos"}); }, 1,
        3);
    // The list is moved away here, so a new criterion has to be added above this line.
    DefineCriterios(std::move(criterios));
    Carrega();
}

// The cast is unchecked and holds because the constructor gives the base this very type.
CorpoAbastecimentoSecretaria& frmRel00401::Abastecimentos() {
    return static_cast<CorpoAbastecimentoSecretaria&>(Corpo());
}

} // namespace zov::reports
