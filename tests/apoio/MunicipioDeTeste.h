#pragma once

#include <QString>
#include <QtGlobal>

namespace zov::core::teste {

// The fleet database (VEICULO.MDB) of a generated municipality, made once per build for each scale,
// seed and working year and shared by every test and benchmark process (apoio/FeitoUmaVez.h: kept
// under the build tree, made anew when the generator, the schema text or the settings change).
// Read-only: copy it (and make the copy writable), never open it for writing. A benchmark takes the
// full one:
//
//     UnidadeDeTeste u;
//     u.usaMunicipio();            // the unit's VEICULO.MDB becomes a copy of MunicipioGerado()
//     ASSERT_TRUE(u.abre());
QString MunicipioGerado(double escala = 1.0, quint64 semente = 1, int exercicio = 2026);

} // namespace zov::core::teste
