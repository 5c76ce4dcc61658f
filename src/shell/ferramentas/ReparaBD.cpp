/*
 * Asks for confirmation, runs the daily maintenance over the databases and reports success; false
 * means either that the user declined or that the maintenance was not completed.
 */
#include "shell/ferramentas/ReparaBD.h"

#include "core/dialogos/LeitorTextos.h"
#include "core/bancos/ManutencaoDiaria.h"
#include "platform/ui/CursorEspera.h"
#include "shell/ferramentas/AuxiliaresFerramentas.h"

#include <QApplication>
#include <QGuiApplication>

namespace zov::shell {

bool ReparaBD(const std::function<bool(const QString&)>& confirma, const std::function<void(const QString&)>& informa) {
    QApplication::beep();
    if (!confirma(core::TextoRecursoOu(36, "Confirma a reparação de todos os bancos de dados?"))) return false;
    const bool feita = [] {
        // Lives only inside the lambda, so the wait cursor ends before informa shows its message.
        const platform::CursorEspera cursor;
        return core::ManutencaoDiaria();
    }();
    if (feita) {
        QApplication::beep();
        informa(core::TextoRecursoOu(37, "Reparação concluída com sucesso."));
    }
    return feita;
}

} // namespace zov::shell
