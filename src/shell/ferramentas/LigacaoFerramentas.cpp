/*
 * Connects the main window's tool commands to the data window active at that moment.
 * LigaFerramentas fills the service slots and JanelasFerramentas returns the factories of the tool
 * windows; both keep the principal function, not its result, and ask it again at each use, so they
 * can be set up before the main window exists. Commands that need a certain kind of window find it
 * by dynamic_cast and do nothing when the active one is of another kind. Filtering passes its
 * texts through global variables, filled before the dialog runs and read back after it.
 */
#include "shell/ferramentas/LigacaoFerramentas.h"

#include "shell/entrada/TelaEntrada.h"
#include "shell/ferramentas/Costuras.h"
#include "shell/ferramentas/frmBrowse.h"
#include "shell/ferramentas/frmFiltra.h"
#include "shell/ferramentas/ComandosGrade.h"
#include "shell/ferramentas/CorrigeOrtografia.h"
#include "platform/ortografia/Ortografia.h"
#include "shell/ferramentas/ReparaBD.h"
#include "shell/ferramentas/TotalizaTela.h"
#include "shell/ferramentas/frmProcura.h"
#include "shell/ferramentas/frmSeleQueries.h"
#include "shell/entrada/AmbienteEntrada.h"
#include "shell/entrada/OperacoesRegistro.h"
#include "core/sessao/Sessao.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include "shell/tela/CodigosTela.h"
#include "shell/tela/ControleBotoes.h"

#include <QTabWidget>

#include <memory>
#include "shell/principal/ServicosPrincipal.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/DonoDaMensagem.h"
#include "shell/tela/TelaRegistros.h"

