#include "reports/lists/RelacaoAuxiliar.h"

#include "reports/lists/ListasCadastro.h"

namespace zov::reports {

RelacaoAuxiliar::RelacaoAuxiliar(long formId, QWidget* parent) : TelaLista(ListaAuxiliar(formId), parent) {}

std::unique_ptr<RelacaoAuxiliar> AbreRelacaoAuxiliar(long formId, QWidget* parent) {
    return std::make_unique<RelacaoAuxiliar>(formId, parent);
}

} // namespace zov::reports
