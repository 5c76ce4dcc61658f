#include "shell/inicio/IniciaSessao.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zov::shell::IniciaSessao sessao;
    if (!sessao.Main()) return 1;
    return app.exec();
}
