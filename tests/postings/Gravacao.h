#pragma once

// The ways a clerk saves a data window, for the tests that type into one and save it each way.

#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"

#include "platform/ui/TarvoBotao.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/tela/CodigosTela.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace zov::teste {

enum class Gravacao { CtrlS, BarraDeFerramentas, Menu, Fechamento };

inline const char* NomeDe(Gravacao g) {
    switch (g) {
    case Gravacao::CtrlS: return "CtrlS";
    case Gravacao::BarraDeFerramentas: return "Barra";
    case Gravacao::Menu: return "Menu";
    case Gravacao::Fechamento: return "Fechamento";
    }
    return "";
}

// What closing the window is expected to end in.
enum class AoFechar {
    Fecha,      // the save goes through and the window closes
    OuRecusa,   // or the save is refused and the window stays in its edit (the caller checks why)
};

// Saves `janela` the way `g` says, the keys typed in `foco`. Closing answers Yes to the question of
// saving and waits for the window to close (or, when allowed, to stay with its save refused); a
// closed window is deleted at once, so the next opening of its class makes a new one. True when the
// window closed.
inline bool Grava(AmbienteJanelas& a, shell::TelaEntrada* janela, Gravacao g, QWidget* foco,
                  AoFechar fim = AoFechar::Fecha) {
    bool fechou = false;
    switch (g) {
    case Gravacao::CtrlS: QTest::keyClick(foco, Qt::Key_S, Qt::ControlModifier); break;
    case Gravacao::BarraDeFerramentas: a.principal->Botao(QStringLiteral("botSalva"))->click(); break;
    case Gravacao::Menu: a.Menu(QStringLiteral("Menu_Salva")); break;
    case Gravacao::Fechamento: {
        a.respostaSaida = shell::RespostaSaida::Sim;
        QPointer<shell::TelaEntrada> w = janela;
        w->close();
        const auto fechada = [&] { return !w || !w->isVisible(); };
        (void)EsperaQue([&] {
            return fechada() || (fim == AoFechar::OuRecusa && w->vgSituacao != shell::SituacaoTela::Navegando);
        });
        fechou = fechada();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        break;
    }
    }
    QApplication::processEvents();
    return fechou;
}

} // namespace zov::teste
