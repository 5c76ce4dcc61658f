#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QEvent;

namespace zov::platform {

// The main window's status line as the controls see it: a key, a paste or a cell edit a control
// cannot take is answered at once, with a beep and the reason on the status line, so that nothing
// typed is dropped or cut without a word.
class LinhaEstado {
public:
    using Mostra = std::function<void(const QString& texto)>;

    // Who shows the texts (the main window's status line); without one, only the beep sounds.
    static void Define(Mostra mostra);
    // Shows a text without a beep (the state of the edit lock).
    static void Informa(const QString& texto);
    // A refusal: a beep and its reason.
    static void Recusa(const QString& motivo);
    // Withdraws a refusal still shown: the line shows again the last text given by Informa.
    static void Retira(const QString& motivo);
    // The last text shown (empty when none since the program started).
    static QString Ultimo();
};

// Puts the caret at the start of an empty masked line box (a date "  /  /") when a click brings
// it the focus, so that the digits typed next fill it from its first place. Installed on the
// application by the main window.
class CaretNoInicio : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace zov::platform
