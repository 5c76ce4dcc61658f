#include "postings/viagens/LancamentosViagens.h"

#include "postings/viagens/ConsultaTroca.h"
#include "postings/viagens/frmFrm00318.h"
#include "postings/viagens/frmFrm00319.h"
#include "postings/viagens/frmFrm00423.h"

namespace zov::lancamentos {

void RegistraJanelasViagens(QHash<QString, std::function<QWidget*()>>& fabricas) {
    fabricas.insert(QStringLiteral("frmFrm00318"), [] { return new frmFrm00318(); });
    fabricas.insert(QStringLiteral("frmFrm00319"), [] { return new frmFrm00319(); });
    fabricas.insert(QStringLiteral("frmFrm00423"), [] { return new frmFrm00423(); });
    fabricas.insert(QStringLiteral("frmFrm00432"), [] { return new ConsultaTroca(ConsultaTrocaOleo()); });
    fabricas.insert(QStringLiteral("frmFrm00433"), [] { return new ConsultaTroca(ConsultaTrocaPneu()); });
}

} // namespace zov::lancamentos
