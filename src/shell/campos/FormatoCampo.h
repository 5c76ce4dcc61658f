#pragma once

#include "shell/campos/Mascara.h"

#include <QString>
#include <QVariant>

namespace zov::shell {

// Three non-breaking spaces: stand for a tab between the columns of a list item in a field's text.
extern const QString gEspacos;

// The text of a whole number grouped in thousands with gSepMilhar, as the display format "#,##0"
// writes it (leading zeros dropped, a leading "-" kept, "-0" stays "-0"); a text that is not an
// optional sign followed by digits is returned unchanged.
QString AgrupaMilhares(const QString& inteiro);

// A date or time value (QDate, QDateTime, QTime) written with a display format of the field
// masks ("dd/mm/yyyy", "hh:mm", "dd/mmm/yy"): "m" is the minute after an hour or before a second,
// else the month. Another value gives an empty text.
QString FormataData(const QVariant& data, const QString& formato);

// Display form and value of a field's text by its type and mask. Reads gSepDecimal and gSepMilhar
// at each call, so a change of the system's separators takes effect at once.
class FormatoCampo {
public:
    // mascaraTexto is the field's Mask as written (for the date format); comLista: the field is a
    // fixed or record-set list, whose numbers are positions and never formatted.
    FormatoCampo(Mascara mascara, QString mascaraTexto, QString stuffChar, bool comLista = false);

    // The text as the field shows it: literals of the mask put back, a code padded on the left with
    // the fill character, numbers cut to the mask's digits (decimals cut, not rounded), grouped and
    // padded with zeros, a date rewritten in the mask's format. A memo and an empty text come back
    // unchanged; a text that is not a date stays as typed, and so does a text whose marks stand
    // where the mask has none (a value stored in another shape is shown as it is).
    QString FormatText(const QString& texto) const;

    // The value of the text shown: types 0 and 4 the text; 1 and 3 a zov::Decimal (0 for an empty
    // text; a text beyond the decimal's range gives a double); 2 a QDate (a QDateTime for a time) or
    // a null QVariant when the text is not a date; other types a null QVariant.
    QVariant ValorDoTexto(const QString& texto) const;

    // The text shown for a value written into the field by code: Null gives an empty text; dates in
    // the mask's format; everything else as text through FormatText.
    QString TextoDoValor(const QVariant& valor) const;

private:
    bool ForaDoFormato(const QString& texto) const;
    QString FormataNumero(const QString& texto) const;
    QString FormataDataTexto(const QString& texto) const;

    Mascara mascara_;
    QString mascaraTexto_;
    QString stuffChar_;
    bool comLista_;
};

// True for a number value: the integer and floating types and zov::Decimal (not a Boolean).
bool EhValorNumerico(const QVariant& valor);

// A value as the program writes it in a text: numbers (zov::Decimal included) with gSepDecimal,
// dates as dd/mm/yyyy; Null as the empty text.
QString TextoSimplesDoValor(const QVariant& valor);

} // namespace zov::shell
