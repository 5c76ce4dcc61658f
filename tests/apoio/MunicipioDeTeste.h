#pragma once

#include <QString>
#include <QtGlobal>

namespace zov::core::teste {

// The fleet database (VEICULO.MDB) of a generated municipality, made once per test or benchmark run
// for each scale, seed and working year, in a temporary folder that lives until the process ends.
// Copy it, never open it for writing: every caller shares it. A benchmark takes the full one:
//
//     UnidadeDeTeste u;
//     u.usaMunicipio();            // the unit's VEICULO.MDB becomes a copy of MunicipioGerado()
//     ASSERT_TRUE(u.abre());
QString MunicipioGerado(double escala = 1.0, quint64 semente = 1, int exercicio = 2026);

} // namespace zov::core::teste
