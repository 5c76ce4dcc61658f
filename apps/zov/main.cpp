#include "shell/inicio/IniciaSessao.h"
#include "shell/inicio/Traducoes.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zov::shell::InstalaTraducoesQt(app);
    zov::shell::IniciaSessao sessao;
    if (!sessao.Main()) return 1;
    return app.exec();
}
