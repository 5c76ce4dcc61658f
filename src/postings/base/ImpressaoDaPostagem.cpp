/*
 * Keeps a posting window's print buttons in step with its state. Field changes, focus moves and
 * item row changes all lead to Atualiza, which works out afresh whether the posting shown is saved
 * and sets each registered button from that.
 */
#include "postings/base/ImpressaoDaPostagem.h"

#include "shell/campos/FormataCampos.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/TelaEntrada.h"
#include "shell/janelas/AbridorRelatorios.h"
#include "shell/tela/CodigosTela.h"

#include <QEvent>
#include <QPushButton>
#include <QWidget>

namespace zov::lancamentos {

// The window is the QObject parent, so this object goes away with it and m_janela stays valid. The
// items grid is looked up here, so it must already exist for its row changes to be followed.
ImpressaoDaPostagem::ImpressaoDaPostagem(shell::TelaEntrada& janela) : QObject(&janela), m_janela(janela) {
    for (int i = 0; i < janela.Campos(); ++i) {
        connect(&janela.Campo(i), &shell::FormataCampos::Alterado, this, [this] { Atualiza(); });
        if (QWidget* caixa = janela.Caixa(i))
            caixa->installEventFilter(this);
    }
    // A row of the items being typed is a change not saved yet, as a box being typed is.
    if (shell::GradeDetalhe* itens = janela.Detalhe())
        connect(itens, &shell::GradeDetalhe::EstadoMudou, this, [this] { Atualiza(); });
}

void ImpressaoDaPostagem::Acrescenta(QPushButton* botao, const QString& relatorio, const QString& motivo) {
    // The button's present tool tip is kept as the one to restore, so it must be set before this
    // call.
    m_botoes.append({botao, relatorio, motivo, botao->toolTip()});
    Atualiza();
}

void ImpressaoDaPostagem::Atualiza() {
    const shell::GradeDetalhe* itens = m_janela.Detalhe();
    // A window without an items grid is judged by its state alone.
    const bool gravada = m_janela.vgSituacao == shell::SituacaoTela::Navegando &&
                         (!itens || itens->EstadoLinha() == shell::LinhaPendente::Nenhuma);
    for (const Botao& b : m_botoes) {
        b.botao->setEnabled(gravada && shell::RelatorioDisponivel(b.relatorio));
        // The tool tip follows the saved state only: a button disabled because its report is not
        // available keeps its own tip.
        if (!b.motivo.isEmpty())
            b.botao->setToolTip(gravada ? b.dica : b.motivo);
    }
}

void ImpressaoDaPostagem::Desabilita() {
    for (const Botao& b : m_botoes) {
        b.botao->setEnabled(false);
        if (!b.motivo.isEmpty())
            b.botao->setToolTip(b.motivo);
    }
}

bool ImpressaoDaPostagem::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
        Atualiza();
    // The event is only observed; passing it on lets the box handle its focus as usual.
    return QObject::eventFilter(objeto, evento);
}

} // namespace zov::lancamentos
