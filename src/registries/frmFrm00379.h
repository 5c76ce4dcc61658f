#pragma once

#include "registries/JanelaCatalogo.h"

class QPushButton;

namespace zov::registries {

// The contracts with fuel stations: the header with its dates and contracted party, the litres
// contracted per fuel in a detail grid, and a button that links the contract to the vehicles of its
// secretariat (to every vehicle, after a question, when it has none) in one audited unit of work.
class frmFrm00379 : public JanelaCatalogo {
    Q_OBJECT

public:
    explicit frmFrm00379(QWidget* parent = nullptr);

    QPushButton* Botao() const { return m_botao; }
    // Adds the missing links of the shown contract; the number of links added, -1 when refused.
    int VinculaVeiculos();

private:
    QPushButton* m_botao = nullptr;
};

} // namespace zov::registries
