#include "registries/Catalogos.h"
#include "shell/entrada/LigacaoEntrada.h"
#include "shell/inicio/IniciaSessao.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zov::shell::ServicosSessao servicos = zov::shell::ServicosPadrao();
    zov::registries::RegistraJanelas(servicos.principal.fabricas);
    zov::shell::IniciaSessao* atual = nullptr;
    zov::shell::LigaEntrada(servicos.principal, [&atual] { return atual ? atual->Janela() : nullptr; });
    zov::shell::IniciaSessao sessao(std::move(servicos));
    atual = &sessao;
    if (!sessao.Main()) return 1;
    return app.exec();
}
