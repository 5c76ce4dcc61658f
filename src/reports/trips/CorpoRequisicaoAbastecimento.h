#pragma once

#include "reports/trips/RequisicaoDesenhada.h"

namespace zov::reports {

// "REQUISIÇÃO DE ABASTECIMENTO E LUBRIFICANTE": per fill-up its line (date, number, control/block,
// vehicle, plate, odometer), its fuels and lubricants with litres and values, and its total. By
// number one fill-up per sheet; by period two per sheet.
class CorpoRequisicaoAbastecimento : public RequisicaoDesenhada {
public:
    CorpoRequisicaoAbastecimento();

    // Criteria: the fill-up number (2, 5 or 9 characters), or the period when porPeriodo.
    QString vgNumero;
    bool porPeriodo = false;
    QDate dataInicial, dataFinal;

    QString TituloLog() const override { return QStringLiteral(" Itens abastece"); }
    output::Papel PapelRelatorio() const override { return {202.8924, 269.2064, 1, 9}; }

protected:
    QString Tabela() const override { return QStringLiteral("Abastecimento"); }
    ModeloRequisicao Modelo() const override;
    bool Condicao(QString& sql, engine::Parametros& valores) const override;
    bool DuasPorFolha() const override { return porPeriodo; }
    void LeCadastros() override;
    std::vector<ItemRequisicao> LeItens(int i) override;
    void CabecalhoPagina(output::SaidaRelatorio& saida, int numero) override;
    void LinhaPostagem(output::SaidaRelatorio& saida, int i) override;
    bool FechaSemItens(int i) override;
    void SemItens(output::SaidaRelatorio& saida, int i) override;
    void MetadeInferior(output::SaidaRelatorio& saida, int numero) override;

private:
    QHash<QString, QVariantList> m_veiculos;     // Descricao_v, Placa
    QHash<QString, QVariantList> m_combustiveis; // Descricao
    bool m_semItens = false;                     // the item table has no row at all
};

} // namespace zov::reports
