#pragma once

// Why a box lost or took the focus, as the boxes' own checks need to know it.
#include <Qt>

namespace zov::shell {

// The clerk moved on from the box: Tab, Shift+Tab or a click elsewhere.
inline bool SaidaDoUsuario(Qt::FocusReason razao) {
    return razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason;
}

// A menu, a message box or a question took the focus for a while: the box was not left, and gets
// the focus back when it closes.
inline bool FocoEmprestado(Qt::FocusReason razao) {
    return razao == Qt::PopupFocusReason || razao == Qt::ActiveWindowFocusReason;
}

} // namespace zov::shell
