#include "shell/tela/ControleBotoes.h"

#include "platform/ui/LinhaEstado.h"
#include "shell/campos/Recusas.h"
#include "shell/tela/Tela.h"
#include "shell/tela/TelaRegistros.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace zov::shell {

bool gTelaPronta = false;
bool gAlteracaoLiberada = false;

namespace {

bool EhCaixaDeTexto(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

QList<QWidget*> CaixasDeTexto(QWidget* janela) {
    QList<QWidget*> caixas;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (EhCaixaDeTexto(w)) caixas.append(w);
    }
    return caixas;
}

// Restores the main window's vgPriVez however the refresh ends.
class GuardaPriVez {
public:
    explicit GuardaPriVez(Tela& principal) : m_principal(principal) { m_principal.vgPriVez = true; }
    ~GuardaPriVez() { m_principal.vgPriVez = false; }
    GuardaPriVez(const GuardaPriVez&) = delete;
    GuardaPriVez& operator=(const GuardaPriVez&) = delete;

private:
    Tela& m_principal;
};

} // namespace

int MarcaDe(const QWidget* caixa) {
    return caixa ? caixa->property(kPropriedadeAjuda).toInt() : 0;
}

void AjustaAjuda(QWidget* janela, int marca) {
    if (!janela) return;
    const QList<QWidget*> caixas = CaixasDeTexto(janela);
    if (caixas.isEmpty()) return;
    const QVariant primeira = caixas.first()->property(kPropriedadeAjuda);
    if (primeira.isValid() && primeira.toInt() == marca) return;
    for (QWidget* caixa : caixas) {
        if (TagDe(caixa) != QLatin1String(kValorTagFiltro)) caixa->setProperty(kPropriedadeAjuda, marca);
    }
}

EntradasBotoes EntradasDe(const Tela& janela, int situacao, const AmbienteBotoes& ambiente,
                          bool reparoHabilitado, bool atualizaIndices) {
    EntradasBotoes e;
    e.tipo = janela.vgTipo;
    e.caracteristica = janela.vgCaracteristica;
    e.situacao = situacao;
    e.emBrowse = janela.vgEmBrowse;
    e.temFiltro = janela.vgTemFiltro;
    if (const auto* registros = dynamic_cast<const TelaRegistros*>(&janela)) {
        const SituacaoRegistros tb = registros->Registros();
        e.quantidade = tb.quantidade;
        e.bof = tb.bof;
        e.eof = tb.eof;
        e.temInclusao = registros->vgTemInclusao;
        e.temExclusao = registros->vgTemExclusao;
        e.temAlteracao = registros->vgTemAlteracao;
        e.temProcura = registros->vgTemProcura;
        e.temBrowse = registros->vgTemBrowse;
        e.repeticao = registros->vgRepeticao;
        e.temFiltroDoUsuario = !registros->vgUltimoFiltro.isEmpty();
        e.temIndicePadrao = !registros->vgIndDefault.isEmpty();
    }
    e.temImpressora = ambiente.temImpressora;
    e.ordemServicoPermitida = ambiente.ordemServicoPermitida;
    e.reparoHabilitado = reparoHabilitado;
    e.atualizaIndices = atualizaIndices;
    return e;
}

ControleBotoes::ControleBotoes(Tela& principal) : m_principal(principal) {}

void ControleBotoes::AtualizaBotoes(Tela& janela, int situacao, bool atualizaIndices) {
    const AmbienteBotoes amb = ambiente ? ambiente() : AmbienteBotoes{};
    const EstadoBotoes novo = CalculaBotoes(EntradasDe(janela, situacao, amb, m_reparo, atualizaIndices));
    if (novo.aplicaMarca) AjustaAjuda(janela.Janela(), novo.marcaSomenteLeitura);
    {
        GuardaPriVez guarda(m_principal);
        m_estado = novo;
        if (aplica) aplica(m_estado);
    }
    gTelaPronta = situacao == SituacaoTela::Navegando;
    janela.vgSituacao = situacao;
    janela.LigaDesligaBotoes();
    // The bar set for the main window (the last data window closing) shows no lock, even while the
    // closing window is still the active child.
    if (&janela == &m_principal) {
        if (aplicaTrava) aplicaTrava(-1);
    } else {
        MostraTrava();
    }
}

