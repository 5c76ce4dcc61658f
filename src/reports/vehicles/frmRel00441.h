#pragma once

#include "output/TelaRelatorioBase.h"

class QLineEdit;

namespace zov::reports {

class CampoCodigo;
class CorpoPecasResumido;

// "Reposição de Peças Resumido": the parts-replacement invoices of a period (both dates required),
// of one secretariat or of all. The period is checked before anything is read or written; the run
// then fills its own scratch table (see CorpoPecasResumido) and lists it.
class frmRel00441 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00441(QWidget* parent = nullptr);
    CorpoPecasResumido& Resumo();

    CampoCodigo* secretaria = nullptr; // txtCp(4)
    QLineEdit* txtInicio = nullptr;    // txtCp(5); both dates required, each refused as "Campo  ilegal!"
    QLineEdit* txtFim = nullptr;       // txtCp(6)
};

} // namespace zov::reports
