#pragma once

#include "engine/Costura.h"

#include <QRectF>
#include <QString>
#include <QVariant>

namespace zov::output::costuras {

// An unknown key in a format text (chave, the whole format): a test fails on it or lists the keys.
// Empty, a debug build stops on an assertion and a release build logs it.
inline Costura<void(const QString& chave, const QString& formato)> ChaveDesconhecida;

// Every item placed on a page (value, x, y, format, mask; not while a page is only searched), before
// it is placed: a test compares a report's items before and after a change of its code.
inline Costura<void(const QVariant& valor, double x, double y, const QString& formato, const QString& mascara)>
    ItemImpresso;

// The value printed for a value formatted through a mask (measured or placed): a test fills every
// figure of every report with the widest value its mask accepts.
inline Costura<QVariant(const QVariant& valor, const QString& mascara)> ValorImpresso;

// A number or a date that lost characters to its item's width limit (the whole text and what was
// placed): a test finds a column too narrow for its figures.
inline Costura<void(const QString& inteiro, const QString& impresso)> FiguraCortada;

// The text of every item placed on a page with its box in mm (after its alignment and width limit)
// and whether it is a figure: a test checks that no figure runs into another text.
inline Costura<void(const QString& texto, const QRectF& caixa, bool figura)> TextoColocado;

// The station's default printer: a test gives a station with or without one (empty: none).
// Empty, the printing system's default queue.
inline Costura<QString()> ImpressoraDaEstacao;

} // namespace zov::output::costuras
