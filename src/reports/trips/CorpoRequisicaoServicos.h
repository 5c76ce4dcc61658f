#pragma once

#include "reports/trips/RequisicaoDesenhada.h"

namespace zov::reports {

// "REQUISIÇÃO DE SERVIÇOS": per other-services posting its line (date, number, invoice, vehicle,
// plate), its services with hours and values, and its total. One per page, or two per sheet (always
// for a month or a day).
class CorpoRequisicaoServicos : public RequisicaoDesenhada {
public:
    CorpoRequisicaoServicos();

    QString vgNumero;          // the requisition number criterion (2, 5 or 9 characters)
    bool duasPorFolha = false; // "Duas Requisições por Folha"
    // A month or a day is printed two per sheet.
    static bool NumeroPedeDuas(const QString& numero) { return numero.size() == 2 || numero.size() == 5; }

    QString TituloLog() const override { return QStringLiteral(" Itens servicos"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }

protected:
    QString Tabela() const override { return QStringLiteral("Servicos"); }
    ModeloRequisicao Modelo() const override;
    bool Condicao(QString& sql, engine::Parametros& valores) const override;
    bool DuasPorFolha() const override { return duasPorFolha || NumeroPedeDuas(vgNumero); }
    void LeCadastros() override;
    std::vector<ItemRequisicao> LeItens(int i) override;
    void CabecalhoPagina(output::SaidaRelatorio& saida, int numero) override;
    void LinhaPostagem(output::SaidaRelatorio& saida, int i) override;
    void SemItens(output::SaidaRelatorio& saida, int i) override;
    void MetadeInferior(output::SaidaRelatorio& saida, int numero) override;

private:
    QHash<QString, QVariantList> m_veiculos; // Descricao_v, Placa
    QHash<QString, QVariantList> m_tipos;    // Descricao
};

} // namespace zov::reports
