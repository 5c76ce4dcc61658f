#pragma once

#include "shell/tela/CodigosTela.h"

#include <array>

namespace zov::shell {

// What the tool bar and the "Registros" menu are computed from: the active window (its kind, the
// new state, its record set, rights and view) and the workstation.
struct EntradasBotoes {
    int tipo = TipoTela::Principal;
    int caracteristica = CaracteristicaTela::Outra;
    int situacao = SituacaoTela::Navegando; // the state the window is moving to
    int emBrowse = 0;

    // Record set: RecordCount, and whether it stands past its last record or on a record.
    int quantidade = 0;
    bool eof = true;
    bool bof = true;

    bool temInclusao = false;
    bool temExclusao = false;
    bool temAlteracao = false;
    bool temProcura = false;
    bool temBrowse = false;
    bool temFiltro = false;
    int repeticao = RepeticaoTela::NaoOferecida;
    bool temFiltroDoUsuario = false; // vgUltimoFiltro is not empty
    bool temIndicePadrao = false;    // vgIndDefault is not empty

    bool temImpressora = false;         // gTemImpressora
    bool reparoHabilitado = false;      // "&Reparação" is enabled: no data window is open
    bool ordemServicoPermitida = false; // municipality "043", consult right on "Orcamento" and menu right
    bool atualizaIndices = true;        // the caller asks for the order selector to be refilled
};

// Enabled and pressed states of every control the refresh sets. A button and its menu item share
// one field.
struct EstadoBotoes {
    bool Salva = false;      // botSalva, Menu_Salva
    bool Cancela = false;    // botCancela, Menu_Cancela
    bool Exclui = false;     // botExclui, Menu_Exclui
    bool Inclui = false;     // botInclui, Menu_Inclui
    bool Procura = false;    // botProcura, Menu_Procura
    bool Ortografia = false; // Menu_Ortog
    bool Repeticao = false;  // botRepeticao, Menu_Repeticao
    bool RepeticaoPressionada = false;
    bool Navegacao = false; // botPrimeiro, botAnterior, botSeguinte, botUltimo and their items
    bool Filtra = false;    // Menu_Filtra
    bool Browse = false;    // botBrowse, Menu_Browse
    bool BrowsePressionado = false;
    bool Total = false;            // botTotal, Menu_Total, Menu_Grafa, Menu_ApagaCol
    bool Imprime = false;          // Menu_Imprime
    bool ConfiguraGrafico = false; // Menu_ConfGraf
    bool Consulta = false;         // botConsulta, Menu_Consulta
    bool SeletorOrdem = false;
    bool AtualizaIndices = false;     // refill the order selector and select vgIndEmUso
    bool Info = false;                // Menu_Info
    bool ComandosDoBanco = false;     // Menu_Frmcompa, Menu_Frm00369, Menu_Frm00371, Menu_Frm00374,
                                      // and the buttons of two of them, Botao(1) and Botao(2)
    bool ConfiguraImpressora = false; // Botao(8), Menu_ConfImp: only with a usable printer
    bool OrdemServicoVisivel = false; // Menu_364(2)
    std::array<bool, 5> Botao{};      // Botao(0..4); Botao(0) is not set by the refresh and stays false;
                                      // Botao(1) and Botao(2) are ComandosDoBanco

    // Read-only mark of the entry fields (WhatsThisHelpID): -1 locked, 0 editable. Only meaningful
    // for an entry window (kinds 1 and 2); see MarcaSomenteLeitura.
    int marcaSomenteLeitura = -1;
    bool aplicaMarca = false; // the window is an entry window, so the mark is applied

    bool operator==(const EstadoBotoes&) const = default;
};

// The tool-bar and menu states for e. Every condition holds as written for any kind of window, so
// the main window itself (kind 0) leaves only the saved-query command, the database-wide commands
// (Botao(1) and Botao(2) among them) while no data window is open and Botao(3) available.
EstadoBotoes CalculaBotoes(const EntradasBotoes& e);

// The read-only mark of an entry window's fields: 0 (editable) when the window is inserting, or when
// its record set stands on a record and the alter right (as recomputed from the edit lock) is
// there; -1 otherwise.
int MarcaSomenteLeitura(int situacao, bool noRegistro, bool temAlteracao);

// What the browse grid's pop-up menu is computed from: the grid's column selection and the
// visibility (menu rights) of the main menu's matching items.
struct EntradasMenuGrade {
    int selInicio = -1; // first selected column, -1 for none
    int selFim = -1;
    int colunasVisiveis = 0;
    int colunas = 0;
    int tipo = TipoTela::Principal;
    bool temRegistros = false;    // vgTb holds records
    bool apagaColVisivel = false; // Menu_ApagaCol
    bool procuraVisivel = false;  // Menu_Procura
    bool totalVisivel = false;    // Menu_Total
    bool filtraVisivel = false;   // Menu_Filtra
    bool grafaVisivel = false;    // Menu_Grafa
    bool imprimeVisivel = false;  // Menu_Imprime
};

// Enabled items of the pop-up Menu_PropGrade.
struct EstadoMenuGrade {
    bool ApgCol = false;   // Menu_Grd_ApgCol: at least one column selected
    bool Procura = false;  // Menu_Grd_Procura: kind 1 with records
    bool Constroi = false; // Menu_Grd_Constroi: some columns are hidden
    bool Tot = false;      // Menu_Grd_Tot: exactly one column selected
    bool Filtra = false;   // Menu_Grd_Filtra
    bool Graf = false;     // Menu_Grd_Graf
    bool Imp = false;      // Menu_Grd_Imp

    bool operator==(const EstadoMenuGrade&) const = default;
};

// The number of selected columns: end - start + 1 when start is 0 or above, else 0.
int ColunasSelecionadas(int selInicio, int selFim);

EstadoMenuGrade CalculaMenuGrade(const EntradasMenuGrade& e);

// The pop-up is shown only for the right mouse button (2) on the main window's active child.
inline bool MostraMenuGrade(int botao, bool janelaAtiva) {
    return botao == 2 && janelaAtiva;
}

} // namespace zov::shell
