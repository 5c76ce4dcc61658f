#pragma once

#include "shell/tela/EstadoBotoes.h"

#include <functional>

class QWidget;

namespace zov::shell {

class Tela;

// The active window rests in state 1 and no framework action runs: the first change of a field after
// it starts an edit (MarcaAlteracao). Routines that move the record set hold it false.
extern bool gTelaPronta;

// Holds gTelaPronta false while a routine moves the record set or writes, and sets it when the
// routine ends, however it ends (a return or an exception): to `pronta`, or back to what it was.
class TelaOcupada {
public:
    TelaOcupada() : TelaOcupada(gTelaPronta) {}
    explicit TelaOcupada(bool pronta) : m_pronta(pronta) { gTelaPronta = false; }
    ~TelaOcupada() { gTelaPronta = m_pronta; }
    TelaOcupada(const TelaOcupada&) = delete;
    TelaOcupada& operator=(const TelaOcupada&) = delete;

private:
    bool m_pronta;
};

// The edit lock is open: existing records may be altered on the active window. False from the
// program's start; opened by F2 or Botao(4), closed by every save and cancel.
extern bool gAlteracaoLiberada;

// Session and workstation facts the tool bar depends on besides the window.
struct AmbienteBotoes {
    bool temImpressora = false;         // gTemImpressora
    bool ordemServicoPermitida = false; // Menu_364(2): municipality "043" and both rights
};

// The properties by which text boxes carry the read-only mark and their tag (dynamic properties
// with the names the windows' settings and code use).
inline constexpr const char* kPropriedadeAjuda = "WhatsThisHelpID";
inline constexpr const char* kValorTagFiltro = "BRW";

// Gives every text box of janela (QLineEdit, QTextEdit, QPlainTextEdit) whose Tag is not "BRW" the
// read-only mark (-1 locked, 0 editable) in its WhatsThisHelpID property. Does nothing for a window
// without text boxes or when its first text box already carries the mark.
void AjustaAjuda(QWidget* janela, int marca);

// The read-only mark a text box carries (0 when never marked).
int MarcaDe(const QWidget* caixa);

// The inputs of the refresh for janela moving to situacao.
EntradasBotoes EntradasDe(const Tela& janela, int situacao, const AmbienteBotoes& ambiente,
                          bool reparoHabilitado, bool atualizaIndices);

// The tool-bar and menu state machine of the main window: computes the commands for the active
// window, moves windows between states and keeps the edit lock. The main window owns one and wires
// the three hooks; without them the machine still keeps the states and the flags (as in tests).
class ControleBotoes {
public:
    // principal: the main window, whose vgPriVez guards the tool bar while a refresh runs.
    explicit ControleBotoes(Tela& principal);

    // Applies a computed state to the buttons, menu items and order selector.
    std::function<void(const EstadoBotoes&)> aplica;
    // Printer and menu-right facts, read at every refresh.
    std::function<AmbienteBotoes()> ambiente;
    // The main window's active child, nullptr when none.
    std::function<Tela*()> telaAtiva;
    // Enables or disables the menu item "&Reparação" and, with it, the database-wide commands
    // (Estado().ComandosDoBanco: their items and buttons).
    std::function<void(bool)> aplicaReparo;
    // Shows the edit lock of the active window: -1 the window keeps none, 0 closed, 1 open (the
    // Alterar button's look and the status line); a record being typed, new or changed, is open.
    // Called after every refresh and lock change.
    std::function<void(int)> aplicaTrava;

    // Recomputes every command for janela entering situacao, in this order: the read-only mark of
    // an entry window's fields; the controls (with the main window's vgPriVez true meanwhile);
    // gTelaPronta = (situacao == 1); janela.vgSituacao = situacao; the window's LigaDesligaBotoes
    // when it offers one. atualizaIndices asks for the order selector to be refilled.
    void AtualizaBotoes(Tela& janela, int situacao, bool atualizaIndices = true);

    // The first change of a field after the window came to rest: state 3 (2 when inserting). Any
    // later change, or one made while gTelaPronta is false, does nothing.
    void MarcaAlteracao(Tela& janela);

    // Refreshes the tool bar for janela when it is the active child; otherwise nothing.
    void AtualizaBarra(Tela& janela);

    // Opens (Libera) or closes (Bloqueia) the edit lock, then asks the active child to show its
    // record again (Executar code 12, Reposition) and gives it the focus.
    void LiberaAlteracao();
    void BloqueiaAlteracao();

    // "&Reparação" and, through it, the database-wide commands: available only while no data window
    // is open. IniciaTela and the loads of report windows disable it; FechaTela enables it again
    // when the last open screen closes.
    void DesabilitaReparo();
    void HabilitaReparo();
    bool ReparoHabilitado() const { return m_reparo; }

    // The states last computed.
    const EstadoBotoes& Estado() const { return m_estado; }

    Tela& Principal() { return m_principal; }

    // Shows the state of the edit lock (aplicaTrava) after gAlteracaoLiberada was changed without
    // LiberaAlteracao or BloqueiaAlteracao (a save that closes the lock).
    void MostraTrava();

private:
    void MudaTrava(bool aberta);
    void MudaReparo(bool ligado);

    Tela& m_principal;
    EstadoBotoes m_estado;
    bool m_reparo = true;
};

} // namespace zov::shell
