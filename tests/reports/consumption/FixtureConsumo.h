#pragma once

// A small fleet whose consumption figures are worked by hand in the tests (working year 2026).
#include "output/CorpoRelatorio.h"
#include "output/RodaCorpo.h"
#include "output/UnidadeRelatorios.h"

#include <QString>

namespace zov::reports::teste {

class FixtureConsumo : public output::teste::UnidadeRelatorios {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    // The fleet of the hand-worked cases (see FixtureConsumo.cpp).
    void Frota();
    // The body alone to a PDF in the test's folder; returns the PDF's path.
    QString Pdf(output::CorpoRelatorio& corpo, const QString& nome, int paginas);
};

} // namespace zov::reports::teste
