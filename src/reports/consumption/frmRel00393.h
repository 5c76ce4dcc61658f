#pragma once

#include "engine/Costura.h"
#include "output/TelaRelatorioBase.h"

#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zov::reports {

class CampoCodigo;
class CriterioMes;
class CorpoConsumoMes;

// "Demonstrativo de Consumo do Mês": the litres of fuel per vehicle in one month, of every
// secretariat or of one, printed or written into a spreadsheet ("GERAR EM PLANILHA"). The
// spreadsheet is saved where the user chooses (the documents folder offered first), opened with the
// desktop's program for it, and the window stays open for another month.
class frmRel00393 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00393(QWidget* parent = nullptr);
    CorpoConsumoMes& ConsumoMes();
    // The spreadsheet button: the month checked, the file chosen, the sheet written and opened.
    void TarvoBotao1_Click();

    QLineEdit* txtMes = nullptr;       // txtCp(4) "Informe o Mês:"
    CampoCodigo* secretaria = nullptr; // txtCp(5)
    QPushButton* TarvoBotao1 = nullptr;
    QProgressBar* Bar1 = nullptr;

    // The file the user chooses for the sheet, given the one offered (empty: the user gave up): a
    // test names one. Empty, a file dialog.
    Costura<QString(const QString& sugerido)> escolhePlanilha;
    // The opening of the written sheet (false: no program of the station opened it): a test records
    // it and answers. Empty, the desktop's program for the file.
    Costura<bool(const QString& arquivo)> abrePlanilha;

private:
    // Checked by OK and by the spreadsheet button: a month 1 to 12.
    CriterioMes* m_mes = nullptr;
};

} // namespace zov::reports
