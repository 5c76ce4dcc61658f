#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace zov::lancamentos {

// The factories of the trip, fine and due-consult windows by class name, for the main window's
// openers.
void RegistraJanelasViagens(QHash<QString, std::function<QWidget*()>>& fabricas);

} // namespace zov::lancamentos
