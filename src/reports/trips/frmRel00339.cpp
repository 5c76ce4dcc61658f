/*
 * Feeds the choices of the period screen, two dates and a vehicle, into the body of the trips-out
 * report.
 */
#include "reports/trips/frmRel00339.h"

#include "reports/trips/CorpoSaidasPeriodo.h"

namespace zov::reports {

namespace {

const ModeloTelaViagem kModelo{339, 17870, QStringLiteral("Saída por Período"), QStringLiteral("Período Inicial"), {},
                               QStringLiteral("Informe o Período Final correto!")};

} // namespace

// The unchecked cast holds because Corpo() gives back the CorpoSaidasPeriodo handed to the base
// just before.
frmRel00339::frmRel00339(QWidget* parent)
    : TelaPeriodoViagem(
          kModelo, std::make_unique<CorpoSaidasPeriodo>(),
          [this](const QDate& inicio, const QDate& fim, const QString& veiculo) {
              m_corpo.DataInicial = inicio;
              m_corpo.DataFinal = fim;
              m_corpo.VeiculoEscolhido = veiculo;
          },
          parent),
      m_corpo(static_cast<CorpoSaidasPeriodo&>(Corpo())) {}

} // namespace zov::reports
