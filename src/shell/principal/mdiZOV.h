#pragma once

#include "shell/janelas/RegistroJanelas.h"
#include "shell/principal/BotoesPrincipal.h"
#include "shell/principal/LinhaUsuario.h"
#include "shell/principal/MenuPrincipal.h"
#include "shell/principal/ServicosPrincipal.h"
#include "shell/tela/ConfiguracaoTela.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/tela/Tela.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QTimer;
class QToolButton;

namespace zov::platform {
class TarvoBotao;
class TarvoPainel;
} // namespace zov::platform

namespace zov::shell {

class AbridorJanelas;
class AbridorRelatorios;
class AreaCliente;
class FormataCampos;

// The main window's order selector (its field controller), the user panel and its label; set while
// the main window is loaded, nullptr otherwise.
extern FormataCampos* gComboIndices;
extern QWidget* gCtPainelUsuario;
extern LinhaUsuario* gCtLabUsuario;

// The multiple-document main window: the menu bar, the tool bar panTools, the order selector, the
// status line Painel(0) and the client area where every other window opens. It keeps the screen
// contract of a tool window (vgTipo 0, vgFormID 1) so that the routines that work on the active
// window can be handed the main window itself; its vgPriVez guards the tool bar.
//
// Reads the session state (gArqIni, gEstacao, gNomeAplicacao, gBarraFerramentas, gAjudaAtiva,
// gSincronizandoMenus, gTemImpressora) and the resource texts through core::TextoRecurso.
class mdiZOV : public QMainWindow, public Tela {
    Q_OBJECT

public:
    // The load. While gSincronizandoMenus is set only the menus are built (the rights bootstrap
    // lists them) and the close does nothing more than close.
    explicit mdiZOV(ServicosPrincipal servicos = {}, QWidget* parent = nullptr);
    ~mdiZOV() override;

    // After login: shows the window, starts the refresh timer and applies the tool-bar and
    // "&Ajuda ativa" switches read at start-up.
    void MostraJanelaPrincipal();

    // The tool bar and the check mark of "&Barra de ferramentas" follow gBarraFerramentas.
    void PoeTiraBarra();

    // The rights applied at login: every numbered menu item is shown exactly when the group has the
    // menu right of its Tag; the items tied to a table of database 0 need the consult right on that
    // table too.
    void AplicaDireitosMenus();

    // The service-order report item (Menu_364(2)) is offered: the entity's municipality code is
    // "043", the group may consult "Orcamento" and has the item's menu right.
    bool OrdemServicoPermitida() const;

    // The close request: asks each open window with pending changes to save, discard or stay, in
    // the order they were opened. False (the program stays open, that window in front with its tool
    // bar) when one keeps unsaved changes; otherwise every other window is closed and true returned.
    bool PodeFechar();

    // The unload: saves the window's settings and "WindowState", stops the timer, closes what is
    // still open, writes the exit line (resource text 294) to the audit log of each database and
    // runs the exit with backup. Runs once.
    void Descarrega();

    // Brings the window of class classe to the front with the opener modo (AbridorJanelas::Abre).
    QWidget* AbreJanela(const QString& classe, AcaoMenu modo);

    // The filter dialog on the active window; on its order tab when abreNaOrdem (the order
    // selector's custom-order entry asks for an order that the window does not have yet).
    void FiltraRegistros(bool abreNaOrdem);

    // Runs a menu item's or button's action as if it had been chosen.
    void Executa(AcaoMenu acao, const QString& alvo, bool incluiDepois = false);

    // Every item of the menu tree in the table's order (the menus themselves by their menuAction),
    // each with its object name and, when numbered, its "Tag" property.
    QList<QAction*> ItensMenu() const { return m_itens; }
    QAction* Item(const QString& nome) const;
    platform::TarvoBotao* Botao(const QString& nome) const;
    QMenu* MenuGrade() const { return m_menuGrade; }
    QMdiArea* AreaTelas() const;
    ControleBotoes& Botoes() { return *m_botoes; }
    QTimer* timRefresh() const { return m_timer; }

