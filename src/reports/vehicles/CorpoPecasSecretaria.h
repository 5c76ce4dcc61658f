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
// A run reads every line, the invoices and the discounts in one read transaction, so that its
// pages, its totals and a page shown again or printed from the preview are all of one state of the
// file, whatever another station saves meanwhile. The reading runs in stages on a thread of its own
// (CorpoPreparado::LeEmEtapas): the first month's lines first, so the first page is laid out while
// the rest of the period is read; the transaction ends with the reading, so no station waits on a
// preview left open. A year's tens of thousands of lines are kept as their printed values (texts
// shared with the registries').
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
    // The totals of the last run's lines: each waits for the run's later stages (LeTudo).
    Decimal TotalQuantidade();
    Decimal TotalValor();
    Decimal TotalDescontos();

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
    // The lines of a part of the period (stage etapa's statements from primeira on: its invoices,
    // lines and discounts), their sums; after the last part the closing block follows.
    void MontaParte(int etapa, int primeira);
    void ProssegueLeitura(int etapa) override;
    int Preparadas() const override;
    double AlturaFechamento() const;
    void Totais(output::SaidaRelatorio& s);
    // The lines of the last run prepared so far, the closing block included once every part is
    // read; 0 before a run or without lines.
    int Quantas() const;
    // Line i is the closing block: it follows the lines once every part is read. The last line
    // prepared while later parts are unread is a part's line, whose page test needs no wait.
    bool Fechamento(int i) const;

    std::unique_ptr<Leitura> m_leitura; // the last run's lines and sums; null before a run or without lines
};

} // namespace zov::reports
