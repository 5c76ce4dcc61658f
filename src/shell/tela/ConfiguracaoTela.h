#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zov::shell {

class Tela;

// Where a window's settings live: the managing unit's INI file (gArqIni) and the station prefix
// (gEstacao: the station name followed by " - ").
struct LocalConfiguracao {
    QString arquivo;
    QString estacao;
};

// The INI section of janela: the station prefix, the window's name (objectName), " - " and its caption
// up to the first non-breaking space.
QString SecaoTela(const Tela& janela, const LocalConfiguracao& local);
// The same section for a window named nome with that caption, without the window.
QString SecaoTela(const QString& nome, const QString& legenda, const LocalConfiguracao& local);

// The order-selector item of the default index: the selectable indexes of the main table (foreign-key
// indexes and names holding "~" already left out, in the collection's order) count from 2; the first
// equal to indDefault ignoring case gives its item. 2 when none matches or indDefault is empty.
int PosicaoIndicePadrao(const QStringList& indices, const QString& indDefault);

// A window rectangle moved so that it lies inside area: a window wider or taller than the area goes
// to the area's left or top edge; the size is kept.
QRect AjustaNaArea(const QRect& janela, const QRect& area);

// A window rectangle made to fit area: no wider and no taller than the area, then moved inside it
// (AjustaNaArea).
QRect CabeNaArea(const QRect& janela, const QRect& area);

// Where a window may lie: a child of the main window in the main window's client area, any other
// window in the work area of its screen (the whole screen when no work area is known).
QRect AreaDisponivel(QWidget* moldura);

// Fits a window in its normal state into AreaDisponivel, its frame included once the window system
// has drawn one.
void CabeNaAreaDisponivel(QWidget* moldura);

// The widget whose position and size stand for janela: its sub-window frame when it is a child of
// the main window, else janela itself.
QWidget* MolduraDe(QWidget* janela);

// Without a settings file (local.arquivo empty) the routines below do nothing.

// Moves janela's frame to the "Left" and "Top" saved for it on this station, inside its area; true
// when a position was saved. The size is left alone (a child window's size is its own).
bool LePosicaoSalva(Tela& janela, const LocalConfiguracao& local);

// Applies the settings saved for janela on this station (missing keys leave things as they are, or
// give the stated default):
//  - "Left", "Top" (twips), always; "Width", "Height" for the main window or a window with a border.
//    The window is then made to fit its area (CabeNaArea: the work area of the screen, or the main
//    window's client area), so that a size or position saved on a larger screen, or a size that grew
//    past the screen, does not put it or its buttons out of reach;
//  - vgCaracteristica 5: the graph's keys through LeConfiguracaoGrafico;
//  - vgCaracteristica neither 0 nor 5, and report windows: "Ultimo filtro", "Ultimo filtro com
//    titulo", "Ultima ordem", "Ultima ordem com titulo" (missing: empty);
//  - vgCaracteristica neither 0, 5 nor 6: "Em browse" (missing: 0) and "Coord ant" into the window's Tag;
//  - kinds 1 and 5 with vgTemBrowse: "Alt dbgBrowse", and when it was found and the grid's Tag is "1"
//    "Larg dbgBrowse n" for each column (0 hides it);
//  - kind 1: "Indice" into vgIndEmUso; missing gives PosicaoIndicePadrao(indices(), vgIndDefault)
//    when vgIndDefault is set (indices is asked only then), else 2; then for each detail grid i
//    "Alt grd i" and, when found and the grid's Tag is "1", "Larg grd i n".
// A kind 1 or 5 window without a browse grid ends in form view (vgEmBrowse 0). Values longer than 199
// characters come back cut.
void LeConfiguracaoTela(Tela& janela, const LocalConfiguracao& local,
                        const std::function<QStringList()>& indices = {});

// Writes the settings that LeConfiguracaoTela reads, under these conditions: position and size only
// while the window is in its normal state; filter and order as on reading; "Em browse" and "Coord ant"
// when vgCaracteristica is neither 0 nor 5; the browse grid's keys as on reading (column widths only
// when its Tag is "1", "0" for a hidden column); "Indice" for kind 1 unless vgIndEmUso is 1 while the
// window has neither a user order nor a user filter; the detail grids' keys for kind 1. A failed write
// is ignored, as the profile functions' callers do.
void SalvaConfiguracaoTela(Tela& janela, const LocalConfiguracao& local);

} // namespace zov::shell
