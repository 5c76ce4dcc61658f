#pragma once

// A small fleet with two secretariats, fuels of every kind and contracts whose figures the tests
// of the fill-ups by secretariat and by contract and of the contract reports work by hand.
#include "output/CorpoRelatorio.h"
#include "output/UnidadeRelatorios.h"

#include <QString>

namespace zov::reports::teste {

class FixtureContratos : public output::teste::UnidadeRelatorios {
protected:
    static void SetUpTestSuite();
    // The fleet of the hand-worked cases (see FixtureContratos.cpp).
    void Frota();
    // The body alone to a PDF in the test's folder; returns the PDF's path.
    QString Pdf(output::CorpoRelatorio& corpo, const QString& nome, int paginas);
    // A fill-up item (date as dd/mm/yyyy).
    static QString Item(const char* data, const char* numero, const char* veiculo, const char* tipo, const char* codigo,
                        const char* qtd, const char* total, const char* secretaria, const char* contrato);
};

} // namespace zov::reports::teste
