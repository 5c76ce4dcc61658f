#pragma once

#include "reports/vehicles/CorpoReposicao.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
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
// Without an order or a filter of the user's, a year's invoices go through it a stretch at a time as
// the pages reach them (the first page needs the first invoices alone): each stretch empties the table,
// fills it with the invoices of a span of their places in the file, growing from the first, and reads
// it back at once, so the lines keep the file's order and no other run's rows. The totals add the lines
// as they are read. An order or a filter of the user's is over the whole table: it is filled whole.
class CorpoPecasResumido : public CorpoReposicao {
public:
    enum class Tipo { Nota, Totais };
    struct Passo {
        Tipo tipo;
        QString veiculo, fornecedor, nota;
        QVariant valor, desconto, liquido; // Decimal, or null
    };
    // The lines of the last run and its totals (the invoices the pages have not reached are read first).
    const std::vector<Passo>& Linhas();
    Decimal TotalValor();
    Decimal TotalDesconto();
    Decimal TotalLiquido();

    QString TituloLog() const override { return QStringLiteral(" Reposição de Peças Resumido"); }
    output::Papel PapelRelatorio() const override { return {286.8078, 196.9841, 2, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Relnota"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM Relnota"); }
    int AbreConsulta() override;
    int LeAte(int i) override;
    int Percentual(int linha, int linhas) const override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    // Empties the run's Relnota and fills it with one row per invoice of the criteria, of those whose
    // place in the file is de to ate when de is given. Throws the engine's error.
    void PreencheRelnota(std::optional<std::pair<qint64, qint64>> lugares = std::nullopt);
    // Appends Relnota's lines (the user's filter and order applied), adding them to the totals.
    void LeRelnota();
    // The next stretch of invoices; the closing line after the last.
    void LeTrecho();

    std::vector<Passo> m_linhas;
    Decimal m_valor, m_desconto, m_liquido;
    qint64 m_primeiroLugar = 0, m_ultimoLugar = -1; // the places in the file of the run's invoices
    qint64 m_proximoLugar = 0;                      // the first place not yet read
    qint64 m_lugaresTrecho = 0;
};

} // namespace zov::reports
