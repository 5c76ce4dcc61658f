#include "shell/tela/CicloTela.h"

#include "platform/ui/TarvoGrid.h"

#include "core/dialogos/LeitorTextos.h"
#include "engine/DbError.h"
#include "shell/campos/Recusas.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/tela/Tela.h"
#include "shell/tela/TelaRegistros.h"
#include "shell/tela/TituloInteiro.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QWidget>

namespace zov::shell {

namespace {

constexpr int kTextoTituloSaida = 1000;
constexpr int kTextoPerguntaSaida = 1001;
constexpr int kTextoReconexao = 1138;

bool EhPrincipal(const Tela& tela) {
    return tela.vgFormID == NumeroTela::mdiZOV;
}

bool ContaComoTela(const Tela& tela) {
    return !EhPrincipal(tela) && tela.vgTipo != TipoTela::Calculadora &&
           tela.vgTipo != TipoTela::ListaCalendario && tela.vgTipo != TipoTela::Relatorio;
}

bool PodeReceberFoco(QWidget* janela, QWidget* w) {
    return janela->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(janela) &&
           w->isEnabled() && !qobject_cast<QAbstractItemView*>(w);
}

// A grid or a widget inside one (a cell's editor).
bool DentroDeGrade(const QWidget* janela, const QWidget* w) {
    for (; w && w != janela; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w)) return true;
    return false;
}

} // namespace

void AplicaDireitos(TelaRegistros& janela, int mascara) {
    if (!(mascara & DireitoTabela::Inclusao)) janela.vgTemInclusao = false;
    if (!(mascara & DireitoTabela::Exclusao)) janela.vgTemExclusao = false;
    if (!(mascara & DireitoTabela::Alteracao)) janela.vgTemAlteracao = false;
    if (QWidget* w = janela.Janela()) w->setProperty(kSemDireitoAlteracao, !(mascara & DireitoTabela::Alteracao));
}

namespace {

void PassosDoInicio(TelaRegistros& janela, const ServicosInicio& servicos) {
    janela.vgSituacao = SituacaoTela::Navegando;
    if (servicos.limpaSeletorOrdem) servicos.limpaSeletorOrdem();
    if (servicos.abreTabela) servicos.abreTabela(janela);
    if (servicos.botoes) servicos.botoes->DesabilitaReparo();
    if (janela.vgTipo == TipoTela::GradeConsulta) return;
    if (servicos.permissao) AplicaDireitos(janela, servicos.permissao(janela.vgDbAtual, janela.vgIdentTab));
    const bool mostraVisao = janela.vgCaracteristica == CaracteristicaTela::Entrada &&
                             janela.vgTipo == TipoTela::EntradaComGrade && janela.vgTemBrowse;
    if (mostraVisao && servicos.mostraVisao) {
        QWidget* w = janela.Janela();
        const QString tag = TagDe(w);
        DefineTag(w, QString());
        servicos.mostraVisao(janela);
        DefineTag(w, tag);
    }
}

bool ConexaoPerdida(int numero) {
    return numero == kErroConexaoPerdida || numero == kErroSemSuporte;
}

// Asks until the databases reopen (true) or the user gives up (false, the session ended).
bool Reconecta(const ServicosInicio& servicos) {
    for (;;) {
        if (!servicos.perguntaReconexao || !servicos.perguntaReconexao()) {
            if (servicos.encerraSessao) servicos.encerraSessao();
            return false;
        }
        if (servicos.reabreBancos && servicos.reabreBancos()) return true;
    }
}

} // namespace

void IniciaTela(TelaRegistros& janela, const ServicosInicio& servicos) {
    for (;;) {
        try {
            PassosDoInicio(janela, servicos);
            return;
        } catch (const engine::DbError& erro) {
            // The user gave up waiting for another station to let the file go: the window is not
            // made (its opener tells why), so that no empty window stands and opening it again
            // once the file is free makes it anew.
            if (erro.numero() == engine::Erro::OperacaoCancelada) throw;
            if (!ConexaoPerdida(erro.numero()) || !Reconecta(servicos)) return;
        } catch (const std::exception&) {
            return;
        }
    }
}

