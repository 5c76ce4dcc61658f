#pragma once

#include "output/SuperficiePagina.h"
#include "reports/comum/CabecalhoRelatorio.h"

#include <QString>

#include <vector>

namespace zov::reports {

// How a value sits at its x: starting there, ending there, or centred in x to x + largura.
enum class Alinha { Esquerda, Direita, Centro };

// A caption over a column (mm; the heads stand at y 24.33 unless told).
struct TituloColuna {
    QString texto;
    double x = 0;
    double largura = 0; // the caption is cut to this width
    double y = 24.33;
};

// One column of a list: a field of the query placed on every row.
struct ColunaLista {
    QString campo;         // field of the query
    double x = 0;          // mm; the right edge with Alinha::Direita
    double largura = 0;    // mm: the value loses characters at its end until it fits
    TituloColuna titulo = {};
    Alinha alinha = Alinha::Esquerda;
    QString mascara = {};  // digit mask of a date or number ("99/99/9999", "999.999,99")
    int desde = 1;         // first character printed: 5 drops the "n - " of a list text
    QString segundoCampo = {}; // printed after campo and " - " (a null part counts as empty)
};

// Where a list family's page puts things (mm): the rule under the title block, the rule under the
// column heads, the first row, the page-full limit and the footer.
struct ModeloLista {
    double xReguaTitulo;                  // the rule under the title block, from here to 194.7 at 22.88
    double x1ReguaColunas, x2ReguaColunas; // the rule under the column heads, at 29.1
    double topo;                          // y of the first row
    double limite;                        // a row goes on the page while it ends at or above this
    ModeloRodape rodape;
};

// The page of the lists on the 202.9 × 269.2 mm model (the auxiliary registries, vehicles, drivers).
inline const ModeloLista kModeloLista = {1.05, 1.05, 194.44, 29.62, 250, {251, 1.05, 193.91, 252, 194, 100, 1.05, 40}};
// The page of the lists on the 197 × 286.8 mm model (the secretariats).
inline const ModeloLista kModeloListaAlta = {2.91, 3.17, 194.7, 30.68, 269,
                                             {275.52, 2.91, 193.91, 276.19, 193.3, 106, 3.17, 26, 30.68, 10}};

// A list report as data: columns at fixed positions over one query, one line per row, under the
// title block and above the footer. CorpoLista draws it; TelaLista is its window.
struct DefinicaoLista {
    // The window.
    long tela = 0;               // screen number: the window is frmRel followed by it in 5 digits
    int textoBase = 0;           // resource number of the caption; the window's texts follow it
    QString legenda;             // the caption when the resource file has none
    bool usaTrel = false;        // the entity's Trel = 1 preselects printer and text mode
    bool filtroComTitulo = false; // the criterion box shows the filter written with captions
    // The page.
    QString titulo;              // the title line of the heading
    QString tituloLog;           // subject of the audit line (leading blank included)
    output::Papel papel;
    ModeloLista modelo = kModeloLista;
    bool titulosAntes = false;   // the column heads are drawn before the title block
    double alturaLinha = 3.7;    // mm, and then the gap below each row
    double lacuna = 1;
    // The rows.
    QString tabela;              // opened at load: its fields are the filter dialog's
    QString consulta = {};       // the query of a run; "SELECT * FROM tabela" when empty
    QString ordemFixa = {};      // the report's own order, before the user's
    // The user's filter and order choose the rows. When false the window offers no filter button
    // and the rows are the whole query in ordemFixa (a filter saved earlier is kept but chooses
    // nothing; the table's order until one is set).
    bool filtroDoUsuario = true;
    int limite = 0;              // most rows printed; 0 = all
    std::vector<ColunaLista> colunas;
};

} // namespace zov::reports
