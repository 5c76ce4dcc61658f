/*
 * Joins the trip-number screen to the departure protocol body: the number given there goes
 * straight into the body's vgNumero.
 */
#include "reports/trips/frmRel00338.h"

#include "reports/trips/CorpoProtocoloSaida.h"
#include "reports/trips/CorpoViagens.h"

namespace zov::reports {

namespace {

const ModeloTelaViagem kModelo{338, 17550, QStringLiteral("Protocolo de Saída"), RotuloNumeroSaida(),
                               QStringLiteral("É necessário informar o Nº do Movimento de Saída"), {}};

} // namespace

// The lambda reaches the base before m_corpo is bound, so it may run only afterwards.
frmRel00338::frmRel00338(QWidget* parent)
    : TelaNumeroViagem(
          kModelo, std::make_unique<CorpoProtocoloSaida>(),
          [this](const QString& numero) { m_corpo.vgNumero = numero; }, parent),
      m_corpo(static_cast<CorpoProtocoloSaida&>(Corpo())) {}

} // namespace zov::reports
