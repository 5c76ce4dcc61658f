#include "postings/combustivel/JanelasCombustivel.h"

#include "postings/combustivel/frmFrm00322.h"
#include "postings/combustivel/frmFrm00406.h"
#include "postings/combustivel/frmFrm00409.h"
#include "postings/combustivel/frmFrm00411.h"

namespace zov::lancamentos {

void RegistraJanelasCombustivel(QHash<QString, std::function<QWidget*()>>& fabricas) {
    fabricas.insert(QStringLiteral("frmFrm00322"), [] { return new frmFrm00322(); });
    fabricas.insert(QStringLiteral("frmFrm00406"), [] { return new frmFrm00406(); });
    fabricas.insert(QStringLiteral("frmFrm00409"), [] { return new frmFrm00409(); });
    fabricas.insert(QStringLiteral("frmFrm00411"), [] { return new frmFrm00411(); });
}

} // namespace zov::lancamentos
