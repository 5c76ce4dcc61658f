#pragma once

#include "output/CorpoConsulta.h"
#include "reports/comum/DefinicaoLista.h"

namespace zov::reports {

// The one page body of every list report: draws a DefinicaoLista. Per page: the column heads, the
// title block, its rule and the footer (in the definition's order), then as many rows as fit above
// the model's limit, each at vgPosLin, each followed by its gap.
//
// Rows: the query read as CorpoConsulta says. A list with its own order and the user's filter reads
// its query on every run; one whose rows ignore the user's filter reads the query in its own order
// once a filter or order has been set.
class CorpoLista : public output::CorpoConsulta {
public:
    explicit CorpoLista(DefinicaoLista definicao);

    const DefinicaoLista& Definicao() const { return m_def; }

    QString TituloLog() const override { return m_def.tituloLog; }
    output::Papel PapelRelatorio() const override { return m_def.papel; }
    QString TabelaPrincipal() const override { return m_def.tabela; }
    QString ConsultaBase() const override;
    int AbreConsulta() override;
    void Cabecalho(output::SaidaRelatorio& saida, int pagina) override;
    bool CabeLinha() const override;
    double Linha(output::SaidaRelatorio& saida, int i) override;

protected:
    void AbreRegistros() override;

private:
    void TitulosColunas(output::SaidaRelatorio& saida);
    QVariant Valor(const ColunaLista& coluna, int linha) const;

    DefinicaoLista m_def;
};

} // namespace zov::reports
