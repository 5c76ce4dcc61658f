#pragma once

#include "registries/JanelaCatalogo.h"

// The registry windows made only of a field table and required-field rules: drivers, suppliers and
// the single-record windows of the persons responsible for fuelling and services.
namespace zov::registries {

DefinicaoCatalogo Motoristas();
DefinicaoCatalogo Fornecedores();
DefinicaoCatalogo ResponsavelAbastecimento();
DefinicaoCatalogo ResponsavelServico();

} // namespace zov::registries
