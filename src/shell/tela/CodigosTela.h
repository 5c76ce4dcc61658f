#pragma once

// The numbers of the screen contract: kinds of window (vgTipo), states (vgSituacao), operation
// codes of Executar, repeat-fields states (vgRepeticao) and the kinds of window (vgCaracteristica)
// the framework tells apart.
namespace zov::shell {

// vgTipo
namespace TipoTela {
inline constexpr int Principal = 0;         // the main window and the dialogs
inline constexpr int EntradaComGrade = 1;   // entry and consult windows with a browse grid
inline constexpr int EntradaSimples = 2;    // single-record entry windows
inline constexpr int Grafico = 3;           // frmGrafico
inline constexpr int ConfiguraGrafico = 4;  // frmConfGraf
inline constexpr int GradeConsulta = 5;     // frmBrowse, the query grid
inline constexpr int InformacaoBanco = 6;   // frmInfoDB
inline constexpr int ListaConsultas = 7;    // frmSeleQueries
inline constexpr int Senhas = 9;            // frmSenhas
inline constexpr int Calculadora = 11;      // frmGMCalc
inline constexpr int ListaCalendario = 12;  // frmGMCale
inline constexpr int Relatorio = 14;        // report windows
inline constexpr int ImpressaoPreview = 15; // frmImpCons and frmPreview
} // namespace TipoTela

// vgCaracteristica
namespace CaracteristicaTela {
inline constexpr int Outra = 0;
inline constexpr int Entrada = 1;       // kinds 1 and 2
inline constexpr int Grafico = 5;       // frmGrafico
inline constexpr int GradeConsulta = 6; // frmBrowse
} // namespace CaracteristicaTela

// vgSituacao. A negative value is the state of the detail-grid row being edited, negated.
namespace SituacaoTela {
inline constexpr int Navegando = 1;
inline constexpr int Incluindo = 2;
inline constexpr int Alterando = 3;
inline constexpr int Excluindo = 4;
inline constexpr int Ocupada = 5;        // a report run or a grid total is in progress
inline constexpr int LinhaNova = -2;     // a new detail-grid row is pending
inline constexpr int LinhaAlterada = -3; // a stored detail-grid row is being changed
inline constexpr int LinhaExcluida = -4; // a detail-grid row is being deleted
inline constexpr int CancelaLinha = -99; // asks Grid_LostFocus to cancel the pending row
} // namespace SituacaoTela

// The codes of Executar(vgOq), in the order of a save where they take part.
namespace OperacaoTela {
inline constexpr int Valida = 0;             // validate the fields; a text stops the save
inline constexpr int Concorrencia = 24;      // compare the record with the values its fields showed when read
inline constexpr int RecarregaVariaveis = 3; // right after Edit: reload the record variables
inline constexpr int CopiaCampos = 13;       // write the changed fields into the record
inline constexpr int AntesDeGravar = 23;     // right before Update
inline constexpr int DepoisDeGravar = 2;     // after Update, inside the transaction
inline constexpr int DepoisDoCommit = 22;    // after the commit; closes the edit lock
inline constexpr int Limpa = 4;              // empty the fields for a new record
inline constexpr int DevolveSequencia = 8;   // cancel of an insert: give a drawn number back
inline constexpr int AntesDeExcluir = 1;     // veto of a delete
inline constexpr int MostraRegistro = 12;    // show the current record
inline constexpr int Recarrega = 5;          // reload the variables and enablings (no caller)
} // namespace OperacaoTela

// vgRepeticao
namespace RepeticaoTela {
inline constexpr int NaoOferecida = -99;
inline constexpr int Desligada = 0;
inline constexpr int Ligada = -1;
} // namespace RepeticaoTela

// Numbers (vgFormID) of the tool windows.
namespace NumeroTela {
inline constexpr long mdiZOV = 1;
inline constexpr long frmBrowse = 2;
inline constexpr long frmConfGraf = 3;
inline constexpr long frmGrafico = 4;
inline constexpr long frmInfoDB = 6;
inline constexpr long frmMontaSQL = 7;
inline constexpr long frmProcura = 8;
inline constexpr long frmSeleQueries = 10;
inline constexpr long frmSenhas = 11;
inline constexpr long frmControle = 14;
inline constexpr long frmFiltra = 15;
inline constexpr long frmGauge = 16;
inline constexpr long frmGMCalc = 17;
inline constexpr long frmGMCale = 18;
inline constexpr long frmMM = 23;
inline constexpr long frmPreview = 24;
inline constexpr long frmMsgErros = 25;
inline constexpr long frmSelempre = 367;
inline constexpr long frmNova = 368;
inline constexpr long frmImpCons = 9999;
} // namespace NumeroTela

// Error numbers of the concurrency answer of code 24: 3600 plus |vgEmBrowse|.
inline constexpr int kErroConcorrenciaFormulario = 3600;
inline constexpr int kErroConcorrenciaGrade = 3601;

} // namespace zov::shell
