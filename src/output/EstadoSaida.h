#pragma once

#include "output/ItemColetado.h"
#include "output/PaginaCaracteres.h"
#include "output/SuperficiePagina.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zov::output {

// Export kinds of a run ("vgExporta"): none (preview or printer), then the file formats.
namespace Exporta {
inline constexpr int Nenhum = -1;
inline constexpr int Html = 0;
inline constexpr int Texto = 1;
inline constexpr int Word = 2;
inline constexpr int Jpeg = 3;
inline constexpr int Gif = 4;
inline constexpr int Bmp = 5;
// A PDF file: the pages drawn as on the printer, by the page frame onto a PDF printer surface.
inline constexpr int Pdf = 6;
} // namespace Exporta

// The extension of an export kind ("html", "txt", "docx", "jpg", "gif", "bmp", "pdf").
QString ExtensaoExporta(int exporta);
// The format list of the report and grid print windows, in the order of the export kinds. Each entry
// names the format the file is written in: the Word entry writes a .docx document.
QStringList FormatosExporta();
// The name a file of export kind exporta is written under: a name without extension gets the
// kind's; a Word document typed as ".doc" becomes ".docx", the format it holds (Word refuses a
// .docx document named .doc). Any other extension typed is the user's choice and stays (a
// delimited text saved as ".csv").
QString ArquivoDoFormato(const QString& arquivo, int exporta);

// The state of one run of the output engine, shared by the item placement and the exporters. It
// belongs to the run: a new run starts from a fresh state.
struct EstadoSaida {
    SuperficiePagina* saida = nullptr;
    int exporta = Exporta::Nenhum;
    bool modoTexto = false;

    // From the start command.
    QString titulo;
    QString destino;
    QString pastaDestino; // destino's folder, ending in "/"
    bool cabecalho = false;
    bool paraEmail = false;
    double larguraTw = 0; // page size in twips
    double alturaTw = 0;
    Papel papel;

    // From the page command.
    int nrPg = 0;
    int nrMostrar = 0;

    // The text grid: twips per row and per character, rows per page, characters per row.
    double alturaLinhaTw = 235;
    double larguraCaractereTw = 96;
    PaginaCaracteres pagina;

    std::vector<ItemColetado> itens; // Word and text-mode HTML
    int contaItens = 0;
    int topoPaginaPx = 0;           // HTML: top of the current page
    double pxPorMm = 96 / 25.4;     // HTML and text-mode tables

    QStringList arqExportados;
    QString erro; // the first failure of the run, shown to the user; empty while all went well
    bool cancelada = false; // the user cancelled the run: its file is not put in place

    void Falha(const QString& mensagem) {
        if (erro.isEmpty())
            erro = mensagem;
    }
    void Exportado(const QString& caminho) {
        if (!arqExportados.contains(caminho))
            arqExportados << caminho;
    }
    // The text rows drawn in Courier New 8 on the picture (text mode on the preview and in the
    // picture exports).
    void DesenhaLinhasTexto();
};

} // namespace zov::output
