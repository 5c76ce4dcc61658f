#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zov::shell {

// How the main window brings a window forward (the openers of AbridorJanelas).
enum class TipoJanela {
    Entrada,   // a window of the client area: restored when minimised, else shown; focused
    Modal,     // shown modally; the opener waits until it closes
    Relatorio, // a report window: as Entrada, its preview standing in while the preview is shown
    NaoModal   // a tool window restored when minimised, else shown
};

// Everything the program knows about one window, written once by the subsystem that owns it: the
// main window's menu, its openers, the rights of its menu item and the report opener are all
// built from these descriptors.
struct DescritorJanela {
    QString classe;   // the window's class name, its object name and opener key ("frmFrm00307")
    long formulario;  // its screen number (vgFormID; 0 for a window without one)
    QString itemMenu; // object name of the menu item that opens it ("Menu_Frm00307"); empty: none
    QString titulo;   // its caption, for messages about it
    TipoJanela tipo = TipoJanela::Entrada;
    // The tables of database 0 whose consult right the group needs to see the menu item.
    QStringList tabelasDireito = {};
    // Makes the window (one instance at a time); empty while the window is not built yet, which
    // leaves its menu item and buttons disabled.
    std::function<QWidget*()> fabrica = {};
};

// The descriptors one subsystem contributes.
using ListaJanelas = QList<DescritorJanela>;

} // namespace zov::shell
