#pragma once

#include <QPaintDevice>

namespace zov::core {

// The windows of the system give sizes in twips (1/1440 inch); the screen is measured through its
// logical resolution, 15 twips per pixel at 96 dpi.
inline int TwipsPorPixelY(const QPaintDevice& dispositivo) {
    return 1440 / qMax(1, dispositivo.logicalDpiY());
}
inline int TwipsPorPixelX(const QPaintDevice& dispositivo) {
    return 1440 / qMax(1, dispositivo.logicalDpiX());
}
inline int TwipsParaPixelsY(int twips, const QPaintDevice& d) {
    return twips / TwipsPorPixelY(d);
}
inline int TwipsParaPixelsX(int twips, const QPaintDevice& d) {
    return twips / TwipsPorPixelX(d);
}

} // namespace zov::core
