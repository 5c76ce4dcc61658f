#include "platform/ui/FonteDaAplicacao.h"

#include <QFontDatabase>
#include <QApplication>

namespace zov::platform {

namespace {

// Installed by the Debian package fonts-dejavu-core (scripts/install-deps.sh).
const QString kFamilia = QStringLiteral("DejaVu Sans");
constexpr double kPontos = 9;

} // namespace

QFont FonteDaAplicacao() {
    QFont fonte(kFamilia);
    fonte.setPointSizeF(kPontos);
    return fonte;
}

bool DefineFonteDaAplicacao() {
    const bool instalada = QFontDatabase::families().contains(kFamilia);
    if (!instalada)
        qWarning("A fonte %s não está instalada: as janelas serão desenhadas com outra e podem não caber na tela.",
                 qPrintable(kFamilia));
    // With widgets, also drops the fonts a desktop theme gives to menus, title bars or tool tips of
    // their own; a program that only draws pages has no widgets' fonts to drop.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setFont(FonteDaAplicacao());
    else
        QGuiApplication::setFont(FonteDaAplicacao());
    return instalada;
}

} // namespace zov::platform
