/*
 * Collects the criteria of the general fuel and lubricant report: secretariat, period, a list of
 * fuels and a box restricting it to fuel. The first three are bound by address to fields of the
 * report body, while CopiaCriterios passes on the box. The fuel list is filled in a separate step
 * at the end of the constructor.
 */
#include "reports/consumption/frmRel00400.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/consumption/CorpoConsumoGeral.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace zov::reports {

frmRel00400::frmRel00400(QWidget* parent)
    : TelaRelatorioBase(400, 26740, QStringLiteral("Consumo Geral Combustível e Lubrificante"),
                        std::make_unique<CorpoConsumoGeral>(), parent) {
    // No user filter and no side logo; the secretariat takes txtCp(4), the filter's box elsewhere.
    CorpoConsumoGeral& c = ConsumoGeral();
    output::DefinicaoCriterios criterios{.filtroDoUsuario = false, .logotipo = false};
    auto* criterioSecretaria = Acrescenta<CriterioCodigo>(
        criterios,
        CriterioCodigo::Def{.cadastro = Cadastro::Secretaria,
                            .indice = 4,
                            .rotulo = {QStringLiteral("Label(4)"), 26763, "Selecione a Secretaria ou vazio para todas"},
                            .codigoEm = &c.vgSecretaria});
    // One text serves both dates, so the message alone does not tell which of them was refused.
    const QString ilegal = QStringLiteral("Campo  ilegal!");
    auto* periodo = Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {QStringLiteral("Label(5)"), 26764, "Período Inicial"},
                                        .rotuloFim = {QStringLiteral("Label(6)"), 26765, "Período Final"},
                                        .mensagens = {ilegal, ilegal},
                                        .inicioEm = &c.vgInicio,
                                        .fimEm = &c.vgFim});
    // Kept in a member because the list is loaded through it after the frame has been defined.
    m_combustiveis = Acrescenta<CriterioListaCombustiveis>(
        criterios, Rotulo{QStringLiteral("Label1"), 0, "COMBUSTÍVEL ou vazio para todos"}, &c.vgCombustiveis);
    auto* soCombustivel = Acrescenta<CriterioLivre>(criterios, std::nullopt, [](QWidget* quadro) {
        auto* marca = new QCheckBox(QStringLiteral("Somente Combustível"), quadro);
        marca->setObjectName(QStringLiteral("Check1"));
        return marca;
    });
    DefineCriterios(std::move(criterios));
    secretaria = criterioSecretaria->campo;
    txtInicio = periodo->txtInicio;
    txtFim = periodo->txtFim;
    List1 = m_combustiveis->lista;
    Check1 = static_cast<QCheckBox*>(soCombustivel->campo);
    Carrega();
    // Loading gives back an error text, empty on success. A failure is shown to the user but does
    // not stop the window from being built.
    if (const QString erro = m_combustiveis->Carrega(); !erro.isEmpty())
        mensagem(true, erro);
}

CorpoConsumoGeral& frmRel00400::ConsumoGeral() {
    return static_cast<CorpoConsumoGeral&>(Corpo());
}

void frmRel00400::CopiaCriterios() {
    // Check1 has no address in its criterion, so without this line the body would never learn its
    // state.
    ConsumoGeral().vgSoCombustivel = Check1->isChecked();
}

} // namespace zov::reports
