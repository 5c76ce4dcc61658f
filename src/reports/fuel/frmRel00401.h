#pragma once

#include "output/TelaRelatorioBase.h"

class QLineEdit;

namespace zov::reports {

class CampoCodigo;
class CorpoAbastecimentoSecretaria;

// "Abastecimento por Secretaria": the fill-up items of one secretariat in a period, optionally of one
// fuel (a fuel or a flex fuel) and of one contract.
// OK checks, in this order, each refused as "Campo  ilegal!": a secretariat, a whole valid initial
// date, a whole valid final date not before it. The fuel and the contract may stay empty.
class frmRel00401 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00401(QWidget* parent = nullptr);
    CorpoAbastecimentoSecretaria& Abastecimentos();

    CampoCodigo* secretaria = nullptr;  // txtCp(4)
    QLineEdit* txtInicio = nullptr;     // txtCp(5)
    QLineEdit* txtFim = nullptr;        // txtCp(6)
    CampoCodigo* combustivel = nullptr; // txtCp(7)
    CampoCodigo* contrato = nullptr;    // txtCp(8)
};

} // namespace zov::reports
