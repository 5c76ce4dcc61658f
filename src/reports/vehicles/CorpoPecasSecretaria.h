#pragma once

#include "reports/vehicles/CorpoReposicao.h"

#include "engine/Decimal.h"

#include <QDate>
#include <QString>

#include <memory>

namespace zov::reports {

// "REPOSIÇÃO DE PEÇAS": every part replaced in a period, for one secretariat or all, one line per
// replaced part (date, vehicle, part, invoice, quantity, value) in the order of the replacement
// date and the vehicle code. It closes with the totals of quantity and value and, when the
// period's invoices carry discounts, the discounts and the net value. A4, portrait, 62 lines a page.
//
// The user's filter narrows the lines of the period and secretariat; the discounts are those of
// the invoices whose lines are printed, so that the net value is the printed lines' own.
//
// A year holds tens of thousands of lines: they are read a block at a time as the pages reach them
// (the first page needs the first block alone) and only the block being laid out is held. The
// totals and the printed invoices are gathered as the lines are first laid out; the closing block,
// and the totals asked for before it is reached, read the lines not yet gathered. A line another
// station changes before its page is laid out prints as the file then holds it; one deleted
// meanwhile is skipped (no blank line, no part in the totals).
class CorpoPecasSecretaria : public CorpoReposicao {
public:
    CorpoPecasSecretaria();
    ~CorpoPecasSecretaria() override;

    enum class Tipo { Peca, Fechamento, Excluida }; // Excluida: deleted since the run opened, not printed
    struct Passo {
        Tipo tipo;
        QVariant data;
        QString veiculo, peca, nota;
        QVariant quantidade, valor; // Decimal, or null
    };
    // The lines of the last run, each read when asked for: the replaced parts, then the closing block.
    class VistaLinhas {
    public:
        explicit VistaLinhas(const CorpoPecasSecretaria& corpo) : m_corpo(corpo) {}
        size_t size() const;
        Passo operator[](size_t i) const;

    private:
        const CorpoPecasSecretaria& m_corpo;
    };
    VistaLinhas Linhas() const { return VistaLinhas(*this); }
    // The totals of the last run's lines (every line is read for them when the pages have not yet
    // reached the closing block).
    Decimal TotalQuantidade() const;
    Decimal TotalValor() const;
    Decimal TotalDescontos() const;

    QString TituloLog() const override { return QStringLiteral(" Relação de Peças Repostas por Período"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    QString TabelaPrincipal() const override { return QStringLiteral("Item reposicao"); }
    QString ConsultaBase() const override { return QStringLiteral("SELECT * FROM [Item reposicao]"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

private:
    class Leitor;
    double AlturaFechamento() const;
    void Totais(output::SaidaRelatorio& s);
    // The number of lines of the last run, the closing block included; 0 before a run or without lines.
    int Quantas() const;

    std::unique_ptr<Leitor> m_leitor; // the last run's lines and sums; null before a run or without lines
};

} // namespace zov::reports
