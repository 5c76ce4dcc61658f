#pragma once

#include "shell/entrada/TelaEntrada.h"

namespace zov::lancamentos {

// The fill-up consult: every fill-up item, with the base's filter, search, order and print, in grid
// view, and never a change whatever the user's rights. It only reads: opening it writes nothing.
class frmFrm00409 : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit frmFrm00409(QWidget* parent = nullptr);

    void Reposition() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void SomenteLeitura();
};

} // namespace zov::lancamentos
