#pragma once

#include "shell/principal/MenuPrincipal.h"

#include <vector>

namespace zov::shell {

// One button of the main window's tool bar panTools. Pictures and texts are resource numbers;
// 0 means none.
struct BotaoBarra {
    const char* nome; // object name: "botSalva", "Botao(0)"
    int figura;       // picture while enabled
    int figura2;      // picture while disabled
    int dica;         // tool tip text
    int titulo;       // caption text
    AcaoMenu acao;
    const char* alvo;  // window, program or command, as in the menu table
    bool incluiDepois; // after the window is shown, a new record is started on it
};

// The buttons in the order they are built, placed and given their pictures and texts.
const std::vector<BotaoBarra>& TabelaBotoesPrincipal();

// Resource numbers of the rest of the tool bar and the status line.
inline constexpr int kFiguraBarra = 1000;         // panTools background
inline constexpr int kFiguraPainelUsuario = 1004; // Painel(0) background
inline constexpr int kTextoPainelUsuario = 326;   // Label(0) caption
inline constexpr int kFiguraBotaoLista = 3;       // bottxtCampo0
inline constexpr int kFiguraAreaCliente = 6;      // behind the windows
inline constexpr int kTextoSaida = 294;           // exit line of the audit log

} // namespace zov::shell
