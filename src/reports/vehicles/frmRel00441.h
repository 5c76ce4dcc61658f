#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

class CorpoPecasResumido;

// "Reposição de Peças Resumido": the parts-replacement invoices of a period (txtCp(5), txtCp(6):
// both dates required, each refused as "Campo  ilegal!"), of one secretariat (txtCp(4)) or of all. The period is checked before anything is read or written; the run
// then fills its own scratch table (see CorpoPecasResumido) and lists it.
class frmRel00441 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00441(QWidget* parent = nullptr);
    CorpoPecasResumido& Resumo();
};

} // namespace zov::reports
