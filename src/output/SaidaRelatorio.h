#pragma once

#include "output/EstadoSaida.h"

#include <QRectF>
#include <QVariant>

#include <functional>
#include <memory>

namespace zov::platform {
class FilaImpressao;
}

namespace zov::output {

class ExportadorRelatorio;
class ExportaHtml;
class Formato;

// The one drawing path of every report: ImprimeItem places each value, line, box or picture of a
// page, and the report commands (formats beginning with EXPORTA=) start, page and end the output.
// Whatever the destination — preview picture, printer, PDF, the picture, HTML, text or Word
// exports, the raw text printer — the same items go through here, so a report looks the same
// everywhere.
class SaidaRelatorio {
public:
    // saida: the printer or the preview's page picture; exporta: an Exporta kind; modoTexto: the
    // print type "Texto" (the character grid).
    SaidaRelatorio(SuperficiePagina& saida, int exporta, bool modoTexto);
    ~SaidaRelatorio();
    SaidaRelatorio(const SaidaRelatorio&) = delete;
    SaidaRelatorio& operator=(const SaidaRelatorio&) = delete;

    // While set nothing is drawn, stored or written (a page search); heights are still measured.
    bool procurando = false;

    // Places one item at (x, y) mm. Returns the item's height in mm (the box's or the line's when
    // the format draws one). A null value or an empty text places nothing but the format's line or
    // box. The surface's font and colour are restored afterwards.
    double ImprimeItem(const QVariant& valor, double x, double y, const QString& formato = {},
                       const QString& mascara = {});
    // The same with a format built in code, read without its text.
    double ImprimeItem(const QVariant& valor, double x, double y, const Formato& formato, const QString& mascara = {});

    // The width (mm) of valor's text through mascara in formato's font, before any width limit, as
    // ImprimeItem measures it; nothing is placed.
    double LarguraTexto(const QVariant& valor, const QString& formato, const QString& mascara = {});

    // A report command: "INICIOREL/...", "PAGINA/...", "GRAVAPAGINA/...", "FIMREL".
    void ExecutaComandoRelatorio(const QString& comando);

    EstadoSaida& Estado() { return m_estado; }
    const QString& Erro() const { return m_estado.erro; }
    const QStringList& ArqExportados() const { return m_estado.arqExportados; }

    // The seams of every placing (ItemImpresso, ValorImpresso, FiguraCortada, TextoColocado) are
    // in output/Costuras.h.

    // The queue of the raw text printer (the CUPS queue of the printer by default).
    using CriaFila = std::function<std::unique_ptr<platform::FilaImpressao>()>;
    void DefineFilaTexto(CriaFila cria) { m_criaFila = std::move(cria); }
    const CriaFila& FilaTexto() const { return m_criaFila; }

private:
    struct Colocacao;
    double Imprime(const QVariant& valor, double x, double y, const struct FormatoItem& f, const QString& mascara);
    QString TextoDoValor(const QVariant& valor, const QString& mascara) const;
    void AplicaFonte(const struct FormatoItem& f);
    double Mede(const QString& texto, bool largura);
    void DesenhaCaixa(const struct FormatoItem& f);
    void Coloca(const Colocacao& c);
    void FiguraHtml(const QImage& figura, double x, double y, const struct FormatoItem& f);

    EstadoSaida m_estado;
    std::unique_ptr<ExportadorRelatorio> m_exportador;
    ExportaHtml* m_html = nullptr;
    CriaFila m_criaFila;
};

// A rule from (x1, y1) to (x2, y2) mm in colour 0: an empty value placed at its first point.
void Regua(SaidaRelatorio& saida, double x1, double y1, double x2, double y2);

// A field value that holds nothing (Null): an invalid variant, or a null one that is not a text.
bool EhNulo(const QVariant& valor);

// The value formatted by a digit mask: dates by the mask's date format, numbers grouped with "."
// when the mask has one and cut (not rounded) to the mask's decimals after ",", a text through the
// mask as an entry field shows it ("12345678901" under "999.999.999-99" is "123.456.789-01").
// Dates under "99/99/9999" and "99/99/99" and numbers are written digit by digit, with the text
// FormataPorMascaraGeral gives them; any other value goes through it.
QString FormataPorMascara(const QVariant& valor, const QString& mascara);
// The same text by the general analysis of any mask (the date format built from the mask, the
// number's text through the decimal type's own format).
QString FormataPorMascaraGeral(const QVariant& valor, const QString& mascara);

} // namespace zov::output
