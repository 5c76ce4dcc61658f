#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

class CorpoMultas;

// "Demonstrativo de Multas": the fines due in a period (both dates required, txtCp(7), txtCp(8)), of
// one secretariat, vehicle and driver (txtCp(4), txtCp(5), txtCp(6)) or of all, paid, unpaid or
// both (the situation is required). The criteria are declared from the criteria kit and checked
// before any query; the window writes nothing. It opens on "Vídeo" and "Gráfico" whatever the
// entity's printer setting.
class frmRel00424 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00424(QWidget* parent = nullptr);
    CorpoMultas& Multas();

protected:
    void CopiaCriterios() override;

private:
    QString m_situacao; // chosen in txtCp(9): "1-TODAS", "2-PAGAS", "3-NÃO PAGAS"
};

} // namespace zov::reports
