#pragma once

#include <QColor>
#include <QtGlobal>

namespace zov::core {

// Colours as the windows of the system hand them over: 0x00BBGGRR for a fixed colour, or a
// system colour 0x800000ii, where ii is the index of the colour in the desktop settings
// (2 active title bar, 8 window text, 15 button faces, ...).
using CorJanela = quint32;

inline constexpr CorJanela kCorTituloAtivo = 0x80000002;
inline constexpr CorJanela kCorTextoJanela = 0x80000008;
inline constexpr CorJanela kCorFaceBotao = 0x8000000F;

// True for a system colour (high byte 0x80).
constexpr bool EhCorSistema(CorJanela cor) {
    return (cor & 0xFF000000u) == 0x80000000u;
}

// The colour shown now for cor: a system colour is read from the application's present palette
// (an index the palette has no colour for gives the window background); any other value is taken as
// 0x00BBGGRR and its high byte ignored.
QColor TraduzCor(CorJanela cor);

} // namespace zov::core
