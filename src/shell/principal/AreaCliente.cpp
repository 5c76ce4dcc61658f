#include "shell/principal/AreaCliente.h"

#include "shell/tela/MudancaDeMoldura.h"
#include "shell/tela/Tela.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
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

AreaCliente::~AreaCliente() = default;

namespace {
// Outside the window it holds: the title bar, its buttons, the border (a click the window's own
// widgets left unhandled reaches the frame too).
bool NaMoldura(const QMdiSubWindow& sub, QPoint ponto) {
    return !sub.widget() || !sub.widget()->geometry().contains(ponto);
}
} // namespace

bool AreaCliente::CliqueNaMoldura(QObject* objeto, QEvent* evento) {
    // Pressed, the frame takes the focus from the box or cell being typed (before the press reaches
    // it: the top-level window gives the focus first, hence the watch on that window), and the
    // maximise that the release makes hands it to the window's first box: the clerk's next keys
    // would go there. Press to release is one change of the frame's, the focus given back where it
    // was. Only the active window's: a click on another window moves the clerk there.
    if (objeto == m_janelaDoTopo && evento->type() == QEvent::MouseButtonPress && !m_cliqueNaMoldura &&
        !MudancaDeMoldura::Ativa()) {
        QMdiSubWindow* sub = activeSubWindow();
        const QPoint ponto = sub ? sub->mapFromGlobal(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint()) : QPoint();
        if (sub && sub->isVisible() && sub->rect().contains(ponto) && NaMoldura(*sub, ponto))
            m_cliqueNaMoldura = std::make_unique<MudancaDeMoldura>();
        return false;
    }
    if (objeto == m_janelaDoTopo && evento->type() == QEvent::MouseButtonRelease && m_cliqueNaMoldura) {
        // A release that never reached the frame (taken by another window) still ends the change.
        QTimer::singleShot(0, this, [this] { m_cliqueNaMoldura.reset(); });
        return false;
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(objeto);
    if (sub && evento->type() == QEvent::MouseButtonRelease && m_cliqueNaMoldura) {
        static_cast<QObject*>(sub)->event(evento); // the button acts inside the scope
        m_cliqueNaMoldura.reset();
        return true;
    }
    return false;
}

void AreaCliente::showEvent(QShowEvent* evento) {
    QMdiArea::showEvent(evento);
    QWindow* topo = window()->windowHandle();
    if (topo == m_janelaDoTopo) return;
    if (m_janelaDoTopo) m_janelaDoTopo->removeEventFilter(this);
    m_janelaDoTopo = topo;
    if (topo) topo->installEventFilter(this);
}

bool AreaCliente::eventFilter(QObject* objeto, QEvent* evento) {
    if (CliqueNaMoldura(objeto, evento)) return true;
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
