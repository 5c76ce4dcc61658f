#pragma once

#include "output/TelaRelatorioBase.h"

class QLineEdit;

namespace zov::reports {

class CampoCodigo;
class CorpoDistribuicao;
class CriterioMes;

// "Distribuição de Abastecimento": the distribution plans of a month (txtCp(4), required, 01 to
// 12), of one secretaria (txtCp(5)) and one fuel (txtCp(6), the fuels and flex fuels) when chosen.
// The distribution window opens it with its month and hands its secretaria and fuel over in the
// hidden boxes txtCp(7) and txtCp(8), which fill the secretaria and fuel boxes at once: an OK
// pressed straight away prints the distribution shown, not every plan of the month.
class frmRel00414 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00414(QWidget* parent = nullptr);

    CorpoDistribuicao& CorpoPlanos();

    QLineEdit* txtMes = nullptr;            // txtCp(4) "Mês"
    CampoCodigo* secretaria = nullptr;      // txtCp(5)
    CampoCodigo* combustivel = nullptr;     // txtCp(6)
    QLineEdit* txtSecretariaPassada = nullptr;  // txtCp(7), hidden
    QLineEdit* txtCombustivelPassado = nullptr; // txtCp(8), hidden

protected:
    void CopiaCriterios() override;

private:
    CriterioMes* m_mes = nullptr;
};

} // namespace zov::reports
