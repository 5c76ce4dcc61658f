#pragma once

#include "apoio/RelogioDaBusca.h"
#include "core/base/Separadores.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QString>
#include <ostream>

// Readable QString in the test messages.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace zov::shell::teste {

// The one application object of the test program (widgets and clipboard need it). It is never
// destroyed: at exit Qt's own globals are already gone.
inline QApplication& Aplicacao() {
    static int argc = 1;
    static char nome[] = "test_shell_campos";
    static char* argv[] = {nome, nullptr};
    static auto* aplicacao = new QApplication(argc, argv);
    [[maybe_unused]] static const bool fonte = zov::platform::DefineFonteDaAplicacao();
    static zov::teste::RelogioDaBuscaParado relogio; // typed searches never depend on the machine's speed
    return *aplicacao;
}

// Texts of the tables are written with "," decimals and "." grouping; with the other system
// separators both marks swap.
inline QString NoSistema(const QString& texto) {
    if (core::gSepDecimal == QLatin1String(",")) return texto;
    QString trocado = texto;
    for (QChar& c : trocado)
        c = c == QLatin1Char(',') ? QLatin1Char('.') : c == QLatin1Char('.') ? QLatin1Char(',') : c;
    return trocado;
}

} // namespace zov::shell::teste
