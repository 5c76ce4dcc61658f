#pragma once

#include "output/TelaRelatorioBase.h"

class QGridLayout;
class QGroupBox;
class QLabel;

namespace zov::reports {

// A fill-up or contract report window whose own fields take the place txtCp(4) of the base's
// criterion box: that box and the filter button are not shown, nor the side logo; the fields stand in
// the frame Frame(4), whose grid the report fills.
class TelaCriteriosProprios : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    TelaCriteriosProprios(long formId, int textoBase, const QString& titulo, std::unique_ptr<output::CorpoConsulta> corpo,
                          QWidget* parent = nullptr);

protected:
    // A caption of the frame: resource text recurso, or texto when the resource file has none.
    QLabel* Rotulo(const QString& nome, int recurso, const char* texto);
    // The print type "Texto" is not offered: the report is drawn in graphic print only.
    void SoGrafico();

    QGroupBox* quadro = nullptr; // Frame(4)
    QGridLayout* grade = nullptr;
};

} // namespace zov::reports
