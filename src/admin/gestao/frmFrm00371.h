#pragma once

#include "shell/tela/Tela.h"

#include <QDialog>

class QTreeWidget;

namespace zov::admin {

// "Mudar Unidade Gestora": lists the units (name, data folder) with the current one chosen; OK
// closes the open windows and moves the program to the chosen unit (MudaUnidadeGestora).
class frmFrm00371 : public QDialog, public shell::Tela {
    Q_OBJECT
public:
    explicit frmFrm00371(QWidget* pai = nullptr);

private:
    void Ok();
    // Widens the names' column to the longest name, and the window with it.
    void AlargaParaOsNomes();

    QTreeWidget* m_lista;
};

} // namespace zov::admin
