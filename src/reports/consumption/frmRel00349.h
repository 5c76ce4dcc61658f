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

// "Relatório de Despesa": the expense statement of one secretariat or one vehicle, for a month of
// the working year ("Mensal") or a period ("Período"). The secretariat and the vehicle exclude each
// other: the vehicle list is enabled only while no secretariat is typed.
class frmRel00349 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00349(QWidget* parent = nullptr);
    QString Executar(int vgOq) override;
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
    QLabel* m_rotMes = nullptr;
    QLabel* m_exemplo = nullptr;
    QLabel* m_rotData1 = nullptr;
    QLabel* m_rotData2 = nullptr;
};

} // namespace zov::reports
