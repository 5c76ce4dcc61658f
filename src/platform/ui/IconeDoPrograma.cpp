#include "platform/ui/IconeDoPrograma.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace zov::platform {

namespace {

QIcon DesenhaIcone() {
    // Drawn here from the drawing built into the program, so no icon plug-in is needed at run time.
    QSvgRenderer desenho(QStringLiteral(":/zov/icones/zov.svg"));
    QIcon icone;
    if (!desenho.isValid()) {
        qWarning("O ícone do programa não pôde ser lido.");
        return icone;
    }
    for (const int lado : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap figura(lado, lado);
        figura.fill(Qt::transparent);
        QPainter pintor(&figura);
        pintor.setRenderHint(QPainter::Antialiasing);
        desenho.render(&pintor);
        pintor.end();
        icone.addPixmap(figura);
    }
    return icone;
}

} // namespace

const QIcon& IconeDoPrograma() {
    static const QIcon icone = DesenhaIcone();
    return icone;
}

void InstalaIconeDoPrograma() {
    QApplication::setWindowIcon(IconeDoPrograma());
}

} // namespace zov::platform