void ControleBotoes::MostraTrava() {
    if (!aplicaTrava) return;
    const Tela* ativa = telaAtiva ? telaAtiva() : nullptr;
    if (!ativa || !ativa->UsaTravaEdicao()) return aplicaTrava(-1);
    // A stored record that no lock opens says why; a new record is typed all the same (the group
    // may insert without altering).
    if (const QString motivo = MotivoSemAlteracao(ativa->Janela());
        !motivo.isEmpty() && ativa->vgSituacao == SituacaoTela::Navegando) {
        aplicaTrava(0);
        platform::LinhaEstado::Informa(motivo);
        return;
    }
    // A record being typed (a new one, or one whose edit began under the lock) stays open for typing
    // until it is saved or cancelled, whatever another window did to the lock meanwhile.
    const bool aberta = gAlteracaoLiberada || ativa->vgSituacao == SituacaoTela::Incluindo ||
                        ativa->vgSituacao == SituacaoTela::Alterando || EstadoDeLinha(ativa->vgSituacao);
    aplicaTrava(aberta ? 1 : 0);
    // A pending item row stands on a record already stored: the line says what Save and Cancel
    // act on now.
    if (EstadoDeLinha(ativa->vgSituacao)) platform::LinhaEstado::Informa(TextoItemEmEdicao());
}

void ControleBotoes::MarcaAlteracao(Tela& janela) {
    if (!gTelaPronta) return;
    gTelaPronta = false;
    AtualizaBotoes(janela, janela.vgSituacao == SituacaoTela::Incluindo ? SituacaoTela::Incluindo
                                                                        : SituacaoTela::Alterando);
}

void ControleBotoes::AtualizaBarra(Tela& janela) {
    if (telaAtiva && telaAtiva() == &janela) AtualizaBotoes(janela, janela.vgSituacao);
}

void ControleBotoes::LiberaAlteracao() {
    MudaTrava(true);
}

void ControleBotoes::BloqueiaAlteracao() {
    MudaTrava(false);
}

void ControleBotoes::MudaTrava(bool aberta) {
    Tela* ativa = telaAtiva ? telaAtiva() : nullptr;
    // A record that no lock opens (the window says why) is not claimed open: the reason is told.
    if (aberta && ativa && !MotivoSemAlteracao(ativa->Janela()).isEmpty()) {
        platform::LinhaEstado::Recusa(MotivoSemAlteracao(ativa->Janela()));
        return;
    }
    gAlteracaoLiberada = aberta;
    if (!ativa) return;
    QWidget* w = ativa->Janela();
    QPointer<QWidget> anterior = w ? w->focusWidget() : nullptr;
    ativa->Executar(OperacaoTela::MostraRegistro);
    if (auto* registros = dynamic_cast<TelaRegistros*>(ativa)) registros->Reposition();
    if (w) {
        // The boxes take the lock's new state when they are entered: the focus leaves the box and
        // comes back to where the user was (a box, a grid), so the typing goes on there.
        w->setFocus();
        if (anterior && anterior != w && w->isAncestorOf(anterior) && anterior->isEnabled() && anterior->isVisible())
            anterior->setFocus(Qt::OtherFocusReason);
    }
    MostraTrava();
}

void ControleBotoes::DesabilitaReparo() {
    MudaReparo(false);
}

void ControleBotoes::HabilitaReparo() {
    MudaReparo(true);
}

// The database-wide commands follow "&Reparação" at once, their buttons with their items, not at the
// next refresh: a window opening over them, or the last one closing, never leaves a button on beside
// its item off.
void ControleBotoes::MudaReparo(bool ligado) {
    m_reparo = ligado;
    m_estado.ComandosDoBanco = ligado;
    m_estado.Botao[1] = m_estado.Botao[2] = ligado;
    if (aplicaReparo) aplicaReparo(ligado);
}

} // namespace zov::shell
