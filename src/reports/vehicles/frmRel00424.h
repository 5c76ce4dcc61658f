#pragma once

#include "output/TelaRelatorioBase.h"

class QComboBox;
class QLineEdit;

namespace zov::reports {

class CampoCodigo;
class CorpoMultas;

// "Demonstrativo de Multas": the fines due in a period (both dates required), of one secretariat,
// vehicle and driver or of all, paid, unpaid or both (the situation is required). The criteria are
// declared from the criteria kit and checked before any query; the window writes nothing. It opens
// on "Vídeo" and "Gráfico" whatever the entity's printer setting.
class frmRel00424 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00424(QWidget* parent = nullptr);
    CorpoMultas& Multas();

    CampoCodigo* secretaria = nullptr; // txtCp(4)
    CampoCodigo* veiculo = nullptr;    // txtCp(5)
    CampoCodigo* motorista = nullptr;  // txtCp(6)
    QLineEdit* txtInicio = nullptr;    // txtCp(7)
    QLineEdit* txtFim = nullptr;       // txtCp(8)
    QComboBox* situacao = nullptr;     // txtCp(9): "1-TODAS", "2-PAGAS", "3-NÃO PAGAS"

protected:
    void CopiaCriterios() override;
};

} // namespace zov::reports
