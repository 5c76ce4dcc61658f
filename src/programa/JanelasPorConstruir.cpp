#include "programa/JanelasPorConstruir.h"

#include "shell/tela/CodigosTela.h"

namespace zov::programa {

namespace {

using shell::TipoJanela;

// The administration windows of "Configurações" and the graph settings.
shell::ListaJanelas Administracao() {
    const auto m = TipoJanela::Modal;
    return {
        {"MudaData", 0, "Menu_Mudadata", "Mudar formato da data", m},
    };
}

} // namespace

const shell::ListaJanelas& JanelasPorConstruir() {
    static const shell::ListaJanelas lista = Administracao();
    return lista;
}

} // namespace zov::programa
