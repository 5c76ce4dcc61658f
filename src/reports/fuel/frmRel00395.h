#pragma once

#include "output/TelaRelatorioBase.h"

class QComboBox;
class QLineEdit;

namespace zov::reports {

class CorpoAutorizacao;
class CriterioModo;

// "Autorização de Abastecimento": the vouchers of one fill-up (mode "1-INDIVIDUAL", by its
// number) or of the fill-ups of a period ("2-PERÍODO"), optionally of one secretaria and one
// vehicle. The fill-up window's voucher button opens it with the saved fill-up's number, aimed at
// the printer, its OK focused. Only the chosen mode's fields are shown.
class frmRel00395 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00395(QWidget* parent = nullptr);

    static inline const QString kIndividual = QStringLiteral("1-INDIVIDUAL");
    static inline const QString kPeriodo = QStringLiteral("2-PERÍODO");

    CorpoAutorizacao& CorpoVale();

    QLineEdit* txtModo = nullptr;   // txtCp(4) "Selecione a impressão"
    QLineEdit* txtNumero = nullptr; // txtCp(5) "Abastecimento" (99.99.999)
    QLineEdit* txtInicio = nullptr; // txtCp(6) "Período Inicial"
    QLineEdit* txtFim = nullptr;    // txtCp(7) "Período Final"
    QComboBox* SECRE = nullptr;     // "Selecione a Secretaria ou vazio para todas"
    QComboBox* VEICU = nullptr;     // "Selecione o Veículo ou vazio para todos"

protected:
    void CopiaCriterios() override;

private:
    void DefineCriteriosDoVale();
    void AlternaCriterios();
    // Grows the window to the size its shown criteria need, inside its area.
    void CabemOsCriterios();
    void EncheSecretarias();
    void EncheVeiculos();

    CriterioModo* m_modo = nullptr;
    QList<QWidget*> m_individual; // the number's field and its label
    QList<QWidget*> m_periodo;    // the period's fields, their labels and buttons
    QSize m_acrescimo;            // what the window grew by for the rows its mode shows
};

} // namespace zov::reports
