#include "shell/principal/AreaCliente.h"

#include "shell/tela/MudancaDeMoldura.h"
#include "shell/tela/Tela.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPalette>

namespace zov::shell {

AreaCliente::AreaCliente(QWidget* parent) : QMdiArea(parent) {
    setObjectName(QStringLiteral("AreaCliente"));
    // A window closed gives the front back to the one the clerk came from, not to the first opened.
    setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A window larger than the area (a small screen) is placed at its top left; the area scrolls to
    // the rest of it, so that no control is out of reach.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Repinta();
}

void AreaCliente::Figura(const QPixmap& figura) {
    m_figura = figura;
    Repinta();
}

QPixmap AreaCliente::Fundo() const {
    const QSize tamanho = viewport()->size().expandedTo(QSize(1, 1));
    QPixmap fundo(tamanho);
    fundo.fill(palette().color(QPalette::Window));
    if (!m_figura.isNull()) {
        const QPixmap ajustada = m_figura.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter pintor(&fundo);
        pintor.drawPixmap((tamanho.width() - ajustada.width()) / 2,
                          (tamanho.height() - ajustada.height()) / 2, ajustada);
    }
    return fundo;
}

void AreaCliente::resizeEvent(QResizeEvent* evento) {
    QMdiArea::resizeEvent(evento);
    Repinta();
}

bool AreaCliente::eventFilter(QObject* objeto, QEvent* evento) {
    const bool resultado = QMdiArea::eventFilter(objeto, evento);
    auto* sub = qobject_cast<QMdiSubWindow*>(objeto);
    // Maximising or restoring a window hides and shows it: the change is made here, in a scope where
    // the focus leaving and coming back is no move of the clerk's (a row being typed stays typed).
    if (evento->type() == QEvent::WindowStateChange && sub && sub->mdiArea() == this && !resultado &&
        !MudancaDeMoldura::Ativa()) {
        MudancaDeMoldura mudanca;
        static_cast<QObject*>(sub)->event(evento);
        return true;
    }
    // Placed once, at its first showing: by then the area has placed it and the window has taken
    // the size of its view.
    if (evento->type() == QEvent::Show && sub && sub->mdiArea() == this &&
        !sub->property("zovColocada").toBool()) {
        sub->setProperty("zovColocada", true);
        Coloca(sub);
    }
    return resultado;
}

void AreaCliente::Coloca(QMdiSubWindow* sub) {
    if (sub->isMinimized() || sub->isMaximized()) return;
    auto* tela = dynamic_cast<Tela*>(sub->widget());
    if (tela && local && LePosicaoSalva(*tela, local())) return;
    sub->setGeometry(CabeNaArea(sub->geometry(), viewport()->rect()));
}

void AreaCliente::Repinta() {
    setBackground(QBrush(Fundo()));
}

} // namespace zov::shell
