#pragma once

#include "shell/tela/ConfiguracaoTela.h"

namespace zov::shell {

class Tela;

// Sizes a window to its entry panel and then applies its settings (LeConfiguracaoTela). Unless the
// window is the query grid, and only for the main window or a window with a border that is not
// minimised: the window's client area becomes the panel Painel(0) widened by the side logo
// picLogotipo (the window frame, 200 by 470 twips in the stored sizes, is kept outside the client
// area by the window system). A window without the panel keeps its size.
void PosicionaTela(Tela& janela, const LocalConfiguracao& local,
                   const std::function<QStringList()>& indices = {});

// Centres a window in its normal state: the main window in the desktop's work area (the whole
// screen when the work area is not known), a child of the main window in the main window's client
// area, any other window on the screen.
void CentralizaForm(Tela& janela);

// The rectangle that centres a window of size tamanho in area.
QRect Centraliza(const QSize& tamanho, const QRect& area);

// Lays the panel over the client area right of the side logo and, for a kind 1 window with a
// browse grid, the grid too (RedimensionaGrade). Nothing for a minimised window.
void RedimensionaTela(Tela& janela);

// In grid view only, and only when the grid does not already fill the client area: the strip of
// filter boxes (picFundo) goes along the top right of the logo, keeping its height, and the grid
// fills the rest; without the strip the grid fills the whole area right of the logo.
void RedimensionaGrade(Tela& janela);

} // namespace zov::shell
