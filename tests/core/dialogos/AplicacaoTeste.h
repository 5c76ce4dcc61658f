#pragma once

#include "core/dialogos/LeitorTextos.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>

namespace zov::core::teste {

// The one QApplication of the test program, built by the first test that needs it.
inline QApplication& Aplicacao() {
    static int argc = 1;
    static char nome[] = "test_core_dialogos";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    [[maybe_unused]] static const bool fonte = zov::platform::DefineFonteDaAplicacao();
    Q_UNUSED(app);
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

// Resource texts that name themselves ("T54"), so that a test sees which numbers were used.
inline QString TextoFalso(int numero) {
    return QStringLiteral("T%1").arg(numero);
}

// Installs TextoFalso for the lifetime of the object.
class TextosFalsos {
public:
    TextosFalsos() : m_anterior(DefineLeitorTextos(TextoFalso)) {}
    ~TextosFalsos() { DefineLeitorTextos(m_anterior); }

private:
    LeitorTexto m_anterior;
};

} // namespace zov::core::teste
