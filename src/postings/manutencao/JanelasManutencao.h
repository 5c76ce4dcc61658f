#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace zov::lancamentos {

// The factories of the maintenance posting windows by class name (frmFrm00324, frmFrm00326,
// frmFrm00417), for the main window's openers.
void RegistraJanelasManutencao(QHash<QString, std::function<QWidget*()>>& fabricas);

} // namespace zov::lancamentos
