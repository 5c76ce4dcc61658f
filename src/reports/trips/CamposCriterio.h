#pragma once

#include "reports/comum/QuadroCriterios.h"

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace zov::shell {
class FormataCampos;
}

namespace zov::reports {

// A criterion field of a report window: its caption, its box (named as the screens know it,
// "txtCp(5)") and the field controller that types it through its mask.
struct CampoCriterio {
    QLabel* rotulo = nullptr;
    QLineEdit* caixa = nullptr;
    shell::FormataCampos* controle = nullptr;
    QToolButton* botao = nullptr; // the calendar or list button, when the field has one
};

// Adds a field on row linha of the frame: data type tipo (shell::TipoCampo), mask mascara; nome
// is the box's object name. comBotao gives it a look-up button ("bottxtCampoN"): a date's calendar.
CampoCriterio NovoCampo(QGroupBox* quadro, int linha, const QString& nome, const QString& rotulo, int tipo,
                        const QString& mascara, bool comBotao = false);

// The posting number typed in the mask "99.99.999" as the criterion reads it: a month or a day
// typed without its last point counts as typed ("03." is the month 03).
QString NumeroDigitado(const QString& texto);

} // namespace zov::reports
