#pragma once

#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace zov::output {

class SuperficieImpressora;

// The printer of the program: the one chosen in the printer set-up, else the system's default
// (costuras::ImpressoraDaEstacao in a test). A
// choice in the set-up changes only this program's printer, never the station's default. Empty
// when the station has no printer, or when the set-up chose a PDF file instead of a printer.
QString ImpressoraDoPrograma();
void DefineImpressoraDoPrograma(const QString& nome);
// The PDF file the printer set-up chose ("print to file"), else empty: printing then writes it.
QString ArquivoPdfDoPrograma();
// Takes the printer set-up dialog's answer as the program's printer: a PDF file when the user
// chose to print to a file, else the named printer.
void AdotaImpressoraDoDialogo(const QPrinter& escolhida);
// Gives a printer the program's set-up: its printer (or PDF file), the paper chosen for it (else
// the queue's own) and the orientation.
void AplicaConfiguracaoDoPrograma(QPrinter& impressora);
// A printer surface on the program's printer (or its PDF file) with the set-up's paper and
// orientation; nullptr when there is neither, so nothing is ever sent silently to a printer the
// user did not choose.
std::unique_ptr<SuperficieImpressora> NovaImpressoraDoPrograma();
// True when a print has somewhere to go: the program's printer or the PDF file of the set-up.
bool HaImpressoraNaEstacao();
// The message for a print asked for with no printer to print on.
QString TextoSemImpressora();
// Where a print went, as the user is told at its end: the printer's name, or the PDF file. documento
// names what was printed ("Relatório", "Gráfico"), so that the user reads what the file holds.
QString TextoImpresso(SuperficieImpressora& impressora, const QString& documento = QStringLiteral("Relatório"));
int OrientacaoDoPrograma(); // 1 portrait, 2 landscape

// The default printer as shown in the report windows: its name, followed by " em " and the port
// when the device entry names a parallel port ("Matricial,winspool,LPT1:" → "Matricial em LPT1:").
QString ImpressoraPadraoDe(const QString& dispositivo);
// The program's printer as the windows show it; "Arquivo PDF: <file>" when the set-up chose a PDF
// file, "(nenhuma)" without a printer.
QString ImpressoraPadrao();

// The paper of a printer: the one chosen for it in the printer set-up, else the printer's own
// default paper (an invalid size when the printer is unknown).
QPageSize PapelDaImpressora(const QString& impressora);

// Width and height (mm) of the printable area of a printer's paper in an orientation (1 portrait,
// 2 landscape); empty when there is no such printer.
std::optional<QSizeF> AreaImpressaoMm(const QString& impressora, int orientacao);

// The print set-up dialog: printer, paper and orientation, opened on the program's set-up. False
// when cancelled (nothing changes).
bool ConfiguraImpressora(QWidget* pai);
// The set-up's own touches on the print dialog: title, no page range, a confirm button that does
// not read "Imprimir".
void PreparaDialogoConfiguracao(QPrintDialog& dialogo);

} // namespace zov::output
