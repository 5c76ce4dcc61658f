#pragma once

// Fines and parts replacements whose figures are worked by hand in the tests (working year 2026).
#include "output/CorpoRelatorio.h"
#include "output/UnidadeRelatorios.h"

#include <QString>

namespace zov::reports::teste {

class FixtureMultasPecas : public output::teste::UnidadeRelatorios {
protected:
    static void SetUpTestSuite();
    // Secretariats 01 SAÚDE and 02 EDUCAÇÃO; vehicles 001 AAA1111 GOL 1.0 and 002 BBB2222 HILUX;
    // drivers 0001 JOÃO DA SILVA and 0002 MARIA SOUZA; parts 0001 PNEU 175/70 R13 and 0002 FILTRO
    // DE AR; supplier 00001 AUTO PEÇAS LTDA.
    void Cadastros();
    // The body alone to a PDF in the test's folder; returns the PDF's path.
    QString Pdf(output::CorpoRelatorio& corpo, const QString& nome, int paginas);
    // The text of a PDF page with its runs of blanks made one blank.
    static QString Palavras(const QString& pdf, int pagina = 0);
};

} // namespace zov::reports::teste
