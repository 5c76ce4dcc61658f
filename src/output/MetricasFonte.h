#pragma once

#include <QFontMetricsF>
#include <QString>

class QFont;
class QPaintDevice;

namespace zov::output {

// The metrics of a font at a device's resolution, kept for the few fonts a run draws in. Metrics
// built anew for every item looked the font up in Qt's font cache each time, and an item with a
// width limit measures its text several times; metrics depend only on the font and the device's
// resolution, so the kept ones measure exactly as new ones would.
const QFontMetricsF& MetricasFonte(const QFont& fonte, const QPaintDevice& dispositivo);

// The width of texto in the font on the device, in device pixels; the widths of the texts a run
// measures again (labels, the limit's loops) are remembered.
qreal LarguraPx(const QFont& fonte, const QPaintDevice& dispositivo, const QString& texto);

} // namespace zov::output
