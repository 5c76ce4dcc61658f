#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

class CorpoAbastecimentoSecretaria;

// "Abastecimento por Secretaria": the fill-up items of one secretariat (txtCp(4)) in a period
// (txtCp(5), txtCp(6)), optionally of one fuel (a fuel or a flex fuel, txtCp(7)) and of one contract
// (txtCp(8)).
// OK checks, in this order, each refused as "Campo  ilegal!": a secretariat, a whole valid initial
// date, a whole valid final date not before it. The fuel and the contract may stay empty.
class frmRel00401 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00401(QWidget* parent = nullptr);
    CorpoAbastecimentoSecretaria& Abastecimentos();
};

} // namespace zov::reports
