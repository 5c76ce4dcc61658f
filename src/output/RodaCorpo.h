#pragma once

#include "output/EstadoSaida.h"

#include <QString>

namespace zov::output {

class CorpoRelatorio;

// What a run of a body alone gave.
struct ResultadoCorpo {
    QString erro;          // "" or "<number> - <description>" of the failure that ended the run
    bool semDados = false; // the query gave no row: nothing was written (message 92 for the user)
    int paginas = 0;       // pages written
};

// Runs a report body alone, with no window: the whole report into a PDF file (printed through the
// printer code, as the printer gets it). This is the run a posting window's print button, the e-mail
// window and the tests make, with the body's criteria set in code. vgDataEmissao is taken now; the
// audit line goes to the database banco as for a printer run.
ResultadoCorpo GravaPdf(CorpoRelatorio& corpo, const QString& arquivo, int banco = 0);

// The same into an export file of kind formato (Exporta: HTML, text, Word, pictures).
ResultadoCorpo ExportaCorpo(CorpoRelatorio& corpo, int formato, const QString& arquivo, int banco = 0);

} // namespace zov::output
