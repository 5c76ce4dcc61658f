/*
 * Builds the criteria window of the vehicle control sheet and carries what the user enters to the
 * report body. The vehicle and the two dates travel by address: their criterion is given pointers
 * to fields of the CorpoControleVeiculo held by the base window. The two check boxes have no such
 * pointer, so CopiaCriterios reads them and sets the body's flags.
 */
#include "reports/consumption/frmRel00350.h"

#include "reports/comum/CamposCriterio.h"
#include "reports/comum/KitCriterios.h"
#include "reports/consumption/CorpoControleVeiculo.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zov::reports {

frmRel00350::frmRel00350(QWidget* parent)
    : TelaRelatorioBase(350, 20210, QStringLiteral("Controle Individual de Veículo"),
                        std::make_unique<CorpoControleVeiculo>(), parent) {
    CorpoControleVeiculo& c = Controle();
    // The frame is captioned as every criteria frame is: this window's resource numbers run on as
    // the base numbers its tool tips, so the number after them holds the close button's tip.
    output::DefinicaoCriterios criterios{.titulo = QStringLiteral("Informe os Dados"), .filtroDoUsuario = false};
    auto* veiculoPeriodo = Acrescenta<CriterioVeiculoPeriodo>(
        criterios, CriterioVeiculoPeriodo::Def{.veiculo = 5,
                                               .inicio = 4,
                                               .fim = 6,
                                               .exigido = QStringLiteral("É necessário informar o Veículo!"),
                                               .mensagens = {QStringLiteral("Informe o Período Inicial correto!"),
                                                             QStringLiteral("Informe o Período Final correto!")},
                                               .veiculoEm = &c.vgVeiculo,
                                               .inicioEm = &c.vgInicio,
                                               .fimEm = &c.vgFim});
    // Gives back a factory that makes the box once the frame it belongs in is known. It captures
    // bare char pointers, which stay valid until then because the callers pass string literals.
    const auto marca = [](const char* nome, const char* texto) {
        return [nome, texto](QWidget* quadro) {
            auto* caixa = new QCheckBox(QString::fromUtf8(texto), quadro);
            caixa->setObjectName(QString::fromUtf8(nome));
            return caixa;
        };
    };
    auto* percurso = Acrescenta<CriterioLivre>(criterios, std::nullopt, marca("Check1", "Imprimir com Percurso Percorrido"));
    auto* semConsumo = Acrescenta<CriterioLivre>(criterios, std::nullopt, marca("Check2", "Sem Consumo Médio"));
    DefineCriterios(std::move(criterios));
    // The cast is unchecked and relies on the factory above having made a QCheckBox.
    m_percurso = static_cast<QCheckBox*>(percurso->campo);
    m_percurso->setToolTip(QStringLiteral("Marque aqui se deseja imprimir o percurso do abastecimento"));
    m_semConsumo = static_cast<QCheckBox*>(semConsumo->campo);
    // Tab goes from the final date to Check1 and then to Check2.
    QWidget::setTabOrder(veiculoPeriodo->txtFim, m_percurso);
    QWidget::setTabOrder(m_percurso, m_semConsumo);
    Carrega();
}

CorpoControleVeiculo& frmRel00350::Controle() {
    // Valid because the constructor gives the base a CorpoControleVeiculo; change both together.
    return static_cast<CorpoControleVeiculo&>(Corpo());
}

void frmRel00350::CopiaCriterios() {
    CorpoControleVeiculo& c = Controle();
    c.vgComPercurso = m_percurso->isChecked();
    c.vgSemConsumo = m_semConsumo->isChecked();
}

} // namespace zov::reports
