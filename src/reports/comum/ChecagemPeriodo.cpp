/*
 * Turns the verdict of core::ConfereDatas on two dates into the box to focus and the message to
 * show, both taken from the caller.
 */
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
    QWidget* caixa = mensagens.ordemNoInicio ? caixaInicio : caixaFim;
    if (!mensagens.ordem.isEmpty())
        return {caixa, mensagens.ordem};
    // With ordem empty the wording follows the box: the final box, for instance, gets
    // mensagens.fim.
    return {caixa, mensagens.ordemNoInicio ? mensagens.inicio : mensagens.fim};
}

} // namespace zov::reports
