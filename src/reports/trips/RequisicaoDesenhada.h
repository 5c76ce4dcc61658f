#pragma once

#include "reports/trips/CorpoRequisicao.h"

#include <vector>

namespace zov::reports {

// A text's place on a line (mm): where it begins (or ends, right-aligned), its width, and how far
// below the line it stands.
struct LugarTexto {
    double x;
    double limite;
    bool direita = false;
    double abaixo = 0;
};

struct Rotulo {
    QString texto;
    LugarTexto lugar;
};

// What the fuel, parts and service requisitions draw alike, as data (mm): the postings' column
// heads, the items head, an item line and the posting's total line.
struct DesenhoRequisicao {
    std::vector<Rotulo> colunas; // the postings' column heads, on one line
    // The items head: the gap above it, its captions, its rules from x1 to x2 (the upper at its
    // top, the lower `reguaInferior` below it) and its height.
    double antesItens;
    std::vector<Rotulo> titulosItens;
    double x1Itens, x2Itens, reguaInferior, alturaItens;
    // An item line: the item's code, description, quantity (with its mask) and total.
    LugarTexto codigo, descricao, quantidade, total;
    QString mascaraQuantidade;
    // The total line: the gap above it (left out right after a page break), its rule from x1 to
    // x2 on the line, and the total.
    double antesTotal;
    double x1Total, x2Total;
    LugarTexto valorTotal;
};

// A requisition whose column heads, items and total line are drawn from a DesenhoRequisicao; the
// report keeps its query, its registries, its page heading and its posting line. A posting closes
// with its total line, 4.23 mm high; a report that adds lines to it (a discount) overrides
// AlturaFechamento and FechaPostagem around LinhaTotal.
class RequisicaoDesenhada : public CorpoRequisicao {
protected:
    explicit RequisicaoDesenhada(const DesenhoRequisicao& desenho) : m_desenho(desenho) {}

    void CabecalhoItens(output::SaidaRelatorio& saida) override;
    void LinhaItem(output::SaidaRelatorio& saida, const ItemRequisicao& item) override;
    double AlturaFechamento(int i) const override;
    void FechaPostagem(output::SaidaRelatorio& saida, int i) override;

    // The postings' column heads at y.
    void Colunas(output::SaidaRelatorio& saida, double y) const;
    // The gap above the total line (none right after a page break).
    double AntesDoTotal() const { return m_blocoAbriuPagina ? 0 : m_desenho.antesTotal; }
    // The total line: the gap, the rule and the items' sum; vgPosLin stays on the line.
    void LinhaTotal(output::SaidaRelatorio& saida);

private:
    const DesenhoRequisicao& m_desenho;
};

} // namespace zov::reports
