#include "output/MetricasFonte.h"

#include <QFont>
#include <QHash>
#include <QPaintDevice>

#include <vector>

namespace zov::output {

namespace {

struct FonteMedida {
    QFont fonte;
    int dpiX = 0;
    int dpiY = 0;
    QFontMetricsF metricas;
    QHash<QString, qreal> larguras;
};

// Enough for the fonts of a page (normal, bold, sizes); the least used goes first when full.
constexpr size_t kFontes = 16;
// The widths kept per font: a long run measures many different values, read once each.
constexpr qsizetype kLarguras = 4096;

FonteMedida& Medida(const QFont& fonte, const QPaintDevice& dispositivo) {
    // Never destroyed: kept fonts must not be released after the application object that owns
    // Qt's font cache is gone.
    thread_local std::vector<FonteMedida>& medidas = *new std::vector<FonteMedida>;
    const int dpiX = dispositivo.logicalDpiX();
    const int dpiY = dispositivo.logicalDpiY();
    for (size_t i = 0; i < medidas.size(); ++i) {
        if (medidas[i].dpiX == dpiX && medidas[i].dpiY == dpiY && medidas[i].fonte == fonte) {
            if (i > 0) // the most used stay in front, where the search starts
                std::swap(medidas[i], medidas[i - 1]);
            return medidas[i > 0 ? i - 1 : 0];
        }
    }
    if (medidas.size() >= kFontes)
        medidas.pop_back();
    medidas.push_back({fonte, dpiX, dpiY, QFontMetricsF(fonte, &dispositivo), {}});
    return medidas.back();
}

} // namespace

const QFontMetricsF& MetricasFonte(const QFont& fonte, const QPaintDevice& dispositivo) {
    return Medida(fonte, dispositivo).metricas;
}

qreal LarguraPx(const QFont& fonte, const QPaintDevice& dispositivo, const QString& texto) {
    FonteMedida& m = Medida(fonte, dispositivo);
    const auto achada = m.larguras.constFind(texto);
    if (achada != m.larguras.constEnd())
        return *achada;
    if (m.larguras.size() >= kLarguras)
        m.larguras.clear();
    const qreal largura = m.metricas.horizontalAdvance(texto);
    m.larguras.insert(texto, largura);
    return largura;
}

} // namespace zov::output