    // While the databases are not all open: why (MotivoSemBanco, empty while they are), and the
    // refusal told once for an action of a window that needs them (RecusaSemBanco, true when told).
    QString MotivoSemBanco() const;
    bool RecusaSemBanco();

    // The active child window of the screen contract; nullptr when none.
    Tela* TelaAtiva() const;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool event(QEvent* evento) override;
    // Keeps the text boxes of the program's windows from taking the menu shortcuts for themselves
    // (Ctrl+A, Ctrl+E and the like are editing keys of a text box; here they are Cancelar, Excluir).
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool TeclaDoMenu(QObject* objeto, QEvent* evento) const;
    void AjustaLegendas();
    void AjustaEstado();
    void MontaMenus();
    void MontaBarra();
    void MontaSeletorOrdem();
    void MontaPainelUsuario();
    void MontaLayout();
    void AplicaFigurasETextos();
    void LeTempoRefresh();
    void DefineSessao();
    void DimensionaJanela();
    void LigaControleBotoes();
    void AplicaEstado(const EstadoBotoes& estado);
    void MostraTrava(int trava);
    void Habilita(const QString& nome, bool ligado);
    void Marca(const QString& nome, bool marcado);
    bool Disponivel(AcaoMenu acao, const char* alvo) const;
    void MontaComandos();
    LocalConfiguracao Local() const;
    void ClicaBotao(const BotaoBarra& botao);
    void ExecutaComando(const QString& comando);
    // While the unit's database is not open, a command that needs it is refused with one message
    // (true) instead of reaching a database that is not there.
    bool RecusaSemBanco(AcaoMenu acao, const QString& alvo);
    // A database-wide command asked while a data window is open: refused on the status line (true).
    bool RecusaComJanelas(const QString& alvo);
    // The refusal of a command or of a window's action while the databases are not all open.
    void MostraRecusa(const QString& motivo);
    void AlternaVisao(bool doBotao);
    void TrocaBarraFerramentas();
    void TrocaAjudaAtiva();
    void IniciaPrograma(const QString& programa);
    // The executable of that name in the program folder.
    static QString CaminhoPrograma(const QString& programa);
    void AoTimer();
    void FechaDemais();
    QPixmap Figura(int numero) const;
    QString SecaoGeral() const;

    ServicosPrincipal m_servicos;
    std::unique_ptr<ControleBotoes> m_botoes;
    QList<QAction*> m_itens;
    QHash<QString, QAction*> m_porNome;
    QHash<QString, platform::TarvoBotao*> m_botoesBarra;
    RegistroJanelas m_registro; // the windows' descriptors: openers, menu enabling, menu rights
    std::unique_ptr<AbridorJanelas> m_abridor;
    std::unique_ptr<AbridorRelatorios> m_relatorios; // the program's report opener while this lives
    QHash<QString, bool> m_disponivel; // items and buttons whose window or program exists
    QHash<QString, std::function<void()>> m_comandos;
    QSet<int> m_atalhos; // the menu shortcuts as combined key codes
    QMenu* m_menuGrade = nullptr;
    platform::TarvoPainel* m_panTools = nullptr;
    QWidget* m_filaBotoes = nullptr; // the row of buttons inside panTools
    platform::TarvoPainel* m_painelUsuario = nullptr;
    LinhaUsuario* m_labUsuario = nullptr;
    QLabel* m_labEstado = nullptr;
    QLineEdit* m_txtSeletor = nullptr;
    QLabel* m_labFdoSeletor = nullptr;
    QToolButton* m_botSeletor = nullptr;
    std::unique_ptr<FormataCampos> m_seletor;
    AreaCliente* m_area = nullptr;
    QTimer* m_timer = nullptr;
    bool m_descarregada = false;
};

} // namespace zov::shell
