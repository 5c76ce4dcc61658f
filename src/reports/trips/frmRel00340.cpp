/*
 * Joins the trip-number screen to the return protocol body, which receives the number through the
 * lambda given to the base.
 */
#include "reports/trips/frmRel00340.h"

#include "reports/trips/CorpoProtocoloRetorno.h"
#include "reports/trips/CorpoViagens.h"

namespace zov::reports {

namespace {

const ModeloTelaViagem kModelo{340, 18220, QStringLiteral("Protocolo de Retorno"), RotuloNumeroRetorno(),
                               QStringLiteral("É necessário informar o Nº do Movimento"), {}};

} // namespace

// The cast relies on the body type built here: change both together.
frmRel00340::frmRel00340(QWidget* parent)
    : TelaNumeroViagem(
          kModelo, std::make_unique<CorpoProtocoloRetorno>(),
          [this](const QString& numero) { m_corpo.vgNumero = numero; }, parent),
      m_corpo(static_cast<CorpoProtocoloRetorno&>(Corpo())) {}

} // namespace zov::reports
