/*
 * Passes the period and vehicle chosen on the base screen to the body of the trip-returns report.
 */
#include "reports/trips/frmRel00341.h"

#include "reports/trips/CorpoRetornosPeriodo.h"

namespace zov::reports {

namespace {

const ModeloTelaViagem kModelo{341, 18540, QStringLiteral("Retorno por Período"), QStringLiteral("Período Inicial"), {},
                               QStringLiteral("É necessário informar o Período Final correto!")};

} // namespace

// The base is built first and m_corpo bound after it, so the lambda must not be called while the
// base is being constructed.
frmRel00341::frmRel00341(QWidget* parent)
    : TelaPeriodoViagem(
          kModelo, std::make_unique<CorpoRetornosPeriodo>(),
          [this](const QDate& inicio, const QDate& fim, const QString& veiculo) {
              m_corpo.DataInicial = inicio;
              m_corpo.DataFinal = fim;
              m_corpo.VeiculoEscolhido = veiculo;
          },
          parent),
      m_corpo(static_cast<CorpoRetornosPeriodo&>(Corpo())) {}

} // namespace zov::reports
