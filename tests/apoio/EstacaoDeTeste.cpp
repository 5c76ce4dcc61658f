/*
 * Fills the session globals of a helper process and holds its start until the test answers.
 */
#include "apoio/EstacaoDeTeste.h"

#include "core/sessao/Sessao.h"

#include <QStringList>

#include <iostream>
#include <string>

#include <unistd.h>

namespace zov::core::teste {

void EntraComoEstacao(const QString& pasta) {
    // File names are appended directly below, so the slash must be there.
    const QString comBarra = pasta.endsWith(u'/') ? pasta : pasta + u'/';
    CarregaChaves(comBarra + QStringLiteral("ZOV.INI"));
    for (auto& dir : gDirBancos)
        dir = comBarra;
    gArqIni = comBarra + QStringLiteral("unidade.ini");
    gEstacao = QStringLiteral("ESTACAO %1 - ").arg(::getpid());
    gIdentificacao = ::getpid();
}

void AguardaLargada() {
    // std::endl flushes, so a test reading a pipe sees the word before this process blocks.
    std::cout << "pronto" << std::endl;
    std::string linha;
    std::getline(std::cin, linha);
}

} // namespace zov::core::teste
