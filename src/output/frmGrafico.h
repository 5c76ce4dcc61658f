#pragma once

#include "output/DadosGrafico.h"
#include "shell/tela/Tela.h"

#include <QWidget>

#include <functional>

class QChart;
class QChartView;
class QPainter;

namespace zov::output {

// Draws a graph's data with its settings as a Qt chart: pies, bars (vertical, horizontal,
// stacked, percent), lines, areas, points, splines and a polar graph.
QChart* MontaGrafico(const DadosGrafico& dados);

// A graph of a data window's grid selection, in a window of its own; saved as a picture, printed,
// and its settings changed in the settings dialog.
class frmGrafico : public QWidget, public shell::Tela {
    Q_OBJECT
public:
    explicit frmGrafico(DadosGrafico dados, QWidget* parent = nullptr);
    ~frmGrafico() override;

    // Reads the grid's selection and opens a graph of it, or warns (resource texts 1500, 1510)
    // and opens nothing. The values of the grid's rows are read again, all in one state of the file
    // (FonteGrade::ValoresDeUmEstado); a refused reading is told by aviso. The graphed window's
    // current row is kept.
    static frmGrafico* GraficoTela(FonteGrade& grade, bool consulta, QWidget* parent,
                                   const std::function<void(const QString&)>& aviso);

    const DadosGrafico& Dados() const { return m_dados; }
    // The settings dialog's answer: redraws with the new settings.
    void AplicaConfiguracao(const ConfiguracaoGrafico& config);
    // The values kept apart from the chart (single precision) and given back after a change.
    void SalvaDados();
    void RestauraDados();
    const QList<float>& ValoresSalvos() const { return m_salvos; }

    // The picture format a file name asks for by its extension ("BMP", "PNG", "JPEG", "SVG"), empty
    // for any other: the file written is always what its extension says.
    static QByteArray FormatoFigura(const QString& arquivo);
    // Saves the picture in the format of the name's extension, written beside the name and put in
    // place whole. False when the extension names no format of FormatoFigura or the file cannot
    // be written, with the sentence that says why in erro.
    bool SalvaFigura(const QString& arquivo, QString* erro = nullptr);
    // Draws the graph as laid out in a window of that size into the rectangle of the painter's
    // device (kept in proportion, from its top-left corner): on a printer or PDF page its lines and
    // texts stay drawings, sharp at any scale, and the texts can be searched.
    void Desenha(QPainter& pintor, const QRectF& alvo, const QSize& tamanho);
    QImage Figura(const QSize& tamanho);

    void LeConfiguracaoGrafico(const LeChave& le) override;
    void SalvaConfiguracaoGrafico(const GravaChave& grava) override;

    QChartView* gra1 = nullptr;
    QString vgQueryAtual; // the graphed window's caption
    // Run when the window closes (the program keeps its settings).
    std::function<void()> aoFechar;
    // Run on a press of the right mouse button on the graph (the program opens its settings).
    std::function<void()> aoBotaoDireito;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Redesenha();
    DadosGrafico m_dados;
    QList<float> m_salvos;
};

} // namespace zov::output
