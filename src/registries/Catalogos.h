#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace zov::registries {

// The factories of the registry windows by class name ("frmFrm00309", ...), for the main window's
// openers.
using FabricasJanelas = QHash<QString, std::function<QWidget*()>>;
void RegistraJanelas(FabricasJanelas& fabricas);

} // namespace zov::registries
