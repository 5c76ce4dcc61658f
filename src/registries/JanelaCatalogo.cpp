#include "registries/JanelaCatalogo.h"

namespace zov::registries {

JanelaCatalogo::JanelaCatalogo(const DefinicaoCatalogo& d, QWidget* parent)
    : shell::TelaEntrada(parent), m_obrigatorios(d.obrigatorios) {
    vgFormID = d.formID;
    vgIdentTab = d.tabela;
    vgIndDefault = d.indice;
    vgDbAtual = 0;
    vgUltimoTabIndex = d.ultimoCampo;
    Carrega(d.titulo, d.tituloPadrao, d.campos, d.opcoes);
}

QString JanelaCatalogo::Valida() {
    for (const Obrigatorio& o : m_obrigatorios) {
        if (Texto(o.campo).isEmpty()) return Falha(o.campo, o.mensagem);
    }
    return {};
}

} // namespace zov::registries
