#pragma once

#include <QByteArray>
#include <QString>

namespace zov::rescomp {

// A picture source of the resource file: a file named by its number ("6.svg", "232.png").
// PNG files are stored as they are; SVG drawings are rendered at their own size into a PNG with a
// transparent background. Rendering needs a QGuiApplication (the offscreen platform serves).
class ImagemRecurso {
public:
    // The number in the file's base name; throws ErroRecurso when the name is not a number.
    static qint32 Numero(const QString& caminho);

    // The picture file as it goes into the resource file; throws ErroRecurso when the file cannot
    // be read, is neither .png nor .svg, or the drawing is not valid.
    static QByteArray Prepara(const QString& caminho);

    // An SVG drawing rendered into PNG bytes; throws ErroRecurso when the drawing is not valid.
    static QByteArray RenderizaSvg(const QByteArray& svg, const QString& nome);
};

} // namespace zov::rescomp
