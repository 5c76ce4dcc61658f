#include "reports/comum/TelaLista.h"

#include "reports/comum/CorpoLista.h"
#include "reports/comum/SemFiltro.h"

namespace zov::reports {

TelaLista::TelaLista(const DefinicaoLista& definicao, QWidget* parent)
    : TelaRelatorioBase(definicao.tela, definicao.textoBase, definicao.legenda, std::make_unique<CorpoLista>(definicao),
                        parent),
      m_usaTrel(definicao.usaTrel), m_filtroComTitulo(definicao.filtroComTitulo) {
    if (!definicao.filtroDoUsuario)
        SemFiltro(*this);
    Carrega();
}

} // namespace zov::reports
