/*
 * Holds the tool bar's buttons as one constant table and hands it out by reference, so its readers
 * share the same rows in the same order. A row pairs a button's pictures and texts with an action
 * and its target, whose meaning depends on that action.
 */
#include "shell/principal/BotoesPrincipal.h"

namespace zov::shell {

namespace {

using A = AcaoMenu;

// Fields are positional: "botSalva" takes picture 10 enabled and 50 disabled, tip 300 and caption
// 301. Targets of Modal and Entrada rows are window classes that DivergenciasDoMenu looks up; a
// Comando target is not checked there.
const std::vector<BotaoBarra> kBotoes = {
    {"botSalva", 10, 50, 300, 301, A::Comando, "SalvaDados", false},
    {"botCancela", 11, 51, 302, 303, A::Comando, "CancelaAlteracoes", false},
    {"botInclui", 12, 52, 304, 305, A::Comando, "IncluiRegistro", false},
    {"botExclui", 13, 53, 306, 307, A::Comando, "ExcluiRegistro", false},
    {"botProcura", 24, 64, 308, 0, A::Modal, "frmProcura", false},
    {"botBrowse", 81, 82, 309, 0, A::Comando, "AlternaGradeBotao", false},
    {"botTotal", 19, 59, 310, 0, A::Comando, "TotalizaTela", false},
    {"botRepeticao", 71, 73, 311, 0, A::Comando, "RepeticaoBotao", false},
    {"botPrimeiro", 14, 54, 312, 313, A::Comando, "Navega0", false},
    {"botAnterior", 15, 55, 314, 315, A::Comando, "Navega1", false},
    {"botSeguinte", 16, 56, 316, 317, A::Comando, "Navega2", false},
    {"botUltimo", 17, 57, 318, 319, A::Comando, "Navega3", false},
    {"Botao(0)", 1001, 0, 320, 321, A::Comando, "Sair", false},
    {"Botao(1)", 1002, 0, 322, 323, A::Modal, "frmFrm00371", false},
    {"Botao(2)", 1003, 0, 324, 325, A::Modal, "frmCompactador", false},
    {"Botao(3)", 1005, 0, 327, 328, A::Comando, "AtualizaVersao", false},
    {"Botao(4)", 1006, 1007, 329, 330, A::Comando, "LiberaAlteracao", false},
    {"Botao(5)", 1008, 0, 331, 332, A::Entrada, "frmFrm00322", true},
    {"Botao(6)", 1009, 0, 333, 334, A::Entrada, "frmFrm00324", true},
    {"Botao(7)", 1010, 0, 335, 336, A::Entrada, "frmFrm00326", true},
    {"Botao(8)", 1011, 0, 0, 0, A::Comando, "ConfiguraImpressora", false},
    {"botConsulta", 23, 63, 337, 0, A::NaoModal, "frmSeleQueries", false},
};

} // namespace

// The vector is filled during static initialisation, so another file's static initialiser must not
// rely on it.
const std::vector<BotaoBarra>& TabelaBotoesPrincipal() {
    return kBotoes;
}

} // namespace zov::shell
