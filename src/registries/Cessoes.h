#pragma once

#include "registries/JanelaCatalogo.h"

// The vehicles the fleet uses under a lease or a cession: typed keys (contract or term number and
// vehicle), the other party's CPF or CNPJ by the kind of document, and the month of sending to the
// audit court.
namespace zov::registries {

DefinicaoCatalogo VeiculosLocados();
DefinicaoCatalogo VeiculosCedidos();

} // namespace zov::registries
