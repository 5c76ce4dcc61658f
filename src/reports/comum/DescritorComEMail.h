#pragma once

#include "output/mail/EMailRelatorio.h"
#include "shell/janelas/DescritorJanela.h"

#include <QString>

namespace zov::reports {

// The descriptor of report window T ("frmRel" and its five-digit screen number): its menu item
// (none for a window opened only by another window), caption and rights table. The window made
// has its e-mail destination installed.
template <class T>
shell::DescritorJanela DescritorComEMail(long tela, const char* menu, const char* titulo, const char* tabela) {
    return {QStringLiteral("frmRel%1").arg(tela, 5, 10, QChar(u'0')), tela, menu ? QString::fromUtf8(menu) : QString(),
            QString::fromUtf8(titulo), shell::TipoJanela::Relatorio, {QString::fromUtf8(tabela)},
            []() -> QWidget* {
                auto* janela = new T();
                output::InstalaEMail(*janela);
                return janela;
            }};
}

} // namespace zov::reports
