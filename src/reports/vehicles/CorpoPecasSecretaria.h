#pragma once

#include "reports/vehicles/CorpoReposicao.h"

#include "engine/Decimal.h"
#include "engine/Parametros.h"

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
// A run reads every line, the invoices and the discounts in one read transaction when it opens,
// so that its pages, its totals and a page shown again or printed from the preview are all of one
// state of the file, whatever another station saves meanwhile; the transaction ends before the
// first page is shown, so no station waits on a preview left open. A year's tens of thousands of
// lines are kept as their printed values (texts shared with the registries').
class CorpoPecasSecretaria : public CorpoReposicao {
public:
    CorpoPecasSecretaria();
    ~CorpoPecasSecretaria() override;

    enum class Tipo { Peca, Fechamento };
    struct Passo {
        Tipo tipo;
        QVariant data;
        QString veiculo, peca, nota;
        QVariant quantidade, valor; // Decimal, or null
    };
    // The lines of the last run: the replaced parts, then the closing block.
    class VistaLinhas {
    public:
        explicit VistaLinhas(const CorpoPecasSecretaria& corpo) : m_corpo(corpo) {}
        size_t size() const;
        Passo operator[](size_t i) const;

    private:
        const CorpoPecasSecretaria& m_corpo;
    };
    VistaLinhas Linhas() const { return VistaLinhas(*this); }
    // The totals of the last run's lines.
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
    struct Leitura;
    // The lines of sql with valores, their invoices and the discounts of sqlDescontos (same values),
    // in one read transaction. Throws the engine's error.
    std::unique_ptr<Leitura> Le(const QString& sql, const engine::Parametros& valores, const QString& sqlDescontos) const;
    double AlturaFechamento() const;
    void Totais(output::SaidaRelatorio& s);
    // The number of lines of the last run, the closing block included; 0 before a run or without lines.
    int Quantas() const;

    std::unique_ptr<Leitura> m_leitura; // the last run's lines and sums; null before a run or without lines
};

} // namespace zov::reports
