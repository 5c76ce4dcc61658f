#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/trips/CamposCriterio.h"

#include <QDate>

class QLabel;

namespace zov::shell {
class ListaConsulta;
}

namespace zov::reports {

class CorpoServicosVeiculo;

// "Relação de Serviços por Veículo": the services of one vehicle in a period, each with its
// supplier, items and total, and the grand total.
class frmRel00362 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00362(QWidget* parent = nullptr);

    QString Executar(int vgOq) override;
    CorpoServicosVeiculo& CorpoServicos();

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
