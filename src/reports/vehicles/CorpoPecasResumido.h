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
// The lines go through the scratch table Relnota, as the file's own table declares it, but made a
// temporary table of the run's own connection: it hides the file's table from that connection only,
// so two stations summarising at once each print their own invoices, and the file's Relnota is never
// written. It is emptied and filled when the run opens, after the window's checks.
//
// The table is filled by one statement, so its lines are of one state of the file whatever another
// station saves meanwhile, and read back whole when the run opens: the pages, the totals and a page
// shown again or printed from the preview all come from that read.
class CorpoPecasResumido : public CorpoReposicao {
public:
    enum class Tipo { Nota, Totais };
    struct Passo {
        Tipo tipo;
        QString veiculo, fornecedor, nota;
        QVariant valor, desconto, liquido; // Decimal, or null
    };
    // The lines of the last run and its totals.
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

private:
    // Empties the run's Relnota and fills it with one row per invoice of the criteria, in one
    // statement. Throws the engine's error.
    void PreencheRelnota();
    // Appends Relnota's lines (the user's filter and order applied), adding them to the totals.
    void LeRelnota();

    std::vector<Passo> m_linhas;
    Decimal m_valor, m_desconto, m_liquido;
};

} // namespace zov::reports
