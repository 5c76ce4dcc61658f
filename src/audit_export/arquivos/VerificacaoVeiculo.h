#pragma once

#include "audit_export/arquivos/CriticaTCE.h"

#include <QVariant>

namespace zov::audit_export {

// The fields of a registered vehicle that the audit court's files need, as stored (an invalid
// QVariant is a field without any value), and whether its lease or cession is registered.
struct VeiculoVerificado {
    QVariant placa, chassi, marca, tipoVeiculo, codigoCombustivel, anofab, anomodelo, cor, odometro;
    QVariant tipoVinculo, renavam, cidadeEmplacamento, ufEmplacamento, tombo, situacao, finalidade;
    bool temLocacao = false; // a `Veiculo_locado` row with its code
    bool temCessao = false;  // a `Veiculo_cedido` row with its code
};

// The shortest make the court's files take.
inline constexpr int kMarcaMinima = 3;

// The nineteen tests of a vehicle, in their order: one critique row ("VEICULO", plate, field,
// finding) per failed test. A length or comparison test on a field without any value records
// nothing, except where the court's file cannot do without the value: the years of manufacture
// and model, the Renavam and, for own and ceded vehicles, the asset number fail when they hold no
// value, as when they hold empty text.
CriticasTCE TestaVeiculo(const VeiculoVerificado& v);

} // namespace zov::audit_export
