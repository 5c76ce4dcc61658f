/*
 * Prepares the criteria of the general consumption report by secretariat and turns the choices
 * into values of the report body. The period and the secretariat are bound by address to body
 * fields. The car type and the fuel or lubricant option are not, so CopiaCriterios reads them from
 * the combo and the radio buttons. The order in which the options are listed in the constructor is
 * shared with the table in CopiaCriterios.
 */
#include "reports/consumption/frmRel00355.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/consumption/CorpoConsumoSecretaria.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace zov::reports {

frmRel00355::frmRel00355(QWidget* parent)
    : TelaRelatorioBase(355, 20930, QStringLiteral("Consumo Geral por Secretaria"),
                        std::make_unique<CorpoConsumoSecretaria>(), parent) {
    CorpoConsumoSecretaria& c = ConsumoSecretaria();
    output::DefinicaoCriterios criterios{.titulo = TextoDoRecurso(20955, "Informe os Dados"),
                                         .posicao = output::PosicaoCriterios::AbaixoDosBotoes};
    auto* periodo = Acrescenta<CriterioPeriodo>(
        criterios, CriterioPeriodo::Def{.rotuloInicio = {QStringLiteral("Label(5)"), 20959, "Período Inicial"},
                                        .rotuloFim = {QStringLiteral("Label(6)"), 20960, "Período Final"},
                                        .mensagens = {QStringLiteral("É necessário informar o Período Inicial!"),
                                                      QStringLiteral("É necessário informar o Período Final correto!")},
                                        .ofereceFimDoMes = true,
                                        .inicioEm = &c.vgInicio,
                                        .fimEm = &c.vgFim});
    auto* criterioSecretaria = Acrescenta<CriterioCodigo>(
        criterios, CriterioCodigo::Def{.cadastro = Cadastro::Secretaria,
                                       .indice = 7,
                                       .rotulo = {QStringLiteral("Label(7)"), 20961, "Selecione uma secretaria"},
                                       .notaDescricao = Rotulo{QStringLiteral("Label1"), 0, "ou vazio para todas"},
                                       .codigoEm = &c.vgSecretaria});
    // The blank first entry is the current one when the window opens, since a combo filled from
    // empty selects its first item; it stands for every car type.
    auto* tipoCarro = Acrescenta<CriterioLivre>(
        criterios, Rotulo{QStringLiteral("Label2"), 0, "Selecione o Tipo de Carro ou vazio para todos"}, [](QWidget* quadro) {
            auto* combo = new QComboBox(quadro);
            combo->setObjectName(QStringLiteral("CBO"));
            combo->addItems({QString(), QStringLiteral("1-OFICIAL"), QStringLiteral("2-CONTRATADO"),
                             QStringLiteral("3-CEDIDO")});
            return combo;
        });
    m_opcoes = Acrescenta<CriterioOpcoes>(
        criterios, CriterioOpcoes::Def{.opcoes = {{QStringLiteral("Option1"), QStringLiteral("Só Lubrificante")},
                                                  {QStringLiteral("Option2"), QStringLiteral("Só Combustível")},
                                                  {QStringLiteral("Option3"), QStringLiteral("Combustível e Lubrificante")}},
                                       .marcada = 2});
    DefineCriterios(std::move(criterios));
    txtInicio = periodo->txtInicio;
    txtFim = periodo->txtFim;
    secretaria = criterioSecretaria->campo;
    CBO = static_cast<QComboBox*>(tipoCarro->campo);
    // The positions follow the order of the definition above, so reordering the options there
    // changes which button each member points to.
    Option1 = m_opcoes->opcoes[0];
    Option2 = m_opcoes->opcoes[1];
    Option3 = m_opcoes->opcoes[2];
    Carrega();
}

CorpoConsumoSecretaria& frmRel00355::ConsumoSecretaria() {
    return static_cast<CorpoConsumoSecretaria&>(Corpo());
}

void frmRel00355::CopiaCriterios() {
    CorpoConsumoSecretaria& c = ConsumoSecretaria();
    // The body gets the whole text of the entry, such as "1-OFICIAL", and not just its digit; the
    // blank entry gives an empty string. Rewording an entry therefore changes the value passed on.
    c.vgTipoCarro = CBO->currentText().trimmed();
    // Same order as the radio buttons: position 0 is Option1 and position 2 is Option3. A button
    // added to the constructor needs its entry here too, or its position would fall outside the
    // table.
    constexpr CorpoConsumoSecretaria::Opcao kOpcoes[] = {CorpoConsumoSecretaria::Opcao::SoLubrificante,
                                                         CorpoConsumoSecretaria::Opcao::SoCombustivel,
                                                         CorpoConsumoSecretaria::Opcao::Ambos};
    // A negative position, as for no button marked, is raised to 0 and gives SoLubrificante;
    // position 2 gives Ambos.
    c.vgOpcao = kOpcoes[std::max(0, m_opcoes->Escolhida())];
}

} // namespace zov::reports
