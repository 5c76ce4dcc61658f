#pragma once

#include "output/DadosGrafico.h"

#include <QList>
#include <QMargins>
#include <QObject>
#include <QRectF>
#include <QStringList>

class QChart;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QPieSeries;
class QBarCategoryAxis;
class QFont;

namespace zov::output {

struct PlanoLegenda;

// The values of a bar, line, area, point or polar graph written beside their bars and points as
// the grid shows them (through each column's mask). Placed again whenever the plot area changes;
// a text that would leave the plot area or cover a text already placed is not drawn, so that every
// text shown reads whole.
class RotulosValores : public QObject {
public:
    RotulosValores(QChart& chart, const DadosGrafico& dados);

private:
    void Posiciona();
    // Where the text of value (s, p) stands, in the chart's coordinates, for a text of that size.
    QRectF Lugar(int s, int p, const QSizeF& tamanho) const;
    // The width of one bar, in the chart's coordinates, where bars stand side by side; else 0.
    qreal LarguraBarra() const;

    QChart& m_chart;
    DadosGrafico m_dados;
    QList<QGraphicsSimpleTextItem*> m_textos;
};

// A pie's slices are labelled with their values (the grid's texts) outside the pie: the pie is
// sized, whenever the plot area changes, so that those labels fit inside it, and a label that
// would cover its neighbour's is hidden.
class RotulosPizza : public QObject {
public:
    RotulosPizza(QChart& chart, QPieSeries& serie, bool visiveis);

private:
    void Ajusta();

    QChart& m_chart;
    QPieSeries& m_serie;
    bool m_visiveis;
};

// Names that may be long (the rows' or the columns' names) broken into lines at blanks, each line
// no wider than largura for that font, as the rich text the graph's legend and axes draw; so they
// are shown whole instead of cut short.
QString QuebraEmLinhas(const QString& texto, const QFont& fonte, qreal largura);
// The same lines as plain texts.
QStringList LinhasDoTexto(const QString& texto, const QFont& fonte, qreal largura);

// The names of the bars' categories broken into lines as wide as a category's share of the plot
// area, again whenever the plot area changes.
class RotulosCategorias : public QObject {
public:
    RotulosCategorias(QChart& chart, QBarCategoryAxis& eixo, QStringList nomes);

private:
    void Ajusta();

    QChart& m_chart;
    QBarCategoryAxis& m_eixo;
    QStringList m_nomes;
};

// The graph's title broken into lines as wide as the graph, again whenever its size changes.
class TituloEmLinhas : public QObject {
public:
    TituloEmLinhas(QChart& chart, QString titulo);

private:
    void Ajusta();

    QChart& m_chart;
    QString m_titulo;
};

// The graph's legend at the right of the plot area, its entries (a colour square and the name of a
// slice or a set) in as many columns as the graph's height needs, each name whole on its lines;
// the plot area gives up the room the columns take. Laid out again whenever the graph's size
// changes, so the window, the saved picture and the print each hold every entry whole. It takes
// the colours and the names of the chart's own legend, which it hides: that one keeps a single
// column and cuts what does not fit.
class LegendaEmColunas : public QObject {
public:
    explicit LegendaEmColunas(QChart& chart);

private:
    struct Entrada {
        QGraphicsRectItem* marca = nullptr;
        QGraphicsSimpleTextItem* texto = nullptr;
        QString nome;
    };
    void Ajusta();
    // The legend's layout for a graph of that width and a legend of that height.
    PlanoLegenda Planeja(qreal largura, qreal altura) const;

    QChart& m_chart;
    QList<Entrada> m_entradas;
    QMargins m_margens; // the chart's own, the legend's room left out
    bool m_ajustando = false;
};

} // namespace zov::output
