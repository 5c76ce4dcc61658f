#include "core/dialogos/CorSistema.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace zov::core {

namespace {

// Desktop colour index -> the palette role that plays its part under Qt.
constexpr std::array<QPalette::ColorRole, 25> kPapeis = {
    QPalette::Mid,             // 0 scroll bar
    QPalette::Dark,            // 1 desktop
    QPalette::Highlight,       // 2 active title bar
    QPalette::Mid,             // 3 inactive title bar
    QPalette::Window,          // 4 menu
    QPalette::Base,            // 5 window
    QPalette::Shadow,          // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 title bar text
    QPalette::Window,          // 10 active border
    QPalette::Window,          // 11 inactive border
    QPalette::Dark,            // 12 application workspace
    QPalette::Highlight,       // 13 selection
    QPalette::HighlightedText, // 14 selected text
    QPalette::Button,          // 15 button face
    QPalette::Dark,            // 16 button shadow
    QPalette::PlaceholderText, // 17 grey text
    QPalette::ButtonText,      // 18 button text
    QPalette::WindowText,      // 19 inactive title bar text
    QPalette::Light,           // 20 button highlight
    QPalette::Shadow,          // 21 3-D dark shadow
    QPalette::Midlight,        // 22 3-D light
    QPalette::ToolTipText,     // 23 tip text
    QPalette::ToolTipBase,     // 24 tip background
};

} // namespace

QColor TraduzCor(CorJanela cor) {
    if (EhCorSistema(cor)) {
        const quint32 indice = cor & 0xFFu;
        const QPalette::ColorRole papel = indice < kPapeis.size() ? kPapeis[indice] : QPalette::Window;
        return QGuiApplication::palette().color(QPalette::Active, papel);
    }
    return QColor(int(cor & 0xFFu), int((cor >> 8) & 0xFFu), int((cor >> 16) & 0xFFu));
}

} // namespace zov::core
