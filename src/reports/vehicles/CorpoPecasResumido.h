#pragma once

#include "reports/vehicles/CorpoReposicao.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zov::reports {

// "REPOSIÇÃO DE PEÇAS RESUMIDO": one line per parts-replacement invoice of a period (and
// secretariat): vehicle, supplier, invoice number, value, discount and net value, closed by the
// totals of the three amounts. A4, landscape, 33 lines a page.
//
// The lines are read straight from the invoices by one statement, in the order the invoices lie in
// the table (no scratch table is filled, Relnota stays the window's table): the run writes nothing, so
// another station's posting never meets a lock of this report, and two stations summarising at once
// each print their own invoices. The statement is read in stages (CorpoPreparado::LeEmEtapas), in
// one read transaction: its first invoices (more than the first page holds), then all of them, the
// first ones met again and skipped. Every line and the totals are of one state of the file, and the
// pages, a page shown again or printed from the preview all come from that reading.
class CorpoPecasResumido : public CorpoReposicao {
public:
    enum class Tipo { Nota, Totais };
    struct Passo {
        Tipo tipo;
        QString veiculo, fornecedor, nota;
        QVariant valor, desconto, liquido; // Decimal, or null
    };
    // The lines of the last run and its totals: each waits for the run's later stages (LeTudo).
    const std::vector<Passo>& Linhas();
    Decimal TotalValor();
    Decimal TotalDesconto();
    Decimal TotalLiquido();

    QString TituloLog() const override { return QStringLiteral(" Reposição de Peças Resumido"); }
    output::Papel PapelRelatorio() const override { return {286.8078, 196.9841, 2, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Relnota"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Relnota"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;
    int Preparadas() const override { return int(m_linhas.size()); }

protected:
    void ProssegueLeitura(int etapa) override;

private:
    // The statement of one line per invoice of the criteria; with primeiras, only the first ones.
    QString Notas(engine::Parametros& valores, bool primeiras) const;
    // Appends the invoices of stage etapa after those already prepared (a later stage reads the
    // first ones again), adding them to the totals; the last stage closes the lines.
    void AcrescentaNotas(int etapa);
    // The totals line after the invoices, and the reading's end.
    void FechaNotas();

    std::vector<Passo> m_linhas;
    Decimal m_valor, m_desconto, m_liquido;
};

} // namespace zov::reports
