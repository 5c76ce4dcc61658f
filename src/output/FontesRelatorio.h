#pragma once

#include <QFont>
#include <QString>

namespace zov::output {

// The fonts the report layouts were drawn for, mapped once to the metric-compatible Liberation
// families installed with the program, so that widths, truncation (L=) and page breaks come out
// as the layouts expect: "Courier New" → Liberation Mono, "Arial" and "MS Sans Serif" → Liberation
// Sans, "Arial Narrow" → Liberation Sans Narrow. Other names pass unchanged.
QString FamiliaReal(const QString& nome);

// Gives the font a layout's family: drawn in FamiliaReal(nome), while the layout's own name stays
// with the font (FamiliaDoLayout) for the files opened on other machines (HTML, Word).
void DefineFamilia(QFont& fonte, const QString& nome);
// The layout's name of a font set by DefineFamilia ("Courier New"), else its family.
QString FamiliaDoLayout(const QFont& fonte);

// A font of the layouts at a size in points (fractions kept: 8.25 stays 8.25).
QFont FonteRelatorio(const QString& nome, double pontos);

// The two base fonts of a run: "MS Sans Serif" 8.25 (graphic) and "Courier New" 8 (text mode).
QFont FonteGrafica();
QFont FonteTexto();

// Twips per millimetre of the page coordinates.
inline constexpr double kTwipsPorMm = 56.7;

// Height of "X" in "Courier New" 8, in mm, at the screen's resolution: the text line of the
// text mode.
double AlturaLinhaTextoMm();

} // namespace zov::output
