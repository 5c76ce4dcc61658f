#include "reports/comum/ChecagemPeriodo.h"

#include "core/base/Periodo.h"

namespace zov::reports {

FalhaPeriodo ChecaPeriodo(const QDate& inicio, QWidget* caixaInicio, const QDate& fim, QWidget* caixaFim,
                          const MensagensPeriodo& mensagens) {
    switch (core::ConfereDatas(inicio, fim)) {
    case core::FalhaDatas::Nenhuma:
        return {};
    case core::FalhaDatas::Inicio:
        return {caixaInicio, mensagens.inicio};
    case core::FalhaDatas::Fim:
        return {caixaFim, mensagens.fim};
    case core::FalhaDatas::Ordem:
        break;
    }
    return mensagens.ordemNoInicio ? FalhaPeriodo{caixaInicio, mensagens.inicio} : FalhaPeriodo{caixaFim, mensagens.fim};
}

} // namespace zov::reports