bool PerguntaReconexao(QWidget* janela, const QString& titulo) {
    return QMessageBox::question(janela, titulo, core::TextoRecurso(kTextoReconexao),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void FechaTela(Tela& janela, const ServicosFecho& servicos) {
    SalvaConfiguracaoTela(janela, servicos.local);
    const int abertas = servicos.contaTelas ? servicos.contaTelas() : ContaTelas();
    if (abertas == 1 && servicos.botoes) {
        ControleBotoes& botoes = *servicos.botoes;
        botoes.HabilitaReparo();
        botoes.AtualizaBotoes(botoes.Principal(), SituacaoTela::Navegando);
        botoes.Principal().vgPriVez = true;
        if (servicos.limpaSeletorOrdem) servicos.limpaSeletorOrdem();
        botoes.Principal().vgPriVez = false;
    }
    janela.vgSituacao = SituacaoTela::Navegando;
    if (janela.vgCaracteristica == CaracteristicaTela::Outra) return;
    auto* registros = dynamic_cast<TelaRegistros*>(&janela);
    if (registros && janela.vgTemFiltro) registros->vgSQL.clear();
    if (janela.vgTipo == TipoTela::Grafico) return;
    if (registros) registros->vgTb.reset();
}

RespostaSaida PerguntaComCaixa(QWidget* janela, const QString& titulo, const QString& texto) {
    // The caption names the window whose changes are pending: it is shown whole.
    QMessageBox caixa(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                      janela);
    TituloInteiro(caixa);
    const auto botao = static_cast<QMessageBox::StandardButton>(caixa.exec());
    if (botao == QMessageBox::Yes) return RespostaSaida::Sim;
    if (botao == QMessageBox::No) return RespostaSaida::Nao;
    return RespostaSaida::Cancelar;
}

bool ConfirmaSaida(Tela& janela, const PerguntaSaida& pergunta, const std::function<void()>& salvaDados,
                   const std::function<void()>& cancelaAlteracoes) {
    QWidget* w = janela.Janela();
    // A cell still being typed counts as a pending change: the close asks about it.
    platform::TarvoGrid::ConfirmaEdicoes(w);
    if (janela.vgSituacao == SituacaoTela::Navegando) return false;
    if (w) {
        QWidget* moldura = MolduraDe(w);
        if (moldura->isMinimized()) moldura->showNormal();
        // A pending item row keeps the focus in its grid: a header box given the focus would store
        // the row before the clerk has answered (the close's focus may have gone to the frame).
        DevolveFoco(w, janela.ControleDaLinhaPendente());
    }
    const QString titulo = core::TextoRecurso(kTextoTituloSaida) + (w ? w->windowTitle() : QString());
    const QString texto = core::TextoRecurso(kTextoPerguntaSaida);
    const RespostaSaida resposta = pergunta ? pergunta(w, titulo, texto) : PerguntaComCaixa(w, titulo, texto);
    switch (resposta) {
    case RespostaSaida::Sim:
        if (salvaDados) salvaDados();
        return janela.vgSituacao != SituacaoTela::Navegando;
    case RespostaSaida::Nao:
        if (cancelaAlteracoes) cancelaAlteracoes();
        return false;
    case RespostaSaida::Cancelar:
        break;
    }
    return true;
}

QList<Tela*> TelasCarregadas() {
    QList<Tela*> telas;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* tela = dynamic_cast<Tela*>(w)) telas.append(tela);
    }
    return telas;
}

int ContaTelas(const QList<Tela*>& telas) {
    int n = 0;
    for (const Tela* tela : telas) {
        if (tela && ContaComoTela(*tela)) ++n;
    }
    return n;
}

int ContaTelas() {
    return ContaTelas(TelasCarregadas());
}

bool FormAberto(const QString& nome) {
    for (QWidget* w : QApplication::allWidgets()) {
        const bool janela = w->isWindow() || dynamic_cast<Tela*>(w);
        if (janela && w->objectName().compare(nome, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

QWidget* SaiDaCaixa(QWidget* janela) {
    if (!janela) return nullptr;
    QWidget* caixa = QApplication::focusWidget();
    const bool deixa = caixa && caixa != janela && janela->isAncestorOf(caixa) && !DentroDeGrade(janela, caixa);
    if (deixa) janela->setFocus(Qt::TabFocusReason);
    // The field controller formats the box on leaving it first: the window defers its own work
    // to a posted call, which runs now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return deixa ? caixa : nullptr;
}

QWidget* FocaPrimeiroCampo(Tela& janela) {
    QWidget* w = janela.Janela();
    if (!w) return nullptr;
    QWidget* escolhido = nullptr;
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain()) {
        if (PodeReceberFoco(w, c)) {
            escolhido = c;
            break;
        }
    }
    if (!escolhido) return nullptr;
    if (escolhido->hasFocus()) escolhido->clearFocus();
    // The program puts the clerk in the box (a new record, the record shown again): a click into it
    // before any key enters it, so a date typed after that click replaces the one shown whole.
    escolhido->setFocus(Qt::OtherFocusReason);
    return escolhido;
}

void DevolveFoco(QWidget* janela, QWidget* caixa) {
    if (!janela) return;
    for (QWidget* ultimo : {caixa, janela->focusWidget()}) {
        if (ultimo && ultimo != janela && janela->isAncestorOf(ultimo) && ultimo->isVisibleTo(janela) &&
            ultimo->isEnabled()) {
            ultimo->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    for (QWidget* c = janela->nextInFocusChain(); c && c != janela; c = c->nextInFocusChain()) {
        if (PodeReceberFoco(janela, c)) {
            c->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    janela->setFocus();
}

} // namespace zov::shell
