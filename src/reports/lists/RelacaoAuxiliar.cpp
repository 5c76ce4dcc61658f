/*
 * Binds the shared list window to the registry definition that formId selects.
 */
#include "reports/lists/RelacaoAuxiliar.h"

#include "reports/lists/ListasCadastro.h"

namespace zov::reports {

RelacaoAuxiliar::RelacaoAuxiliar(long formId, QWidget* parent) : TelaLista(ListaAuxiliar(formId), parent) {}

} // namespace zov::reports
