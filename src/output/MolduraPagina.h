#pragma once

#include "engine/Costura.h"
#include "output/CorpoRelatorio.h"
#include "output/SuperficiePagina.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QStringList>

#include <functional>
#include <vector>

namespace zov::platform {
class FilaImpressao;
}

namespace zov::engine {
class Conexao;
}

namespace zov::output {

class SaidaRelatorio;

// Navigation codes of ProssegueExecucao.
namespace Navega {
inline constexpr int RelatorioInteiro = 0;
inline constexpr int PaginaMostrada = -1;
inline constexpr int Primeira = -2;
inline constexpr int Ultima = -3;
inline constexpr int Proxima = -4;
inline constexpr int Anterior = -5;
} // namespace Navega

// Where the preview stands: the page shown, its place in the page list, the highest page seen,
// whether the data's end was reached, and the navigation buttons that follow from it.
struct EstadoPreview {
    int vgContaPg = 0;     // page shown
    int vgPagRef = 0;      // its position (in page-list mode, in the list)
    int vgUltPagVista = 0;
    bool vgFimDoArq = false;
    bool vgProcuraPg = false;
    bool podeAvancar = false;
    bool podeVoltar = false;
};

// The opening of a run of corpo (its AbreConsulta) inside one read transaction on each of its
// databases (CorpoRelatorio::BancosDaCorrida), ended before this returns: every statement of the
// opening reads one state of the file. The page frame opens every run so; an output that takes a
// body's figures without the frame (the month's consumption spreadsheet) opens it here too.
// Returns AbreConsulta's count; throws the engine's error.
int AbreEmUmEstado(CorpoRelatorio& corpo);

// The progress of a long run, with its cancel.
class ProgressoRelatorio {
public:
    virtual ~ProgressoRelatorio() = default;
    virtual void Inicia(const QString& titulo) = 0;
    // percent 0..100; marca "rows|count" for the exports that show it.
    virtual void Avanca(int percent, const QString& marca) = 0;
    virtual bool QuerCancelar() = 0;
    virtual void Termina() = 0;
};

// The page frame of every report: runs the report's body page by page to the preview, the
// printer or an export, keeps where each page begins (so the preview can go to any page and the
// printer can reprint what the preview shows), honours the page list and the copies, shows
// progress and stops on cancel.
class MolduraPagina {
public:
    explicit MolduraPagina(CorpoRelatorio& corpo);

    // Settings of the run, copied from the report window.
    bool modoTexto = false;        // print type "Texto"
    int copias = 1;
    QList<int> vgPaginas;          // the page list; empty = every page
    QString tituloJanela;          // TITULO of the start command
    QString destinoImpressora;     // printer name for new printer surfaces

    // Results.
    int vgNenhumaPagina = 0;       // 1 when the run produced no page
    bool vgCancelou = false;
    QStringList vgArqExportados;
    int paginasProduzidas = 0;
    EstadoPreview preview;

    // Set by the window that holds the frame: warnings to the user, the audit line, progress.
    std::function<void(const QString&)> aviso;
    std::function<void(const QString&)> registraLog;
    ProgressoRelatorio* progresso = nullptr;
    // The queue of the raw text printer: a test catches the jobs in a file. Empty, the printer's
    // CUPS queue.
    Costura<std::unique_ptr<platform::FilaImpressao>()> filaTexto;

    // Runs the report. saida: the printer or the preview's page picture; vgNumPg: a Navega code
    // or a page number; vgExporta: Exporta kind; arquivo: the export file; email: export for mail.
    // Returns "" or "<number> - <description>" of the failure that ended the run.
    QString ProssegueExecucao(SuperficiePagina& saida, int vgNumPg, int vgExporta = -1,
                              const QString& arquivo = {}, bool email = false);

    // Whether ProssegueExecucao(saida, vgNumPg, …) starts a new run (its rows read anew): the whole
    // report, unless a printer prints what the preview laid out. A page shown again, a page or the
    // whole printed from the preview are the run already made: its issue time ("Hora") stays.
    bool NovaCorrida(const SuperficiePagina& saida, int vgNumPg) const;

    // Start row of each page found so far (index 0 = page 1); -1 = the page begins after the last row.
    const std::vector<int>& Marcas() const { return m_marcas; }
    // The line of its start row at which each page begins (0 = at the row's start). A page that
    // begins inside a row is never laid out from its own start: the frame lays out the pages
    // before it from the nearest page that begins at a row, without drawing, so the body's own
    // state is the one a run from the first page would have.
    const std::vector<int>& LinhasDasMarcas() const { return m_linhasMemo; }
    // The rows read so far (every row, once the last page is reached).
    int Linhas() const { return m_linhas; }

private:
    struct Corrida;
    QString NovaExecucao(SuperficiePagina& saida, int vgExporta, const QString& arquivo, bool email);
    // The opening of a run: the body's AbreConsulta inside one read transaction on each of its
    // databases, ended before any page is laid out. Returns its row count.
    int AbreCorrida();
    // The connections of the body's databases (CorpoRelatorio::BancosDaCorrida).
    std::vector<engine::Conexao*> Conexoes() const;
    // The PDF export: a whole run onto a PDF printer surface, in graphic mode, one copy.
    QString ExportaPdf(const QString& arquivo);
    QString Navegacao(SuperficiePagina& saida, int codigo);
    QString ImprimeDaPrevia(SuperficieImpressora& saida, bool soPaginaMostrada);
    void IniciaSaida(Corrida& c, const QString& arquivo, bool email);
    // Lays out page number pagina from row inicio; draws when desenha. Returns the row after it.
    int RodaPagina(Corrida& c, int pagina, int lugar, int inicio, bool desenha);
    // Row i exists: within the rows read, or once the body has read on to it.
    bool HaLinha(int i);
    // Start row of page p, searching forward without drawing from the last page known; -1 when the
    // report has no such page.
    int InicioDaPagina(Corrida& c, int p);
    // Before page p is drawn: when it begins inside a row and the page before it was not the last
    // one laid out, lays out the pages from the nearest one that begins at a row, without drawing.
    void PreparaPagina(Corrida& c, int p);
    void Progresso(Corrida& c, int linha, int lugar, int total);
    void AtualizaBotoes();

    CorpoRelatorio& m_corpo;
    std::vector<int> m_marcas;
    std::vector<int> m_linhasMemo; // vgLinhaPagina at each page's start
    std::vector<QVariant> m_valores; // the body's carried values at each page's start
    int m_linhas = 0;
    bool m_consultaAberta = false;
};

} // namespace zov::output
