#pragma once

// What the widget test programs share: their one QApplication and readable QString failures.

#include <QApplication>
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE

// The program's QApplication, made on first use (offscreen under CTest).
inline QApplication& AplicacaoDeTeste() {
    static int argc = 1;
    static char nome[] = "teste";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    Q_UNUSED(app);
    return *static_cast<QApplication*>(QCoreApplication::instance());
}
