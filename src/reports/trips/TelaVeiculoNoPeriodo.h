#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/comum/CamposCriterio.h"

#include <QString>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace zov::reports {

// The criteria window of a report on one vehicle over a period: the period (the final date offered
// at the end of the initial date's month), the vehicle by code with its list (F4 or the button) and
// its description, each required, checked in that order before any query.
class TelaVeiculoNoPeriodo : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    // corpo keeps the criteria: it is a CriterioVeiculoNoPeriodo.
    TelaVeiculoNoPeriodo(long numero, int textoBase, const QString& titulo,
                         std::unique_ptr<output::CorpoConsulta> corpo, QWidget* parent);

    QLineEdit* txtInicial = nullptr; // txtCp(5) "Período Inicial"
    QLineEdit* txtFinal = nullptr;   // txtCp(6) "Período Final"
    CampoCriterio txtVeiculo;        // txtCp(7) "Selecione um veículo"
    QLabel* labVeiculo = nullptr;

protected:
    bool UsaTrel() const override { return true; }

private:
    // The vehicle's list button and its description under the box.
    void MontaListaVeiculos(QGroupBox* quadro);
};

} // namespace zov::reports
