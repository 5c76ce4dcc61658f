#include "platform/ui/TarvoMask.h"

namespace zov::platform {

namespace {

// Qt's input mask for a digit mask: digits may be left blank while the user types.
QString MascaraQt(const QString& mascara) {
    if (mascara.isEmpty()) return {};
    QString qt;
    for (QChar c : mascara) {
        if (c == QLatin1Char('9'))
            qt += QLatin1Char('0');
        else if (c == QLatin1Char('#'))
            qt += QLatin1Char('#');
        else
            qt += QLatin1Char('\\') + c;
    }
    return qt + QStringLiteral(";_");
}

} // namespace

TarvoMask::TarvoMask(QWidget* parent) : QLineEdit(parent) {}

void TarvoMask::Mask(const QString& mascara) {
    mask_ = mascara;
    setInputMask(MascaraQt(mascara));
}

QString TarvoMask::Text() const {
    const QString texto = text();
    for (QChar c : texto)
        if (c.isLetterOrNumber()) return texto.trimmed();
    return {};
}

void TarvoMask::Text(const QString& texto) {
    setText(texto);
}

} // namespace zov::platform
