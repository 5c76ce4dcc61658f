#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>
#include <QVector>

#include <functional>

namespace zov::platform {

// The GIF writer of the page pictures: GIF87a, or GIF89a with one transparent colour; one global
// table of 256 colours; fixed 9-bit LZW codes, LSB first, a clear code at the start of every pixel
// row and whenever the table holds 253 strings, so every decoder reads it without changing its
// code width. An 8-bit picture keeps its own palette; any other is mapped to the nearest colour of
// a fixed 125-colour palette (levels 0, 64, 128, 192, 255 per channel, entry 25b + 5g + r).
class GravaGif {
public:
    struct Opcoes {
        bool transparente = false;
        QRgb corTransparente = qRgb(255, 255, 255);
        // Called every 10 rows with the rows done and the total; false cancels after the current row
        // (the file is still finished, holding the rows done).
        std::function<bool(int feitas, int total)> progresso;
    };

    // Writes the picture (beside its name, put in place whole). False (with the sentence that
    // says why in erro) when the file cannot be written, when the picture is empty, or while
    // another picture is being written.
    static bool SaveGIF(const QImage& imagem, const QString& arquivo, const Opcoes& opcoes,
                        QString* erro = nullptr);
    // The file's bytes; cancelado tells whether the rows stopped early.
    static QByteArray Codifica(const QImage& imagem, const Opcoes& opcoes, bool* cancelado = nullptr);

    static const QVector<QRgb>& PaletaFixa();
    // Nearest entry of the fixed palette.
    static int IndiceFixo(QRgb cor);
};

} // namespace zov::platform
