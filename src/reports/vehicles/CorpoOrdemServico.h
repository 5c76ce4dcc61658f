#pragma once

#include "engine/Decimal.h"
#include "output/MemoFixo.h"
#include "reports/comum/CorpoPorCriterio.h"

#include <QImage>
#include <QVariantMap>

#include <vector>

namespace zov::reports {

// The service-order document: one A4 form per order, with the coordinator's picture, the order's
// number, date, time and free text, its vehicle, secretariat and driver, the table of its items
// (with their values and the order's total when asked), the mechanic's line and the signature
// block. Items that run past the item area go on in the same form on the next page, under the
// order's heading again; the mechanic's line and the total follow the last item.
class CorpoOrdemServico : public CorpoPorCriterio {
public:
    CorpoOrdemServico();

    QString vgNumero;          // the order number as stored ("0001/2026")
    bool vgComValores = false; // the items' values and the order's total are printed

    QString TituloLog() const override { return QStringLiteral(" Sub-relatório"); }
    output::Papel PapelRelatorio() const override { return {196.9841, 286.8078, 1, 9}; } // A4
    QString TabelaPrincipal() const override { return QStringLiteral("Orcamento"); }
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override { return false; } // every order begins a page of its own
    double Linha(output::SaidaRelatorio& saida, int i) override;
    QVariant ValorPagina() const override { return QVariant::fromValue(m_total); }
    void DefineValorPagina(const QVariant& valor) override;

    // The item area: rows from the first row to the rule above the signature block.
    static constexpr double kPrimeiraLinha = 98.40;
    static constexpr double kFimItens = 247.08;

protected:
    CondicaoPropria Condicao() const override;
    // The order's vehicle, driver, secretariat and supplier.
    QList<CadastroUsado> CadastrosUsados() const override;

private:
    struct Item {
        QVariant numero, descricao, quantidade, valor;
    };
    void DadosDaOrdem(output::SaidaRelatorio& s, int i);
    // The items of order i, in their numbers' order.
    std::vector<Item> LeItens(int i) const;
    void Fecho(output::SaidaRelatorio& s, double y);

    output::MemoFixo m_texto;
    QImage m_foto;
    QVariant m_coordenador;
    std::vector<std::vector<Item>> m_itens; // each order's, read when the run opens
    Decimal m_total;
};

} // namespace zov::reports
