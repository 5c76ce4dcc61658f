/*
 * Builds a list report's window and its body from one definition, then loads it.
 */
#include "reports/comum/TelaLista.h"

#include "reports/comum/CorpoLista.h"

namespace zov::reports {

TelaLista::TelaLista(const DefinicaoLista& definicao, QWidget* parent)
    : TelaRelatorioBase(definicao.tela, definicao.textoBase, definicao.legenda, std::make_unique<CorpoLista>(definicao),
                        parent),
      m_usaTrel(definicao.usaTrel), m_filtroComTitulo(definicao.filtroComTitulo) {
    // The inherited member; the free SemFiltro takes the window as argument.
    if (!definicao.filtroDoUsuario)
        SemFiltro();
    Carrega();
}

} // namespace zov::reports
