#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace zov::reports {

// A month box: two digits, a single digit filled with "0" on the left when the box is left
// ("3" becomes "03").
QLineEdit* CampoMes(QWidget* pai, const QString& nome);
// The month typed, 1 to 12; 0 when the box holds no month.
int MesDoCampo(const QLineEdit* campo);

} // namespace zov::reports
