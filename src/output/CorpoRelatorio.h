#pragma once

#include "output/SuperficiePagina.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <limits>
#include <vector>

namespace zov::engine {
class Database;
}

namespace zov::output {

class SaidaRelatorio;

// What a report puts into the page frame: its query, paper, page heading, rows and closing block.
// The frame decides where pages begin and end, what is drawn and where it goes.
class CorpoRelatorio {
public:
    virtual ~CorpoRelatorio() = default;

    // Subject of the audit line (" Relação de Secretarias").
    virtual QString TituloLog() const = 0;
    // The page model (mm) and the printer paper.
    virtual Papel PapelRelatorio() const = 0;
    // Builds and opens the query of a new run; returns its row count. Throws the engine's error
    // when the database refuses the query.
    // A run prints one state of the file: every row a body prints or sums is read here, in one
    // statement or one read transaction that ends before this returns, or in one read transaction
    // of a reading thread (engine::LeituraEmEtapas) that this starts and that ends with its own
    // reading; LeAte waits for its later stages. A transaction left open while a preview stays on
    // screen would keep every other station from saving. A page shown again or printed from the
    // preview is laid out from what was read, never read again.
    // A body that prepares its lines from those rows as the pages reach them returns the lines
    // prepared so far instead, at least one when the report has any, and prepares on in LeAte.
    virtual int AbreConsulta() = 0;
    // The databases a run reads. The page frame holds one read transaction on each around the whole
    // opening (AbreConsulta), so that every statement of it reads one state of the file, and forbids
    // every statement on them while it lays out the pages (engine::ProibeLeituras): a body that reads
    // there fails at once with the engine's error. Every open database of the session by default; a
    // body that reads none (a grid print over a window's rows) says so with an empty list.
    virtual std::vector<engine::Database*> BancosDaCorrida() const;
    // Prepares on when the frame reaches the end of the lines prepared: returns the lines prepared
    // once line i is, more than i while the report has a line i, else the report's whole count.
    // A body that prepares every line when its run opens has none to prepare here.
    virtual int LeAte(int /*i*/) { return 0; }
    // Prepares every line still unprepared: what a report's totals or whole list need before the pages do.
    void LeTudo() { LeAte(std::numeric_limits<int>::max()); }
    // The run's progress at row linha of the linhas prepared so far, 0 to 100. A body that prepares
    // as the pages reach them tells its own share, the lines prepared not being the report's whole count.
    virtual int Percentual(int linha, int linhas) const;
    // The page heading of page pagina (the number printed); sets vgPosLin to the first row.
    virtual void Cabecalho(SaidaRelatorio& saida, int pagina) = 0;
    // The next row still fits on the page at vgPosLin.
    virtual bool CabeLinha() const = 0;
    // Places row i at vgPosLin and moves vgPosLin down; returns the gap added after it, which the
    // frame takes back at the end of a page.
    // A row whose memo lines run past the page may end the page inside itself: Linha then leaves
    // in vgLinhaPagina the first of its lines that did not fit. The frame ends the page there and
    // the next page calls Linha for the same row with vgLinhaPagina at that line, so that the body
    // goes on with the rest of the row under the page heading. A row that is placed whole leaves
    // vgLinhaPagina at 0.
    virtual double Linha(SaidaRelatorio& saida, int i) = 0;
    // The values the report carries from page to page (running totals and the like): taken when a
    // page's start is recorded, given back whenever a page is laid out again from that start.
    virtual QVariant ValorPagina() const { return {}; }
    virtual void DefineValorPagina(const QVariant& /*valor*/) {}
    // After the last row (totals); nothing by default.
    virtual void Fechamento(SaidaRelatorio& /*saida*/) {}
    // Whether the closing block still fits on the page at vgPosLin after the last row: when it does
    // not, the frame ends the page there and puts the closing on a page of its own after the
    // heading. True by default (a body that fits its closing into its rows' test).
    virtual bool CabeFechamento() const { return true; }

    // How the run draws, set by whoever starts it before each call of the frame (the report window
    // from its criteria, or code that runs the body alone).
    struct Modo {
        int tipoImpressao = 0; // 0 graphic, 1 text
        int exporta = -1;      // the run's export kind (Exporta), -1 none: printer or preview
    };
    // The height of a text line in mm for mode m: on the printer and the preview the character page
    // has fixed rows of 235 twips (4.15 mm), so every body steps by that line there, else its rows
    // would fall two to a row and print over each other; a text export measures "Courier New" 8.
    static double LinhaTextoMm(const Modo& m);
    Modo vgModo;
    QDateTime vgDataEmissao; // the issue date the heading prints, taken when the run starts

    // In text mode (print type "Texto" or the text export, never HTML) a height rounded to whole
    // text lines; otherwise unchanged.
    double AjustaAlturaTexto(double altura) const;
    // The page-full test of every body: a row altura mm high (before rounding to text lines) still
    // ends at or above limite mm when placed at vgPosLin.
    bool Cabe(double altura, double limite) const;
    // The row step of every body: vgPosLin moves past a row altura mm high and then past the gap
    // lacuna mm (both rounded to text lines in text mode); returns the gap, which the frame takes
    // back at the end of a page.
    double AvancaLinha(double altura, double lacuna);

    double vgPosLin = 0; // mm
    // The line of the current row at which its placing starts: 0 for a row placed from its start,
    // else the memo line a page continues from (set by the frame before each page's first row).
    int vgLinhaPagina = 0;
};

} // namespace zov::output
