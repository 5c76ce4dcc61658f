#include "shell/tela/DonoDaMensagem.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

namespace zov::shell {

namespace {

bool JanelaVisivel(const QWidget* w) {
    const Qt::WindowType tipo = w->windowType();
    return w->isWindow() && w->isVisible() && tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::SplashScreen;
}

} // namespace

QWidget* DonoDaMensagem() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* ativa = QApplication::activeWindow()) return ativa;
    QWidget* qualquer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!JanelaVisivel(w)) continue;
        if (qobject_cast<QMainWindow*>(w)) return w;
        if (!qualquer) qualquer = w;
    }
    return qualquer;
}

} // namespace zov::shell
