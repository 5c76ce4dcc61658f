#pragma once

#include "core/direitos/SenhaProtegida.h"
#include "engine/Costura.h"

namespace zov::core::costuras {

// The work factor of new password hashes in place of CustoSenha::Recomendado(): a test suite, which
// hashes many passwords, lowers it to CustoSenha::DeTeste().
inline Costura<CustoSenha()> CustoDaSenha;

} // namespace zov::core::costuras
