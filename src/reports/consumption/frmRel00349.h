#pragma once

#include "output/TelaRelatorioBase.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zov::reports {

class CampoCodigo;
class CorpoDespesa;
class CriterioMesAno;
class CriterioPeriodo;

// "Relatório de Despesa": the expense statement of one secretariat or one vehicle, for a month of
// the working year ("Mensal") or a period ("Período"). The secretariat and the vehicle exclude each
// other: the vehicle list is enabled only while no secretariat is typed.
class frmRel00349 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00349(QWidget* parent = nullptr);
    CorpoDespesa& Despesa();

    QRadioButton* Option1 = nullptr; // Mensal
    QRadioButton* Option2 = nullptr; // Período
    QLineEdit* txtMes = nullptr;     // txtCp(5), "99/9999"
    QLineEdit* DATA1 = nullptr;
    QLineEdit* DATA2 = nullptr;
    CampoCodigo* secretaria = nullptr; // txtCp(6)
    QComboBox* XCBO = nullptr;

protected:
    void CopiaCriterios() override;

private:
    void MontaCriterios();
    void MudaModo(bool mensal);
    CriterioMesAno* m_mes = nullptr;
    CriterioPeriodo* m_periodo = nullptr;
};

} // namespace zov::reports
