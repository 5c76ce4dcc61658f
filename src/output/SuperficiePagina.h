#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QString>

#include <memory>

class QPaintDevice;
class QPrinter;

namespace zov::platform {
class ArquivoAoLado;
}

namespace zov::output {

// Paper of a run: size in mm (the page model of the report), orientation 1 portrait / 2
// landscape, and the printer paper code (9 A4, 1 Letter, DaImpressora: the printer keeps its own
// paper and the size is its printable area).
struct Papel {
    static constexpr int DaImpressora = 0;
    double larguraMm = 210;
    double alturaMm = 297;
    int orientacao = 1;
    int codigo = 9;
};

// The surface a page is drawn on: the printer (or a PDF file printed to), or the page picture of
// the preview, which the picture exports also draw on. Positions are millimetres from the page's
// top-left corner; a device pixel is the position in twips over the device's twips per pixel,
// rounded half to even. The surface carries the current font and colour of the run.
class SuperficiePagina {
public:
    virtual ~SuperficiePagina();

    virtual bool EhImpressora() const { return false; }
    virtual QPaintDevice& Dispositivo() = 0;
    // The painter on the current page, begun on first use.
    QPainter& Pintor();

    double TwipsPorPixelX();
    double TwipsPorPixelY();
    double PixelX(double mm);
    double PixelY(double mm);
    double MmDePixelX(double px);
    double MmDePixelY(double px);

    // Width and height of a text in the current font, in mm.
    double LarguraTextoMm(const QString& texto);
    double AlturaTextoMm(const QString& texto = QStringLiteral("X"));

    // Empties the page (white).
    virtual void Limpa() = 0;
    // Starts the next page (the printer's NewPage); the picture is cleared instead.
    virtual void NovaPagina() = 0;
    // Ends the document (EndDoc): false when the device refused it.
    virtual bool Termina() { return true; }
    // Drops the document (KillDoc).
    virtual void Aborta() {}

    QFont fonte;
    QColor cor = Qt::black;
    int larguraTraco = 1; // pixels

protected:
    void EncerraPintor();

private:
    std::unique_ptr<QPainter> m_pintor;
};

// The preview's page picture: a white picture of the page at the screen's resolution (96 dpi).
class SuperficieImagem : public SuperficiePagina {
public:
    explicit SuperficieImagem(const Papel& papel = {}, int dpi = 96);
    ~SuperficieImagem() override;

    void DefinePapel(const Papel& papel);
    const Papel& papel() const { return m_papel; }
    QPaintDevice& Dispositivo() override { return m_imagem; }
    // The picture as drawn so far (the painter is flushed first).
    const QImage& Imagem();
    void Limpa() override;
    void NovaPagina() override { Limpa(); }

private:
    Papel m_papel;
    int m_dpi;
    QImage m_imagem;
};

// The printer: a Qt printer on a CUPS queue, or a PDF file written through the same printer code.
// The PDF file is written beside its name and takes it at Termina() only when whole and on the
// disk (platform::ArquivoAoLado); Aborta() or a surface never ended leaves no file.
class SuperficieImpressora : public SuperficiePagina {
public:
    // nomeImpressora empty = the default printer; arquivoPdf non-empty = print into that PDF file.
    SuperficieImpressora(const QString& nomeImpressora, const QString& arquivoPdf = {});
    ~SuperficieImpressora() override;

    bool EhImpressora() const override { return true; }
    QPaintDevice& Dispositivo() override;
    QPrinter& Impressora() { return *m_impressora; }

    // Paper and orientation of the run; copies: true when the driver takes them (else the frame
    // repeats the run).
    void DefinePapel(const Papel& papel);
    bool DefineCopias(int copias);
    void DefineTitulo(const QString& titulo);

    void Limpa() override {}
    void NovaPagina() override;
    bool Termina() override;
    void Aborta() override;
    // The PDF file's name (empty for a printer) and why it could not be written: its folder
    // refused it at the start, or at Termina() ("Não foi possível gravar o arquivo …: <cause>.");
    // empty while all went well.
    QString ArquivoPdf() const;
    QString FalhaDoArquivo() const;
    // Why the printer takes no document now (a CUPS queue not accepting jobs, a PDF file whose
    // folder refused it); empty when it takes it. Qt's printer hands the document to CUPS without
    // telling a refusal.
    QString Recusa() const;

private:
    void DefineAreaImprimivelPdf(QPageLayout::Orientation orientacao);

    std::unique_ptr<QPrinter> m_impressora;
    std::unique_ptr<platform::ArquivoAoLado> m_pdf;
};

// Rounding of the engine: half to even.
double ArredondaPar(double valor);

} // namespace zov::output
