#pragma once

class QWidget;

namespace zov::reports {

// Puts a report window's own criteria (criterios, one widget with its layout) into the window's
// panel, across its width, above the row of its buttons.
void InsereCriterios(QWidget* painel, QWidget* criterios);

} // namespace zov::reports
