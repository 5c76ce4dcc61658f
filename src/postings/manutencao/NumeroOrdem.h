#pragma once

#include <QString>

namespace zov::lancamentos {

// The next service-order number of a year, NNNN/YYYY, reserved in the sequence table (pair
// "Orcamento" / "Numero_orcamento <ano>") before the order's own save, so that two stations never
// get the same number. The year's first draw starts after the highest number its orders already
// hold. Throws engine::DbError.
QString ReservaNumeroOrdem(int ano);

// Gives the last reservation of the year back when it is still this session's (a cancelled insert).
void DevolveNumeroOrdem(int ano);

} // namespace zov::lancamentos
