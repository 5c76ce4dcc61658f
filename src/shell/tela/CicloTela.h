#pragma once

#include "shell/tela/ConfiguracaoTela.h"

#include <Qt>

#include <functional>

class QWidget;

namespace zov::shell {

class ControleBotoes;
class Tela;
class TelaRegistros;

// Bits of a group's rights mask on a table (Permissao with item 0).
namespace DireitoTabela {
inline constexpr int Consulta = 2;
inline constexpr int Inclusao = 4;
inline constexpr int Alteracao = 8;
inline constexpr int Exclusao = 16;
} // namespace DireitoTabela

// Clears each of vgTemInclusao, vgTemAlteracao and vgTemExclusao whose bit mascara lacks; a flag the
// window set false stays false.
void AplicaDireitos(TelaRegistros& janela, int mascara);

// What IniciaTela needs from the main window, the rights and the engine.
struct ServicosInicio {
    ControleBotoes* botoes = nullptr; // DesabilitaReparo
    // Empties the order selector and gListaIndices.
    std::function<void()> limpaSeletorOrdem;
    // AbreTabelaTela with the engine's opener; throws the engine's errors.
    std::function<void(TelaRegistros&)> abreTabela;
    // Permissao(banco, tabela, 0): the group's rights mask on the table.
    std::function<int(int banco, const QString& tabela)> permissao;
    // The grid toggle: shows grid or form view as vgEmBrowse says, without resizing the window
    // (its Tag is empty meanwhile).
    std::function<void(TelaRegistros&)> mostraVisao;

    // Reconnection after the connection to the databases was lost: asks the user whether to
    // reconnect (PerguntaReconexao is the program's form), closes and reopens the databases
    // without messages (true when they opened), and ends the session (the user name emptied and
    // the main window unloaded).
    std::function<bool()> perguntaReconexao;
    std::function<bool()> reabreBancos;
    std::function<void()> encerraSessao;
};

// Engine errors that mean the connection to the databases was lost.
inline constexpr int kErroConexaoPerdida = -2147467259;
inline constexpr int kErroSemSuporte = 3251;

// Starts a window's record set and rights at its load: state 1, the order selector emptied, the
// record set opened, "&Reparação" disabled; unless the window is the query grid, the rights of the
// user's group cut the insert, alter and delete flags, and a kind 1 entry window with a browse grid
// shows its saved view.
// An engine error kErroConexaoPerdida or kErroSemSuporte raised on the way asks perguntaReconexao:
// yes reopens the databases and starts again from the first step (asking again while they do not
// open); no ends the session. 3059 (the user gave up waiting for another station) goes to the
// caller, whose window is then not made. Any other error ends IniciaTela at once without a message.
void IniciaTela(TelaRegistros& janela, const ServicosInicio& servicos);

// The reconnection question: resource text 1138 in a Yes/No question box titled titulo.
bool PerguntaReconexao(QWidget* janela, const QString& titulo);

// What FechaTela needs from the main window.
struct ServicosFecho {
    LocalConfiguracao local;
    ControleBotoes* botoes = nullptr; // the main window's tool bar; nullptr skips step 2
    std::function<int()> contaTelas;  // ContaTelas() when not given
    std::function<void()> limpaSeletorOrdem;
};

// Ends a window at its unload: saves its settings; when it is the only open screen, enables
// "&Reparação", refreshes the tool bar for the main window in state 1 and empties the order selector
// (with the main window's vgPriVez true meanwhile); state 1; then, unless vgCaracteristica is 0, empties
// vgSQL when the window offers the filter and, unless it is the graph window, releases vgTb.
void FechaTela(Tela& janela, const ServicosFecho& servicos);

enum class RespostaSaida { Sim, Nao, Cancelar };

// Asks the user about pending changes; the program's form is PerguntaComCaixa.
using PerguntaSaida =
    std::function<RespostaSaida(QWidget* janela, const QString& titulo, const QString& texto)>;

// A Yes/No/Cancel question box with the question icon.
RespostaSaida PerguntaComCaixa(QWidget* janela, const QString& titulo, const QString& texto);

// True when the close of janela must be cancelled. A window in state 1 may close at once (false,
// nothing asked). Otherwise it is restored when minimised, gets the focus (in the grid of a pending
// item row, so that nothing is stored before the answer), and the user is asked
// (resource text 1001, titled with resource text 1000 followed by the caption): Yes runs salvaDados
// and answers true when the window is still not in state 1 afterwards; No runs cancelaAlteracoes and
// answers false; Cancel answers true.
bool ConfirmaSaida(Tela& janela, const PerguntaSaida& pergunta, const std::function<void()>& salvaDados,
                   const std::function<void()>& cancelaAlteracoes);

// Every window of the screen contract now loaded.
QList<Tela*> TelasCarregadas();

// The open screens: the windows of telas other than the main window, leaving out the calculator and
// list pop-ups and the report windows.
int ContaTelas(const QList<Tela*>& telas);
int ContaTelas();

// True when a loaded window (a top-level window or a window of the screen contract) has the object
// name nome, compared ignoring case.
bool FormAberto(const QString& nome);

// Gives the focus to the window's first field: the first control in its tab order that is a tab
// stop, visible within the window and enabled, grids excluded. The control gets a fresh focus-in even
// when it had the focus already, as a focus the program gives (not a Tab of the clerk's): the first
// click into that box enters it and keeps its text selected. Returns the control, nullptr when there
// is none.
QWidget* FocaPrimeiroCampo(Tela& janela);

// Gives the focus back to janela (a data window after a question, a message or another window):
// to the control inside it that had it last (a box, a grid, a cell's editor), visible and enabled,
// else to its first field, so that the key typed next goes where the clerk was. Never to the
// window itself, where keys move nothing, unless it holds no control that takes the focus. While
// another window is active (a message box still closing) the control is noted for the window's
// activation. A box given (one the clerk left meanwhile, as a save does) comes first. nullptr does
// nothing.
void DevolveFoco(QWidget* janela, QWidget* caixa = nullptr);

// Leaves the box of janela being typed as the user's Tab leaves it, so that whatever the window does
// on leaving a box (formatting, a default, a recompute, a check) is done before a save reads the
// boxes; the work the window defers until the box has been formatted runs here as well. A cell of a
// grid is not a box (TarvoGrid::ConfirmaEdicoes commits it). A message given on leaving (a warning,
// a refusal) is told as after a Tab; the save goes on as a save after that Tab would. Returns the
// box left (nullptr when none was), for the cursor to go back to after the save.
QWidget* SaiDaCaixa(QWidget* janela);


} // namespace zov::shell
