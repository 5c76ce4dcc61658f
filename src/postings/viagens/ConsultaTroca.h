#pragma once

#include "postings/viagens/TrocasDevidas.h"
#include "shell/entrada/TelaEntrada.h"

namespace zov::lancamentos {

// What tells the oil-change consult (screen 432) from the tyre-change one (433).
struct DefinicaoConsultaTroca {
    int formId;
    TipoTroca tipo;
    int titulo;           // caption resource text
    const char* tituloPadrao;
    int primeiraLegenda;  // resource text of field 0's caption; the others follow two by two
    const char* legendas[8];
};

DefinicaoConsultaTroca ConsultaTrocaOleo();
DefinicaoConsultaTroca ConsultaTrocaPneu();

// A read-only list of the vehicles due for an oil or tyre change, computed afresh at each opening
// for this window alone (another station's opening never changes it), ordered by secretariat then
// plate; grid view at every activation.
class ConsultaTroca : public shell::TelaEntrada {
    Q_OBJECT

public:
    explicit ConsultaTroca(const DefinicaoConsultaTroca& definicao, QWidget* parent = nullptr);

protected:
    bool event(QEvent* evento) override;

private:
    void MostraGrade();
};

} // namespace zov::lancamentos
