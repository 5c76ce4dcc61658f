#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace zov::output {

// One item's format: pairs "KEY=value" joined by "|". Keys are case-insensitive, the first "="
// splits a pair, an EXPORTA pair ends the list (the rest belongs to the command) and an unknown key
// is reported to ChaveDesconhecida, then skipped. Numbers are read by their leading number with "." as the decimal point; L also
// accepts ",". Colours are 0x00BBGGRR numbers as the layouts write them.
struct FormatoItem {
    std::optional<QString> fonte;   // F
    std::optional<double> tamanho;  // S, points
    std::optional<int> peso;        // W
    std::optional<bool> negrito;    // B
    std::optional<bool> italico;    // I
    std::optional<bool> sublinhado; // U
    std::optional<bool> riscado;    // K
    std::optional<QColor> cor;      // C
    double limite = 0;              // L, mm; 0 = no limit
    bool direita = false;           // JD: the item ends at x
    double centro = 0;              // JC, whole mm
    double justifica = 0;           // JA, whole mm

    struct Caixa {
        std::optional<QColor> borda;
        std::optional<QColor> fundo;
        int larguraBorda = 1; // pixels
        double x = 0, y = 0, largura = 0, altura = 0;
    };
    std::optional<Caixa> caixa; // BOX

    struct Linha {
        QColor cor = Qt::black;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    std::optional<Linha> linha; // LIN

    struct Figura {
        QString arquivo;
        double largura = 0, altura = 0; // mm, 0 = natural size
    };
    std::optional<Figura> figura; // FIG

    std::optional<QString> comando; // EXPORTA: "COMMAND/NAME=value/..."

    // desconhecida, when given, is set when the format holds an unknown key.
    static FormatoItem Le(const QString& formato, bool* desconhecida = nullptr);
};


// A truth value of the format: "True" exactly or a non-zero number.
bool VerdadeFormato(const QString& valor);
// A 0x00BBGGRR colour number as a colour.
QColor CorBgr(qint64 bgr);

} // namespace zov::output
