#pragma once

#include "reports/trips/CorpoRequisicao.h"
#include "reports/trips/CriterioVeiculoNoPeriodo.h"

namespace zov::reports {

// "RELAÇÃO DE SERVIÇO NO PERÍODO DE ... A ...": the services of one vehicle in a period, one after
// another, each with its date, number and supplier, its items (service type and total) and its
// total; the grand total closes the report. The user's order comes before the date and number.
class CorpoServicosVeiculo : public CorpoRequisicao, public CriterioVeiculoNoPeriodo {
public:
    CorpoServicosVeiculo();

    QString TituloLog() const override { return QStringLiteral(" Sub-relatório"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }
    int AbreConsulta() override;
    // The grand total of the run so far.
    Decimal TotalGeral() const { return m_totalGeral; }

protected:
    QString Tabela() const override { return QStringLiteral("Servicos"); }
    ModeloRequisicao Modelo() const override;
    bool Condicao(QString& sql, engine::Parametros& valores) const override;
    bool DuasPorFolha() const override { return false; }
    bool UmaPorFolha() const override { return false; }
    void LeCadastros() override;
    std::vector<ItemRequisicao> LeItens(int i) override;
    void CabecalhoPagina(output::SaidaRelatorio& saida, int numero) override;
    void LinhaPostagem(output::SaidaRelatorio& saida, int i) override;
    void SemItens(output::SaidaRelatorio& saida, int i) override;
    void CabecalhoItens(output::SaidaRelatorio& saida) override;
    void LinhaItem(output::SaidaRelatorio& saida, const ItemRequisicao& item) override;
    double AlturaFechamento(int i) const override;
    void FechaPostagem(output::SaidaRelatorio& saida, int i) override;
    double AlturaFinal() const override { return 1 + 3.7; }
    void LinhaFinal(output::SaidaRelatorio& saida) override;

private:
    QHash<QString, QVariantList> m_veiculos;     // Descricao_v, Placa, Conservacao
    QHash<QString, QVariantList> m_fornecedores; // Nome, Endereco
    QHash<QString, QVariantList> m_tipos;        // Descricao
};

} // namespace zov::reports
