#pragma once

#include <QString>
#include <QStringList>

namespace zov::shell {

// A look-up list of records for a code box: F4 or the box's button drops the list, typing moves to
// the first row whose first column begins with the text typed, Enter or a click writes the row's code
// into the box as if typed; the label beside the box shows the chosen record's second column. The
// list is read only when it is first opened and again after the window was activated anew.
struct ConsultaCampo {
    QString sql;     // the rows offered, in their order: "SELECT Descricao, Codigo_c FROM ..."
    QString codigo;  // the column of sql holding the code the box stores
    // The box whose value fills the one `?` of sql (a list narrowed by another field, such as the
    // contracts of the posting's vehicle); the list is then read anew at every opening. -1 none.
    int campoFiltro = -1;
    // What one record of the list is, for the refusal of a code that names none ("combustível").
    QString registro = {};
    // The list only offers values (names of people): a text that is not in it is kept as typed.
    // Otherwise a code saved in the box must name a record of the list.
    bool livre = false;
    // The headings of the list's columns, in the order of sql's columns: the captions the windows
    // give those fields ("Descrição", "Código"); a column without one is headed by its name.
    QStringList titulos = {};
    // How the refusal names the value typed: "código", or "número" for a contract's number.
    QString nomeDoCodigo = QStringLiteral("código");
    // What the refusal tells the user to do first ("Cadastre o contrato em ... primeiro."); empty none.
    QString comoCadastrar = {};
    // A code may be typed without its marks: "0012026" names the record whose code has those
    // letters and digits ("001/2026"), when exactly one has them.
    bool semMarcas = false;
    bool Existe() const { return !sql.isEmpty(); }
    // The refusal of a value that names no record of the list ("Não existe combustível com o código
    // 999!"), with what to do; `registroPadrao` names a record when `registro` is empty.
    QString SemCadastro(const QString& valor, const QString& registroPadrao) const {
        const QString texto = QStringLiteral("Não existe %1 com o %2 %3!")
                                  .arg(registro.isEmpty() ? registroPadrao : registro, nomeDoCodigo, valor);
        return comoCadastrar.isEmpty() ? texto : texto + u' ' + comoCadastrar;
    }
};

// One field of an entry window, as the window declares it: the base builds the box, its caption,
// its look-up button, its filter box and its browse column from this row.
struct CampoEntrada {
    QString campo;          // the table's field (DataField); empty for a hidden box
    int tipo = 0;           // the field controller's data type (TipoCampo)
    QString mascara;        // the field controller's mask
    int legenda = 0;        // resource text of the caption (the tool tip is the next text); 0 none
    QString legendaPadrao;  // the caption when the resource file lacks it
    QString lista;          // fixed list ("1 - A|2 - B"); empty none
    bool zeros = false;     // zero-padded code (stuff character "0")
    bool calculadora = false; // the look-up button opens the calculator
    int largura = 0;        // the box's width in pixels; 0 from the mask
    int mascaraFiltro = -1; // filter box length; -1 as the box
    bool filtro = true;     // has a filter box and a browse column
    QString inclusaoRapida; // registry window (class name) that F12 opens to insert the value
    int colunaBrowse = -1;  // place of its browse column and filter box; -1 the field's own place
    ConsultaCampo consulta; // look-up list of records; none when its sql is empty
    bool enterMaiusculas = false; // Enter turns the text to upper case and moves on (remarks boxes)
    int nota = 0;           // resource text of a guidance label after the box ("Exemplo: 012024"); 0 none
    QString notaPadrao;     // that label's text when the resource file lacks it
    // Lines shown by a memo box (tipo kMemo): more than one makes it a multi-line box, where Enter
    // starts a new line and Tab moves on; one keeps the single-line box.
    int linhas = 1;
};

// The options of the entry-screen base a window takes (every other behaviour is common to all).
struct OpcoesEntrada {
    bool browse = true;        // browse grid dbgBrowse
    bool filtroLinha = true;   // filter row txtCpBrw with its 500 ms timer
    bool numerada = false;     // the key (field 0) is drawn from the sequence table
    bool travaF2 = true;       // existing records are altered only after F2 opens the edit lock
    // After a saved insert the edit lock stays open, so that the new record's item rows can be typed
    // at once; after a saved edit it closes as in every window.
    bool travaAbertaAposInclusao = false;
    bool fechoAdiado = true;   // the close waits one timer tick after the question
    bool recarregaNaSaida = false; // record variables reloaded on leaving a field (not browsing)
    int caixaMarcador = -1;    // quick-add marker box (a hidden box); -1 none
    int colunasFormulario = 1; // columns of label and box the form's fields stand in
    int figuraFundo = 0;       // resource picture painted behind the form's panel; 0 none
    QString logoLateral;       // the name the side logo strip down the left edge shows; empty none
    int larguraFixa = 0;       // width the window takes after its load (twips, frame included); 0 none
    int alturaFixa = 0;        // height the window takes after its load (twips, frame included); 0 none
    // A read-only list computed by this SELECT in place of the window's table (a consult): each
    // opening runs it afresh, so no table is shared with other stations. Its columns carry the
    // fields' names; ordemConsulta orders it ("[A], [B]").
    QString consulta;
    QString ordemConsulta;
};

} // namespace zov::shell
