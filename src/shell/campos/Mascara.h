#pragma once

#include <QString>

namespace zov::shell {

// A field mask once analysed: the working mask (one character per text position, a placeholder or a
// literal), the letter flags and, for numeric fields, the digit counts. Masks are written with ","
// as the decimal mark and "." as the grouping mark whatever the system's separators.
//
// Mask text: an optional leading "I" (dropped), flags "@!" (upper case), "@a" (lower case), "@A"
// (letters only), then the pattern. Text placeholders: "9" digit, "#" digit or blank, "A" letter or
// blank, "N" letter, digit or blank, "!" any upper-cased, "a" any lower-cased, "X" any; the
// characters of kLiterais are written by the field itself. Date and time patterns ("99/99/9999",
// "99:99", "dd/mmm/yy") become digit masks; numeric patterns ("999.999,99") give digit counts.
class Mascara {
public:
    // The fifteen literal characters, the last a blank.
    static const QString kLiterais;

    Mascara() = default;
    // Analyses mascara for a field of type tipo (TipoCampo). Never fails.
    static Mascara Analisa(const QString& mascara, int tipo);

    QString MascaraInterna;
    bool SoMaiusculas = false;
    bool SoMinusculas = false;
    bool SoLetras = false;
    int DigitosInteiros = 0;
    int DigitosDecimais = 0;
    bool AgrupaMilhar = false;
    int Tipo = 0;

    // The copy used while a key is filtered: with SoLetras the working mask is "A" for every
    // position up to limite.
    Mascara ParaLimite(int limite) const;

    // Character of the working mask at position p (from 1); "X" beyond its end.
    QChar Em(int p) const;
    bool TemLiteral() const;
    static bool EhLiteral(QChar c) { return kLiterais.contains(c); }
    // Placeholder positions: the working mask's length without its literals.
    int Posicoes() const;

    // text without the mask's literals from position desde (from 1) on; characters before it stay,
    // so do blanks where the mask accepts one and characters beyond the end of the mask.
    QString TiraLiterais(const QString& texto, int desde) const;
    // text with the literals put back after its first mantem characters, at most one before each
    // character and none after the last.
    QString PoeLiterais(const QString& texto, int mantem) const;
};

// Marks the places of selected characters while a key is filtered; never part of a field's text.
inline constexpr QChar kMarcaSelecao = QChar(0xFFFF);

} // namespace zov::shell
