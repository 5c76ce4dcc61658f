#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace zov::lancamentos {

// Adds the fuel posting windows to the factories by class name (their menu items become enabled).
void RegistraJanelasCombustivel(QHash<QString, std::function<QWidget*()>>& fabricas);

} // namespace zov::lancamentos
