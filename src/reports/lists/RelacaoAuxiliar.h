#pragma once

#include "reports/comum/TelaLista.h"

namespace zov::reports {

// The plain lists of four auxiliary registries of the fleet database (screens 331 to 334): trip
// natures, service types, replacement parts, fuels and lubricants. The lists themselves are
// ListaAuxiliar(formId).
class RelacaoAuxiliar : public TelaLista {
    Q_OBJECT
public:
    // formId: 331, 332, 333 or 334.
    explicit RelacaoAuxiliar(long formId, QWidget* parent = nullptr);
};

} // namespace zov::reports
