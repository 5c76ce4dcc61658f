#pragma once

#include "shell/entrada/TelaEntrada.h"

namespace zov::lancamentos {

// The monthly value limits of the vehicles: a header per vehicle (its plate always taken from the
// vehicle record at save) with one row per month ("MM/YYYY") and its limit in reais, which the
// fill-up checks read.
class frmFrm00406 : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit frmFrm00406(QWidget* parent = nullptr);

protected:
    QString Valida() override;
    QString Gancho(int codigo) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace zov::lancamentos
