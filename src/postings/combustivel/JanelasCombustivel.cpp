#include "postings/combustivel/JanelasCombustivel.h"

#include "postings/combustivel/frmFrm00322.h"

namespace zov::lancamentos {

void RegistraJanelasCombustivel(QHash<QString, std::function<QWidget*()>>& fabricas) {
    fabricas.insert(QStringLiteral("frmFrm00322"), [] { return new frmFrm00322(); });
}

} // namespace zov::lancamentos
