#pragma once

#include "output/TelaRelatorioBase.h"
#include "reports/comum/DefinicaoLista.h"

namespace zov::reports {

// The window of a list report: the report-screen base with no criteria of its own (the filter
// button chooses and orders the rows) over a CorpoLista of the definition.
class TelaLista : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit TelaLista(const DefinicaoLista& definicao, QWidget* parent = nullptr);

protected:
    bool UsaTrel() const override { return m_usaTrel; }
    bool FiltroComTitulo() const override { return m_filtroComTitulo; }

private:
    bool m_usaTrel;
    bool m_filtroComTitulo;
};

} // namespace zov::reports
