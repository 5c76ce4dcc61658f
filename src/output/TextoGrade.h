#pragma once

#include "output/FonteGrade.h"

#include <QString>

namespace zov::output {

// The two text files of the grid print: one line per row of the printable columns (visible,
// not long binary), no heading, no totals, CR LF, Windows-1252.
class TextoGrade {
public:
    // "Formato SDF": fixed widths. Numbers by the field's mask, right-aligned to the mask's length
    // without its "."; without a mask to 2/4/9/6/16 characters for Byte/Integer/Long/Single/Double
    // and Currency; Yes/No as 1/0; dates by the mask's date format; other fields padded or cut to
    // the field's size.
    static QString LinhaSdf(const QList<ColunaGrade>& colunas, const QVariantList& valores);
    // "Texto delimitado": values joined by the separator; a value that begins or ends with a blank,
    // or holds the separator or the delimiter, goes inside the delimiter, with a delimiter inside it
    // written twice so that the file reads back to the same values.
    static QString LinhaDelimitada(const QVariantList& valores, const QString& separador,
                                   const QString& delimitador);
    // Writes the whole grid; false with the message in erro when the file cannot be written
    // ("Não foi possível gravar o arquivo "x": <cause>.").
    static bool Grava(const FonteGrade& fonte, bool sdf, const QString& separador,
                      const QString& delimitador, const QString& arquivo, QString* erro);
    static bool Imprimivel(const ColunaGrade& c) { return c.visivel && c.tipo != TipoCampo::Binario; }
};

} // namespace zov::output
