#include "output/FontesRelatorio.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace zov::output {

QString FamiliaReal(const QString& nome) {
    static const QHash<QString, QString> kMapa = {
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
    };
    return kMapa.value(nome.trimmed().toLower(), nome);
}

void DefineFamilia(QFont& fonte, const QString& nome) {
    const QString real = FamiliaReal(nome);
    // The layout's name follows as a second family: never reached while drawing, since the first
    // one is installed, and read back by FamiliaDoLayout.
    if (real == nome)
        fonte.setFamilies({real});
    else
        fonte.setFamilies({real, nome});
}

QString FamiliaDoLayout(const QFont& fonte) {
    const QStringList familias = fonte.families();
    if (familias.size() >= 2 && FamiliaReal(familias.at(1)) == familias.at(0))
        return familias.at(1);
    return fonte.family();
}

QFont FonteRelatorio(const QString& nome, double pontos) {
    QFont f;
    DefineFamilia(f, nome);
    f.setPointSizeF(pontos);
    f.setStyleStrategy(QFont::PreferOutline);
    f.setKerning(false);
    return f;
}

QFont FonteGrafica() {
    return FonteRelatorio(QStringLiteral("MS Sans Serif"), 8.25);
}

QFont FonteTexto() {
    return FonteRelatorio(QStringLiteral("Courier New"), 8);
}

double AlturaLinhaTextoMm() {
    // Measured on a 96-dpi picture: the scratch picture of the main window.
    static const double altura = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        const QFontMetricsF m(FonteTexto(), &img);
        return m.height() * 15.0 / kTwipsPorMm; // 15 twips per pixel at 96 dpi
    }();
    return altura;
}

} // namespace zov::output
