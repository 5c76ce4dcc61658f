#pragma once

#include "reports/comum/TelaLista.h"

namespace zov::reports {

// "Relação de Secretarias": one line per secretariat (code, name, person in charge, appointment
// act) under a heading repeated on every page; rows and order chosen only through the filter. The
// list itself is ListaSecretarias().
class frmRel00328 : public TelaLista {
    Q_OBJECT
public:
    explicit frmRel00328(QWidget* parent = nullptr);
};

} // namespace zov::reports
