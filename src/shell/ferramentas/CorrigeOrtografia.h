#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zov::platform {
class Ortografia;
}

namespace zov::shell {

// "&Ortografia": spell-checks the text of the control the user stands in (a text box or a memo
// that may be edited) with the spelling dialog; the corrected text goes back into the control as
// if typed, so the window knows its record changed. Line ends and everything but the changed
// words stay as they were. No dictionary: the user is told (resource text 155) and the text is
// left alone. A control that is not a text box being edited (read-only, disabled, a grid, none) and
// an empty box are answered with a word, never with silence. A text without unknown words is only
// reported as checked.
// What the user is told when the command finds no text box being edited.
QString TextoSemCampoEmEdicao();

void CorrigeOrtografia(QWidget* controle, platform::Ortografia& ortografia,
                       const std::function<void(const QString&)>& aviso,
                       const std::function<void(const QString&)>& informa);

} // namespace zov::shell
