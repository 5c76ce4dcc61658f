#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace zov::reports {

// The factories of the registry list reports by class name ("frmRel00328", "frmRel00331" to
// "frmRel00334"), for the main window's report openers. Each window made has its e-mail
// destination installed.
using FabricasRelatorios = QHash<QString, std::function<QWidget*()>>;
void RegistraRelatoriosListas(FabricasRelatorios& fabricas);

// The preview that stands in for a report window of this program while that window is hidden
// behind it (its vgFP when vgVisivel is false); nullptr otherwise.
QWidget* PreviewDoRelatorio(QWidget* relatorio);

} // namespace zov::reports