namespace zov::shell {

namespace {

TelaRegistros* Ativa(const std::function<mdiZOV*()>& principal) {
    mdiZOV* p = principal();
    // nullptr stands for both cases: no main window yet, or an active window that is not a data
    // window.
    return p ? dynamic_cast<TelaRegistros*>(p->TelaAtiva()) : nullptr;
}

// The filter command: the dialog works on the window's four texts; the window reopens in the new
// filter and order only when the texts with field names changed.
void FiltraRegistros(mdiZOV& principal, TelaRegistros& janela, bool abreNaOrdem) {
    if (!janela.vgTb) return;
    // The four globals are the dialog's input and its output; if they were not set here they could
    // still hold the texts of another window.
    gUltimoFiltroTransf = janela.vgUltimoFiltro;
    gUltimoFiltroComTitTransf = janela.vgUltimoFiltroComTit;
    gUltimaOrdemTransf = janela.vgUltimaOrdem;
    gUltimaOrdemComTitTransf = janela.vgUltimaOrdemComTit;
    {
        frmFiltra dialogo(&principal);
        dialogo.IniciaTabDoFiltro(janela, *janela.vgTb);
        if (abreNaOrdem) dialogo.tabFiltro()->setCurrentIndex(1);
        // The result of exec is not looked at: what the globals hold afterwards decides whether
        // anything changed.
        dialogo.exec();
    }
    const QString filtro = gUltimoFiltroTransf.trimmed();
    const QString ordem = gUltimaOrdemTransf.trimmed();
    if (filtro != janela.vgUltimoFiltro || ordem != janela.vgUltimaOrdem) {
        janela.vgUltimoFiltro = filtro;
        janela.vgUltimoFiltroComTit = gUltimoFiltroComTitTransf.trimmed();
        janela.vgUltimaOrdem = ordem;
        janela.vgUltimaOrdemComTit = gUltimaOrdemComTitTransf.trimmed();
        // Without a custom order the window goes back to its table's order.
        if (!ordem.isEmpty()) janela.vgIndEmUso = 1;
        else if (janela.vgIndEmUso == 1) janela.vgIndEmUso = 0;
        // The reopening takes no arguments, so the window's four texts and vgIndEmUso must already
        // be set at this point.
        if (auto* entrada = dynamic_cast<TelaEntrada*>(&janela)) entrada->ReabreNaOrdem();
        if (auto* consulta = dynamic_cast<frmBrowse*>(&janela)) consulta->Reabre();
    }
    principal.Botoes().AtualizaBotoes(janela, 1);
}

} // namespace

frmBrowse* AbreConsulta(mdiZOV& principal, int banco, const QString& sql, const QString& titulo,
                        const QString& filtroInicial, const QString& ordemInicial) {
    // The query has been tried by the time the constructor returns, so vgTb tells whether it
    // opened.
    auto* janela = new frmBrowse(banco, sql, titulo, filtroInicial, ordemInicial);
    // A query that did not open (refused or failing; the grid has said why) gets no window.
    if (!janela->vgTb) {
        // The window was made without a parent and is not yet in the area, so this function still
        // has to delete it.
        delete janela;
        return nullptr;
    }
    // addSubWindow wraps janela in a frame that becomes its parent. With WA_DeleteOnClose, closing
    // the frame destroys both, so a caller must not use the returned pointer after that.
    QMdiSubWindow* moldura = principal.AreaTelas()->addSubWindow(janela);
    moldura->setAttribute(Qt::WA_DeleteOnClose);
    janela->PosicionaTela();
    moldura->show();
    principal.AreaTelas()->setActiveSubWindow(moldura);
    return janela;
}

namespace {

// The information box of the tools (the totals, the spelling check, the repair).
void InformaFerramentas(const QString& texto) {
    // A function set in costuras takes the place of the box, which would otherwise block until the
    // user answers.
    if (costuras::InformaDasFerramentas) return costuras::InformaDasFerramentas(texto);
    QMessageBox::information(DonoDaMensagem(), core::gTituloMsg, texto);
}

} // namespace

ListaJanelas JanelasFerramentas(std::function<mdiZOV*()> principal) {
    // The search works on the active data window: without one it is not made.
    auto procura = [principal]() -> QWidget* {
        TelaRegistros* janela = Ativa(principal);
        if (!janela || !janela->vgTb) return nullptr;
        return new frmProcura(*janela);
    };
    auto consultas = [principal]() -> QWidget* {
        auto abre = [principal](const ConsultaSalva& c) {
            mdiZOV* p = principal();
            // A query that did not open and a missing main window both give false.
            return p && AbreConsulta(*p, c.banco, c.sql, c.nome, c.filtro, c.ordem) != nullptr;
        };
        auto direito = [](int banco, const QString& tabela) {
            // With no permission function installed, the chooser is told 0 for every table.
            return Ambiente().permissao ? Ambiente().permissao(banco, tabela, 1) : 0;
        };
        return new frmSeleQueries(core::gArqIniView, abre, direito);
    };
    return {
        {"frmProcura", NumeroTela::frmProcura, "Menu_Procura", "Procurar", TipoJanela::Modal, {}, procura},
        {"frmSeleQueries", NumeroTela::frmSeleQueries, "Menu_Consulta", "Construção de consultas",
         TipoJanela::NaoModal, {}, consultas},
    };
}

void LigaFerramentas(ServicosPrincipal& servicos, std::function<mdiZOV*()> principal) {
    servicos.refrescaTelas = [principal] {
        mdiZOV* p = principal();
        // This call is made even without a main window, with nullptr as the active window.
        RefrescaTelas(p ? p->TelaAtiva() : nullptr);
    };
    servicos.apagaColunas = [principal] {
        mdiZOV* p = principal();
        auto* janela = p ? dynamic_cast<TelaEntrada*>(p->TelaAtiva()) : nullptr;
        if (janela && janela->dbgBrowse()) ApagaColunas(*janela, *janela->dbgBrowse(), Avisos().aviso);
    };
    servicos.remontaGrade = [principal] {
        mdiZOV* p = principal();
        auto* janela = p ? dynamic_cast<TelaEntrada*>(p->TelaAtiva()) : nullptr;
        if (janela && janela->dbgBrowse()) RemontaGrade(*janela->dbgBrowse());
    };
    // Needs no active window, so principal is not captured.
    servicos.reparaBD = [] { ReparaBD(Avisos().confirma, InformaFerramentas); };
    servicos.totalizaTela = [](Tela& t) {
        auto* janela = dynamic_cast<TelaRegistros*>(&t);
        if (!janela) return;
        // Only an entry window supplies a grid here. For other data windows it is nullptr, and
        // TotalizaTela then answers with its warning to select a column.
        auto* entrada = dynamic_cast<TelaEntrada*>(janela);
        TotalizaTela(*janela, entrada ? entrada->dbgBrowse() : nullptr, Avisos().aviso, InformaFerramentas);
    };
    // The dictionary is read on first use and kept with the words ignored in this session.
    auto ortografia = std::make_shared<std::unique_ptr<platform::Ortografia>>();
    // std::function may copy this lambda; the shared_ptr keeps the copies on one holder, so the
    // dictionary object is made once and serves later calls too.
    servicos.corrigeOrtografia = [principal, ortografia] {
        mdiZOV* p = principal();
        auto* janela = p ? dynamic_cast<QWidget*>(p->TelaAtiva()) : nullptr;
        if (!janela) return;
        if (!*ortografia) *ortografia = std::make_unique<platform::Ortografia>();
        // focusWidget gives the child that last took the focus inside this window, so the field is
        // still found after the focus moves to a menu; it is nullptr when there is no such child.
        CorrigeOrtografia(janela->focusWidget(), **ortografia, Avisos().aviso, InformaFerramentas);
    };
    servicos.filtraRegistros = [principal](bool abreNaOrdem) {
        mdiZOV* p = principal();
        // The main window is needed as well as the data window: it is the dialog's parent and
        // gives access to the buttons to update.
        if (TelaRegistros* janela = Ativa(principal); p && janela) FiltraRegistros(*p, *janela, abreNaOrdem);
    };
}

} // namespace zov::shell
