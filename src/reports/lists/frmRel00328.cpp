/*
 * Binds the shared list window to the definition given by ListaSecretarias().
 */
#include "reports/lists/frmRel00328.h"

#include "reports/lists/ListasCadastro.h"

namespace zov::reports {

frmRel00328::frmRel00328(QWidget* parent) : TelaLista(ListaSecretarias(), parent) {}

} // namespace zov::reports
