/*
 * Tries the modal widget, then the active window, then a scan of the top-level widgets, and stops
 * at the first that answers.
 */
#include "shell/tela/DonoDaMensagem.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace zov::shell {

namespace {

bool JanelaVisivel(const QWidget* w) {
    // Popups, tooltips and splash screens are top-level and visible too, but short-lived: a box
    // parented to one would be destroyed with it.
    const Qt::WindowType tipo = w->windowType();
    return w->isWindow() && w->isVisible() && tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::SplashScreen;
}

// The window of the work area that is active in that window, if it holds a work area.
QWidget* JanelaAtivaDaArea(QWidget& janela) {
    auto* principal = qobject_cast<QMainWindow*>(&janela);
    auto* area = principal ? qobject_cast<QMdiArea*>(principal->centralWidget()) : nullptr;
    // Also finds an area nested deeper than the central widget, or in a window that is no
    // QMainWindow.
    if (!area) area = janela.findChild<QMdiArea*>();
    QMdiSubWindow* moldura = area ? area->activeSubWindow() : nullptr;
    return moldura ? moldura->widget() : nullptr;
}

} // namespace

QWidget* DonoDaMensagem() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* ativa = QApplication::activeWindow()) {
        QWidget* daArea = JanelaAtivaDaArea(*ativa);
        return daArea ? daArea : ativa;
    }
    QWidget* qualquer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!JanelaVisivel(w)) continue;
        if (qobject_cast<QMainWindow*>(w)) return w;
        // Only a fallback: a main window may still come later in the list.
        if (!qualquer) qualquer = w;
    }
    return qualquer;
}

} // namespace zov::shell
