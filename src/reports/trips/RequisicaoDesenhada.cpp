#include "reports/trips/RequisicaoDesenhada.h"

#include "output/Formato.h"
#include "output/SaidaRelatorio.h"
#include "reports/comum/CabecalhoRelatorio.h"

namespace zov::reports {

using output::Formato;

namespace {

const QString kValor = QStringLiteral("999.999.999,99");

Formato FormatoDe(const LugarTexto& lugar) {
    const Formato formato = Formato().Limite(lugar.limite);
    return lugar.direita ? Formato(formato).Direita() : formato;
}

void Imprime(output::SaidaRelatorio& s, const QVariant& valor, const LugarTexto& lugar, double y,
             const QString& mascara = {}) {
    s.ImprimeItem(valor, lugar.x, y + lugar.abaixo, FormatoDe(lugar), mascara);
}

} // namespace

void RequisicaoDesenhada::Colunas(output::SaidaRelatorio& s, double y) const {
    for (const Rotulo& r : m_desenho.colunas)
        Imprime(s, r.texto, r.lugar, y);
}

void RequisicaoDesenhada::CabecalhoItens(output::SaidaRelatorio& s) {
    const DesenhoRequisicao& d = m_desenho;
    vgPosLin += AjustaAlturaTexto(d.antesItens);
    const double y = vgPosLin;
    Regua(s, d.x1Itens, y, d.x2Itens, y);
    for (const Rotulo& r : d.titulosItens)
        Imprime(s, r.texto, r.lugar, y);
    Regua(s, d.x1Itens, y + d.reguaInferior, d.x2Itens, y + d.reguaInferior);
    vgPosLin += AjustaAlturaTexto(d.alturaItens);
}

void RequisicaoDesenhada::LinhaItem(output::SaidaRelatorio& s, const ItemRequisicao& item) {
    const DesenhoRequisicao& d = m_desenho;
    const double y = vgPosLin;
    Imprime(s, item.codigo, d.codigo, y);
    Imprime(s, item.descricao, d.descricao, y);
    Imprime(s, item.quantidade, d.quantidade, y, d.mascaraQuantidade);
    Imprime(s, QVariant::fromValue(item.total), d.total, y, kValor);
    vgPosLin += AjustaAlturaTexto(Modelo().alturaItem);
}

double RequisicaoDesenhada::AlturaFechamento(int) const {
    return AntesDoTotal() + 4.23;
}

void RequisicaoDesenhada::FechaPostagem(output::SaidaRelatorio& s, int) {
    LinhaTotal(s);
    vgPosLin += AjustaAlturaTexto(4.23);
}

void RequisicaoDesenhada::LinhaTotal(output::SaidaRelatorio& s) {
    const DesenhoRequisicao& d = m_desenho;
    if (!m_blocoAbriuPagina)
        vgPosLin += AjustaAlturaTexto(d.antesTotal);
    Regua(s, d.x1Total, vgPosLin, d.x2Total, vgPosLin);
    Imprime(s, QVariant::fromValue(m_total), d.valorTotal, vgPosLin, kValor);
}

} // namespace zov::reports
