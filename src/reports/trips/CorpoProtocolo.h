#pragma once

#include "reports/trips/CorpoViagens.h"

namespace zov::reports {

// A trip protocol: one form page per posting chosen by its number criterion (the month's, the
// day's or one posting), in number order. A number of another length is refused under the
// criterion's name.
class CorpoProtocolo : public CorpoViagens {
public:
    // campoNumero: the number field ("Numero saida"); rotulo: the criterion's name in the window.
    CorpoProtocolo(const QString& campoNumero, const QString& rotulo);

    QString vgNumero; // the number criterion as the box shows it ("04", "04.15", "04.15.003")

    bool CabeLinha() const override { return false; } // every posting has a page of its own

protected:
    CondicaoViagem Condicao() const override;

private:
    QString m_campoNumero, m_rotulo;
};

} // namespace zov::reports
