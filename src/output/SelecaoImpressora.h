#pragma once

#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <optional>

class QWidget;

namespace zov::output {

// The printer of the program: the one chosen in the printer set-up, else the system's default. A
// choice in the set-up changes only this program's printer, never the station's default.
QString ImpressoraDoPrograma();
void DefineImpressoraDoPrograma(const QString& nome);
int OrientacaoDoPrograma(); // 1 portrait, 2 landscape

// The default printer as shown in the report windows: its name, followed by " em " and the port
// when the device entry names a parallel port ("Matricial,winspool,LPT1:" → "Matricial em LPT1:").
QString ImpressoraPadraoDe(const QString& dispositivo);
QString ImpressoraPadrao();

// The paper of a printer: the one chosen for it in the printer set-up, else the printer's own
// default paper (an invalid size when the printer is unknown).
QPageSize PapelDaImpressora(const QString& impressora);

// Width and height (mm) of the printable area of a printer's paper in an orientation (1 portrait,
// 2 landscape); empty when there is no such printer.
std::optional<QSizeF> AreaImpressaoMm(const QString& impressora, int orientacao);

// The print set-up dialog: printer and orientation. False when cancelled (nothing changes).
bool ConfiguraImpressora(QWidget* pai);

} // namespace zov::output
