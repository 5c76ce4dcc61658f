/*
 * Sets up the window of report 402, whose contract and period criteria are given pointers to the
 * body fields they fill. The layout choice takes another path: the constructor keeps the option
 * criterion, and CopiaCriterios turns its selection into a flag on the body. The base receives the
 * body first, then the criteria, and the window is loaded last.
 */
#include "reports/fuel/frmRel00402.h"

#include "reports/comum/KitCriterios.h"
#include "reports/fuel/CorpoAbastecimentoContrato.h"

#include <QPushButton>
#include <QRadioButton>

namespace zov::reports {

frmRel00402::frmRel00402(QWidget* parent)
    : TelaRelatorioBase(402, 27360, QStringLiteral("Abastecimentos por Contrato"),
                        std::make_unique<CorpoAbastecimentoContrato>(), parent) {
    // The fields take txtCp(4) onwards: no user filter, and no side logo.
    CorpoAbastecimentoContrato& c = Abastecimentos();
    output::DefinicaoCriterios criterios{.filtroDoUsuario = false, .logotipo = false};
    Acrescenta<CriterioCodigo>(
        criterios, CodigoAoLado(Cadastro::Contrato, 4, {QStringLiteral("Label(4)"), 27383, "Selecione o Contrato"},
                                &c.vgContrato, QStringLiteral("É necessário informar o Contrato!")));
    Acrescenta<CriterioPeriodo>(
        criterios,
        CriterioPeriodo::Def{.rotuloInicio = {QStringLiteral("Label(5)"), 27384, "Período Inicial"},
                             .rotuloFim = {QStringLiteral("Label(6)"), 27385, "Período Final"},
                             .mensagens = {QStringLiteral("É necessário informar o Período Inicial correto!"),
                                           QStringLiteral("É necessário informar o Período Final correto!")},
                             .inicioEm = &c.vgInicio,
                             .fimEm = &c.vgFim});
    // Kept in a member because this criterion gets no pointer into the body; CopiaCriterios needs
    // it to read the choice.
    m_opcoes = Acrescenta<CriterioOpcoes>(
        criterios, CriterioOpcoes::Def{.opcoes = {{QStringLiteral("Option1"), QStringLiteral("Detalhado")},
                                                  {QStringLiteral("Option2"), QStringLiteral("Resumido")}}});
    DefineCriterios(std::move(criterios));
    // The report is drawn in graphic print only: the print type "Texto" is not offered.
    opcFrame3Cp[1]->hide();
    // Hiding does not disable a widget by itself, so the option is also disabled.
    opcFrame3Cp[1]->setEnabled(false);
    Carrega();
}

CorpoAbastecimentoContrato& frmRel00402::Abastecimentos() {
    return static_cast<CorpoAbastecimentoContrato&>(Corpo());
}

// Options count from 0 in the order they were listed: "Detalhado" is 0 and "Resumido" is 1.
// Swapping the two entries in the constructor would invert this flag.
void frmRel00402::CopiaCriterios() {
    Abastecimentos().vgResumido = m_opcoes->Escolhida() == 1;
}

} // namespace zov::reports
