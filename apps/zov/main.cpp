#include "shell/campos/PopupsCampo.h"
#include "shell/inicio/IniciaSessao.h"
#include "shell/inicio/Traducoes.h"
#include "shell/popups/PopupsCampos.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zov::shell::InstalaTraducoesQt(app);
    // The look-up lists, calendars and the calculator that the entry fields open with F4.
    zov::shell::PopupsCampos popups;
    zov::shell::PopupsCampo::DefineAtual(&popups);
    zov::shell::IniciaSessao sessao;
    if (!sessao.Main()) return 1;
    const int resultado = app.exec();
    zov::shell::PopupsCampo::DefineAtual(nullptr);
    return resultado;
}
