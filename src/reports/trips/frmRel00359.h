#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/trips/CamposCriterio.h"

#include <QDate>

class QLabel;

namespace zov::shell {
class ListaConsulta;
}

namespace zov::reports {

class CorpoPecasPorVeiculo;

// "Reposição de Peças por Veículo": the parts replaced on one vehicle in a period, with each
// posting's total, discount and net value and the grand total.
class frmRel00359 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00359(QWidget* parent = nullptr);

    QString Executar(int vgOq) override;
    CorpoPecasPorVeiculo& CorpoPecas();

    QDate DataInicial, DataFinal;
    QString VeiculoEscolhido;
    CampoCriterio txtInicial;  // txtCp(5) "Período Inicial"
    CampoCriterio txtFinal;    // txtCp(6) "Período Final"
    CampoCriterio txtVeiculo;  // txtCp(7) "Selecione um veículo"
    QLabel* labVeiculo = nullptr;

protected:
    bool UsaTrel() const override { return true; }
    void CopiaCriterios() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AbreListaVeiculos();
    void MostraVeiculo();

    shell::ListaConsulta* m_lista = nullptr;
};

} // namespace zov::reports
