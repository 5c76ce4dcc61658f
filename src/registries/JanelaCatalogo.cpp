#include "registries/JanelaCatalogo.h"

#include "shell/campos/FormataCampos.h"
#include "shell/tela/CodigosTela.h"

namespace zov::registries {

JanelaCatalogo::JanelaCatalogo(const DefinicaoCatalogo& d, QWidget* parent)
    : shell::TelaEntrada(parent), m_obrigatorios(d.obrigatorios), m_usos(d.usos) {
    vgFormID = d.formID;
    vgIdentTab = d.tabela;
    vgIndDefault = d.indice;
    vgDbAtual = 0;
    vgUltimoTabIndex = d.ultimoCampo;
    Carrega(d.titulo, d.tituloPadrao, d.campos, d.opcoes);
}

QString JanelaCatalogo::Valida() {
    for (const Obrigatorio& o : m_obrigatorios) {
        if (o.seAplica && !o.seAplica(*this)) continue;
        const bool aceito = o.aceita ? o.aceita(Campo(o.campo).Value(), Texto(o.campo)) : !Texto(o.campo).isEmpty();
        if (!aceito) return Falha(o.campo, o.mensagem);
    }
    return {};
}

QString JanelaCatalogo::Gancho(int codigo) {
    if (codigo == shell::OperacaoTela::AntesDeExcluir && !m_usos.isEmpty()) return RegistroEmUso(Texto(0), m_usos);
    return {};
}

} // namespace zov::registries
