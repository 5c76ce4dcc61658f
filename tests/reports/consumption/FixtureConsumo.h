#pragma once

// A small fleet whose consumption figures are worked by hand in the tests (working year 2026).
#include "output/CorpoRelatorio.h"
#include "output/RodaCorpo.h"
#include "output/UnidadeRelatorios.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"

#include <QString>

#include <memory>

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

// The main window with the consumption reports in its menus, its settings file in folder, shown.
// Its report windows are closed and the settings file forgotten when it goes.
class PrincipalConsumo {
public:
    explicit PrincipalConsumo(const QString& pasta);
    ~PrincipalConsumo();
    shell::mdiZOV& janela() { return *m_janela; }

private:
    shell::ServicosPrincipal m_servicos;
    std::unique_ptr<shell::mdiZOV> m_janela;
};

} // namespace zov::reports::teste
