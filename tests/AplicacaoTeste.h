#pragma once

// What the widget test programs share: their one QApplication and readable QString failures.

#include "apoio/Espera.h"
#include "apoio/RelogioDaBusca.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE

// The program's QApplication, made on first use (offscreen under CTest). The lists' typed search
// runs on a stopped clock, so that no test depends on how fast its keys follow one another.
inline QApplication& AplicacaoDeTeste() {
    static int argc = 1;
    static char nome[] = "teste";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    [[maybe_unused]] static const bool fonte = zov::platform::DefineFonteDaAplicacao();
    static zov::teste::RelogioDaBuscaParado relogio;
    Q_UNUSED(app);
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

// Shows a top-level window and waits until it is the active window (the hang guard at most): keys and focus
// changes reach only the active window, and on a real X server without a window manager (Xvfb) a
// window is not active until it asks to be.
inline void MostraAtiva(QWidget& janela) {
    janela.show();
    janela.activateWindow();
    QDeadlineTimer prazo(zov::teste::kGuardaMs);
    while (!janela.isActiveWindow() && !prazo.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 50);
}
