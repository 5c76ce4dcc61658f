#pragma once

#include "engine/Costura.h"

#include <QString>

class QWidget;

namespace zov::platform::costuras {

// The picture file a picture box's Load takes in place of the file dialog's answer (empty: the
// user gave up): a test hands a file without a dialog.
inline Costura<QString(QWidget* pai)> EscolhaDeFigura;

} // namespace zov::platform::costuras
