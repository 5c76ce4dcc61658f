#pragma once

#include "output/DadosGrafico.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QStringList>

class QChart;
class QGraphicsSimpleTextItem;
class QPieSeries;
class QBarCategoryAxis;
class QFont;

namespace zov::output {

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

} // namespace zov::output
