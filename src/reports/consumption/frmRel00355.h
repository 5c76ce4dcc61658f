#pragma once

#include "output/TelaRelatorioBase.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace zov::reports {

class CampoCodigo;
class CriterioOpcoes;
class CorpoConsumoSecretaria;

// "Consumo Geral por Secretaria": fuel, fines, parts and services of each secretariat (or one) in a
// period, optionally of one car type and of fuels only, lubricants only, or both. The window reads
// the vehicles' car type and secretariat through the report's queries; it writes nothing.
class frmRel00355 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00355(QWidget* parent = nullptr);
    CorpoConsumoSecretaria& ConsumoSecretaria();

    QLineEdit* txtInicio = nullptr;    // txtCp(5)
    QLineEdit* txtFim = nullptr;       // txtCp(6)
    CampoCodigo* secretaria = nullptr; // txtCp(7)
    QComboBox* CBO = nullptr;          // car type
    QRadioButton* Option1 = nullptr;   // "Só Lubrificante"
    QRadioButton* Option2 = nullptr;   // "Só Combustível"
    QRadioButton* Option3 = nullptr;   // "Combustível e Lubrificante"

protected:
    void CopiaCriterios() override;

private:
    CriterioOpcoes* m_opcoes = nullptr;
};

} // namespace zov::reports
