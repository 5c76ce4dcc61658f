#pragma once

#include "output/CorpoConsulta.h"
#include "output/MemoFixo.h"

#include <QString>

namespace zov::reports {

// "Relação de Motoristas": one block per driver of table Motorista, in name order, all of them or
// those of one kind of contract (the user's filter and order never choose nor order the rows). A
// block holds five labelled rows; the driver's notes, broken into lines as a 7500-twip box in
// Courier New 8.25 breaks them, run beside the fifth row and below it and go on at the top of the
// next page when the page fills. The block's rule stands under the last notes line.
class CorpoMotoristas : public output::CorpoConsulta {
public:
    CorpoMotoristas();

    // The criterion: the kind of contract as typed or chosen ("EFETIVO", "CONTRATADO", "CEDIDO");
    // empty = every driver.
    QString contratacao;

    QString TituloLog() const override { return QStringLiteral(" Relação de Motoristas"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Motorista"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Motorista"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

    // Page geometry (mm).
    static constexpr double kTopo = 24.33;
    static constexpr double kLimite = 250; // the body's limit
    static constexpr double kBloco = 23.8; // the least a driver takes
    static constexpr double kNotas = 16.93; // the notes' first line, on the row of "Observação:"
    static constexpr double kRegua = 22.8;  // the rule under a driver with a short note

private:
    void Bloco(output::SaidaRelatorio& saida, int i, double y);

    output::MemoFixo m_memo; // breaks the notes into lines
};

} // namespace zov::reports
