#pragma once

#include "output/TelaRelatorioBase.h"

namespace zov::reports {

// "Relação de Secretarias": one line per secretariat (code, name, person in charge, appointment
// act) under a heading repeated on every page; rows and order chosen only through the filter.
class frmRel00328 : public output::TelaRelatorioBase {
    Q_OBJECT
public:
    explicit frmRel00328(QWidget* parent = nullptr);

    QString TituloLog() const override { return QStringLiteral(" Relação de Secretarias"); }
    output::Papel PapelRelatorio() const override { return {196.9841, 286.8078, 1, 9}; }
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

protected:
    QString TabelaPrincipal() const override { return QStringLiteral("Secretaria"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Secretaria"); }
    bool FiltroComTitulo() const override { return true; }
    bool LinhaTextoFixa() const override { return true; }
};

} // namespace zov::reports
