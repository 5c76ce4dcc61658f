#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

class CorpoConsultaPlaca;

// "Imprimir Consulta por Placa": the fill-ups of the vehicle last found in the plate consult,
// which opens this window and hands the vehicle's code over in the hidden box txtCp(5). The window
// names the vehicle it will print (labVeiculo), or says that no vehicle was found yet (and then
// prints nothing). It has no menu item.
class frmRel00439 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00439(QWidget* parent = nullptr);

    CorpoConsultaPlaca& CorpoPlaca();

    static inline const QString kSemVeiculo =
        QStringLiteral("Nenhum veículo foi encontrado na Consulta por Placa: pesquise uma placa antes de imprimir.");

protected:
    bool FiltroComTitulo() const override { return true; }
};

} // namespace zov::reports
