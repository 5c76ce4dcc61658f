#include "postings/manutencao/JanelasManutencao.h"

#include "postings/manutencao/frmFrm00324.h"
#include "postings/manutencao/frmFrm00326.h"
#include "postings/manutencao/frmFrm00417.h"

namespace zov::lancamentos {

void RegistraJanelasManutencao(QHash<QString, std::function<QWidget*()>>& fabricas) {
    fabricas.insert(QStringLiteral("frmFrm00324"), [] { return new frmFrm00324(); });
    fabricas.insert(QStringLiteral("frmFrm00326"), [] { return new frmFrm00326(); });
    fabricas.insert(QStringLiteral("frmFrm00417"), [] { return new frmFrm00417(); });
}

} // namespace zov::lancamentos
