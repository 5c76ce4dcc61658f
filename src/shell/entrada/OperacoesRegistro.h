#pragma once

#include "shell/tela/RespostaExecutar.h"

#include <QString>

#include <functional>

namespace zov::engine {
class Workspace;
}

namespace zov::shell {

class ControleBotoes;
class Tela;
class TelaRegistros;

// How the record operations tell the user.
struct AvisosOperacoes {
    // An engine error or a hook's error text, by the error box.
    std::function<void(const RespostaExecutar::Erro& erro)> erro;
    // A validation message (critical box after a beep).
    std::function<void(const QString& texto)> mensagem;
    // A warning box.
    std::function<void(const QString& texto)> aviso;
    // The delete and the cancel questions (Yes/No, No the default); true for Yes.
    std::function<bool(const QString& texto)> confirma;
    // An information box: a piece of work done as asked.
    std::function<void(const QString& texto)> informa;
};

// The boxes the record operations use: each the program's own (the error box DBox, message boxes
// titled gTituloMsg), or the seam a test set in its place (shell/entrada/Costuras.h).
AvisosOperacoes Avisos();

// A save or a delete that committed on a disk that did not confirm it whole
// (engine::Workspace::TomaAvisoDeGravacao) is told by a warning box, once it is complete: the record
// is written, and the window is at rest as after any save.
void AvisaGravacaoNaoConfirmada(engine::Workspace& ws);

// Whether the error box passes an error of this number over (DBox::Calado: a failure the user was
// already told of); a test's costuras::ErroDaOperacao asks it as the error box does.
bool ErroCalado(int numero);

// The life of a record on the main window's active window: insert, save, cancel, delete, and the
// re-read of every other window afterwards. Everything goes through the window's record set vgTb,
// its state vgSituacao and its operation hook Executar; each write is one unit of work on the
// workspace, never left open while the program waits (lock retries roll back, wait, and run the
// unit again).
class OperacoesRegistro {
public:
    OperacoesRegistro(ControleBotoes& botoes, engine::Workspace& ws, AvisosOperacoes avisos = Avisos());

    void IncluiRegistro();
    void SalvaDados();
    void CancelaAlteracoes();
    // The cancel the user asks for (the tool bar, the menu): a record being inserted or edited is
    // dropped only after the user confirms it; the program's own cancels never ask.
    void CancelaPedido();
    void ExcluiRegistro();
    // The windows browsing (state 1) read their current record again; a record another station
    // deleted moves them to the one before.
    static void RemontaForm();

    // Seconds between lock retries (3 in use; tests shorten it).
    double esperaBloqueio = 3.0;

private:
    TelaRegistros* Ativa() const;
    bool Grava(TelaRegistros& janela, const QByteArray& mantida);
    void AposGravar(TelaRegistros& janela);
    void Exclui(TelaRegistros& janela);
    void Volta(TelaRegistros& janela, const QByteArray& mantida);
    void Termina();

    ControleBotoes& m_botoes;
    engine::Workspace& m_ws;
    AvisosOperacoes m_avisos;
};

} // namespace zov::shell
