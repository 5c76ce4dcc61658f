/*
 * Builds an entry window from a DefinicaoCatalogo and enforces its rules at two moments: Valida
 * before a save, and Gancho before a deletion. Both answer an empty text to let the operation go
 * on.
 */
#include "registries/JanelaCatalogo.h"

#include "core/dialogos/LeitorTextos.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/campos/FormataCampos.h"
#include "shell/tela/CodigosTela.h"

#include <QLabel>

namespace zov::registries {

JanelaCatalogo::JanelaCatalogo(const DefinicaoCatalogo& d, QWidget* parent)
    : shell::TelaEntrada(parent), m_obrigatorios(d.obrigatorios), m_usos(d.usos) {
    vgFormID = d.formID;
    vgIdentTab = d.tabela;
    vgIndDefault = d.indice;
    vgDbAtual = 0;
    vgUltimoTabIndex = d.ultimoCampo;
    Carrega(d.titulo, d.tituloPadrao, d.campos, d.opcoes);
    for (const RotuloGuia& g : d.guias) {
        const QString texto = core::TextoRecurso(g.texto);
        auto* rotulo = new QLabel(texto.isEmpty() ? g.padrao : texto, Painel());
        rotulo->setObjectName(g.nome);
        AcrescentaAoLado(g.campo, rotulo);
    }
}

QString JanelaCatalogo::Valida() {
    // Rules run in list order and the first refusal ends the check. A rule's own test replaces the
    // not-empty check, so that test also decides about empty text.
    for (const Obrigatorio& o : m_obrigatorios) {
        if (o.seAplica && !o.seAplica(*this)) continue;
        const bool aceito = o.aceita ? o.aceita(Campo(o.campo).Value(), Texto(o.campo)) : !Texto(o.campo).isEmpty();
        if (aceito) continue;
        if (!o.mensagem.isEmpty()) return Falha(o.campo, o.mensagem);
        return Texto(o.campo).isEmpty() ? FalhaVazio(o.campo) : FalhaInvalido(o.campo);
    }
    return {};
}

QString JanelaCatalogo::Gancho(int codigo) {
    // The key looked up in the postings is the text of box 0, so a definition with usos must list
    // its key field first.
    if (codigo == shell::OperacaoTela::AntesDeExcluir && !m_usos.isEmpty()) return RegistroEmUso(Texto(0), m_usos);
    return {};
}

} // namespace zov::registries
