#pragma once

#include "registries/JanelaCatalogo.h"

namespace zov::registries {

// The secretariats: a numbered two-digit code, the name, the responsible person and the act that
// appointed them; the quick-insert marker box txtCp(4) stays hidden.
class frmFrm00311 : public JanelaCatalogo {
    Q_OBJECT

public:
    explicit frmFrm00311(QWidget* parent = nullptr);
};

} // namespace zov::registries
