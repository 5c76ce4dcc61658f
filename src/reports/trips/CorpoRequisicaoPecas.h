#pragma once

#include "reports/trips/RequisicaoDesenhada.h"

namespace zov::reports {

// "REPOSIÇÃO DE PEÇAS": per parts replacement its line (date, number, vehicle, plate), its supplier
// and invoice, its parts with quantities and totals, its total and, with a discount, the discount
// and the net value. One requisition per page, or two per sheet.
class CorpoRequisicaoPecas : public RequisicaoDesenhada {
public:
    CorpoRequisicaoPecas();

    QString vgNumero;          // the requisition number criterion (2, 5 or 9 characters)
    bool duasPorFolha = false; // "Duas Requisições por Folha"

    QString TituloLog() const override { return QStringLiteral(" Itens reposicao"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }

protected:
    QString Tabela() const override { return QStringLiteral("Reposicao"); }
    ModeloRequisicao Modelo() const override;
    bool Condicao(QString& sql, engine::Parametros& valores) const override;
    bool DuasPorFolha() const override { return duasPorFolha; }
    void LeCadastros() override;
    std::vector<ItemRequisicao> LeItens(int i) override;
    void CabecalhoPagina(output::SaidaRelatorio& saida, int numero) override;
    void LinhaPostagem(output::SaidaRelatorio& saida, int i) override;
    void SemItens(output::SaidaRelatorio& saida, int i) override;
    double AlturaFechamento(int i) const override;
    void FechaPostagem(output::SaidaRelatorio& saida, int i) override;
    void MetadeInferior(output::SaidaRelatorio& saida, int numero) override;

private:
    Decimal Desconto(int i) const { return ValorDecimal(Campo(i, QStringLiteral("Desconto_valor"))); }

    QHash<QString, QVariantList> m_veiculos;     // Descricao_v, Placa
    QHash<QString, QVariantList> m_fornecedores; // Nome
    QHash<QString, QVariantList> m_pecas;        // Descricao
    bool m_semItens = false;
};

} // namespace zov::reports
