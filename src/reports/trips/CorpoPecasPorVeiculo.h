#pragma once

#include "reports/trips/CorpoRequisicao.h"
#include "reports/trips/CriterioVeiculoNoPeriodo.h"

namespace zov::reports {

// "REPOSIÇÃO DE PEÇAS NO PERÍODO DE ... A ...": the parts replacements of one vehicle in a period,
// one after another, each with its date, number and supplier, its parts, its parts total and,
// with a discount, the discount and the net value; the grand total closes the report.
class CorpoPecasPorVeiculo : public CorpoRequisicao, public CriterioVeiculoNoPeriodo {
public:
    CorpoPecasPorVeiculo();

    QString TituloLog() const override { return QStringLiteral(" Itens reposicao"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    // The grand total of the run so far: the items' totals less the postings' discounts.
    Decimal TotalGeral() const { return m_totalGeral; }

protected:
    QString Tabela() const override { return QStringLiteral("Reposicao"); }
    ModeloRequisicao Modelo() const override;
    bool Condicao(QString& sql, engine::Parametros& valores) const override;
    bool DuasPorFolha() const override { return false; }
    bool UmaPorFolha() const override { return false; }
    void LeCadastros() override;
    std::vector<ItemRequisicao> LeItens(int i) override;
    void CabecalhoPagina(output::SaidaRelatorio& saida, int numero) override;
    void LinhaPostagem(output::SaidaRelatorio& saida, int i) override;
    bool FechaSemItens(int i) override { return Desconto(i) > Decimal(); }
    void SemItens(output::SaidaRelatorio& saida, int i) override;
    void CabecalhoItens(output::SaidaRelatorio& saida) override;
    void LinhaItem(output::SaidaRelatorio& saida, const ItemRequisicao& item) override;
    double AlturaFechamento(int i) const override;
    void FechaPostagem(output::SaidaRelatorio& saida, int i) override;
    double AlturaFinal() const override { return 1 + 3.7; }
    void LinhaFinal(output::SaidaRelatorio& saida) override;

private:
    Decimal Desconto(int i) const { return ValorDecimal(Campo(i, QStringLiteral("Desconto_valor"))); }

    QHash<QString, QVariantList> m_veiculos;     // Descricao_v, Placa, Conservacao
    QHash<QString, QVariantList> m_fornecedores; // Nome, Endereco
    QHash<QString, QVariantList> m_pecas;        // Descricao
};

} // namespace zov::reports
