#pragma once

#include "output/FonteGrade.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace zov::output {

// The settings of a graph: what the settings dialog edits and the unit's INI keeps per graphed
// window ("GraphType", "GraphStyle", "GridStyle", titles...).
struct ConfiguracaoGrafico {
    int tipo = 2;          // GraphType 1..11: 1, 2 pies; 3 horizontal bars; 4 bars; 5 stacked bars;
                           // 6 lines; 7 areas; 8 points; 9 polar; 10 percent bars; 11 splines
    int estilo = 0;        // GraphStyle
    int grade = 0;         // GridStyle: 0 none, 1 horizontal, 2 vertical, 3 both
    bool linhasGrossas = false;
    bool rotulos = true;
    bool bordas = false;
    bool pastel = false;
    bool legendaCores = false;
    bool monocromatico = false;
    QString titulo;        // GraphTitle
    QString tituloX;       // BottomTitle
    QString tituloY;       // LeftTitle
    int destaque = 0;      // pulled-out slices: 0 none, 1 first, 2 all, 3 last
};

// The numbers of a graph are written as the program writes them everywhere: decimal comma and "."
// between thousands.
QLocale LocaleGrafico();

// The graph of a grid selection: its shape (sets × points), texts and values.
struct DadosGrafico {
    // A refusal: a resource text (1500 bad selection, 1510 too many values), or SemColunaNumerica;
    // 0 = accepted.
    static constexpr int SemColunaNumerica = -1;
    int recusa = 0;
    int conjuntos = 0;    // NumSets
    int pontos = 0;       // NumPoints
    QStringList rotulos;  // one per point (axis labels) when several sets
    QStringList legendas; // one per set (several sets) or per slice (pie)
    QList<double> valores; // set by set, point by point
    QStringList textos;    // each value as the grid shows it (its column's mask), in the same order
    // The decimals of the first value column as the grid shows it (-1: as many as a value needs) and
    // whether its mask groups thousands: the value axis writes its numbers so.
    int casas = -1;
    bool agrupa = true;
    ConfiguracaoGrafico config;

    double Valor(int conjunto, int ponto) const { return valores.value(conjunto * pontos + ponto); }

    // What the user is told of a refusal.
    QString TextoRecusa() const;

    // Reads the grid's selection. consulta: the graphed window is the query grid (its title is
    // taken from two characters after the first "-"). Only the numeric columns (byte to double,
    // currency) are values: a code or a description such as "1 - COMBUSTÍVEL" is never drawn as a
    // number. The label column and the other text columns of the range name the rows, their texts
    // joined by " - ". A null value gives 0 and "N/D". A range without a numeric column is refused
    // (SemColunaNumerica).
    static DadosGrafico DaGrade(const FonteGrade& grade, bool consulta);
    // The most values a graph draws (sets × points); more are refused (1510).
    static constexpr int kMaisPontos = 3800;
};

// A bar graph of one set of values draws each value as a bar of its own, named in the legend.
inline bool BarraPorNome(const DadosGrafico& d) {
    const int t = d.config.tipo;
    return (t == 3 || t == 4 || t == 5 || t == 10) && d.conjuntos == 1;
}

} // namespace zov::output
