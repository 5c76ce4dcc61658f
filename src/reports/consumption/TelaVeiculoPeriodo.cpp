/*
 * Builds the criteria frame of a vehicle and period report and checks it before the report runs.
 * The constructor makes the three fields under the txtCp names the caller's indices give, then
 * lays them out in index order. Veiculo, Inicio and Fim read the boxes at the time of the call, so
 * no copy can go stale. Executar uses them to refuse a bad criterion before handing over to the
 * base.
 */
#include "reports/consumption/TelaVeiculoPeriodo.h"

#include "reports/comum/ChecagemPeriodo.h"
#include "reports/comum/QuadroCriterios.h"
#include "reports/comum/SemFiltro.h"
#include "reports/consumption/CamposCriterio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace zov::reports {

TelaVeiculoPeriodo::TelaVeiculoPeriodo(long formId, int textoBase, const QString& titulo,
                                       std::unique_ptr<output::CorpoConsulta> corpo, Indices indices,
                                       QString mensagemVeiculo, int recursoQuadro, QWidget* parent)
    : TelaRelatorioBase(formId, textoBase, titulo, std::move(corpo), parent), m_mensagemVeiculo(std::move(mensagemVeiculo)) {
    // The report's fields take txtCp(4) onwards: the base's criterion row gives up its names.
    SemFiltro(*this);

    quadro = QuadroCriterios(Painel, recursoQuadro > 0 ? TextoDoRecurso(recursoQuadro, "Informe os Dados")
                                                       : QStringLiteral("Informe os Dados"));
    auto* g = GradeCriterios(quadro);
    const auto rotulo = [this](int i, const char* texto) {
        return RotuloCriterio(quadro, QStringLiteral("Label(%1)").arg(i), QString::fromUtf8(texto));
    };
    // The index goes into the object name: an inicio of 5 names the box "txtCp(5)".
    txtInicio = CampoData(quadro, QStringLiteral("txtCp(%1)").arg(indices.inicio));
    txtFim = CampoData(quadro, QStringLiteral("txtCp(%1)").arg(indices.fim));
    veiculo = new CampoCodigo(quadro, indices.veiculo, 3,
                              QStringLiteral("SELECT Placa & ' - ' & Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v"));
    veiculo->caixa->setToolTip(QStringLiteral("Código do veículo (o botão abre a lista de placas e descrições)"));
    // Rows in the order of the indices: the tab order follows them.
    struct Linha {
        int indice;
        QWidget* campo;
        QWidget* botao;
        const char* texto;
    };
    Linha linhas[] = {
        {indices.veiculo, veiculo->caixa, veiculo->botao, "Selecione o Veículo"},
        {indices.inicio, txtInicio, BotaoCalendario(txtInicio, indices.inicio), "Período Inicial"},
        {indices.fim, txtFim, BotaoCalendario(txtFim, indices.fim), "Período Final"},
    };
    // The fields were created dates first, whatever their indices. Sorting here lets one loop
    // place them and another chain them: with the vehicle at 6 and the dates at 4 and 5, the
    // vehicle comes last.
    std::sort(std::begin(linhas), std::end(linhas), [](const Linha& a, const Linha& b) { return a.indice < b.indice; });
    int r = 0;
    for (const Linha& l : linhas) {
        g->addWidget(rotulo(l.indice, l.texto), r, 0);
        g->addWidget(l.campo, r, 1);
        g->addWidget(l.botao, r, 2);
        // The vehicle takes two grid rows, its description going under the box. With the vehicle
        // first, it stands in row 0, the description in row 1 and the dates in rows 2 and 3.
        if (l.campo == veiculo->caixa)
            g->addWidget(veiculo->descricao, ++r, 1, 1, 2);
        ++r;
    }
    // Each call links one pair, so going in order chains all three boxes; the buttons are not in
    // the chain.
    for (size_t i = 1; i < std::size(linhas); ++i)
        QWidget::setTabOrder(linhas[i - 1].campo, linhas[i].campo);
    AcrescentaCriterios(quadro);
}

QString TelaVeiculoPeriodo::Veiculo() const {
    return veiculo->Codigo();
}

QDate TelaVeiculoPeriodo::Inicio() const {
    return DataDoCampo(txtInicio);
}

QDate TelaVeiculoPeriodo::Fim() const {
    return DataDoCampo(txtFim);
}

// A non-empty result is the refusal's message, and the base's run is then not reached. The checks
// apply to vgOq 0 only; other values go straight to the base.
QString TelaVeiculoPeriodo::Executar(int vgOq) {
    if (vgOq != 0)
        return TelaRelatorioBase::Executar(vgOq);
    AtualizaVariaveis(1);
    if (Veiculo().isEmpty()) {
        veiculo->caixa->setFocus();
        return m_mensagemVeiculo;
    }
    // The failure object tests true when a check failed; the two texts are for the initial and the
    // final date, in that order.
    if (const FalhaPeriodo falha = ChecaPeriodo(Inicio(), txtInicio, Fim(), txtFim,
                                                {QStringLiteral("Informe o Período Inicial correto!"),
                                                 QStringLiteral("Informe o Período Final correto!")}))
        return falha.Recusa();
    return TelaRelatorioBase::Executar(0);
}

} // namespace zov::reports
