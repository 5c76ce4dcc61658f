#include "platform/ui/LinhaEstado.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace zov::platform {

namespace {

LinhaEstado::Mostra& Mostrador() {
    static LinhaEstado::Mostra mostra;
    return mostra;
}

QString& UltimoTexto() {
    static QString texto;
    return texto;
}

// A masked box whose text holds only the mask's own characters (nothing typed yet).
bool MascaraVazia(const QLineEdit& caixa) {
    if (caixa.inputMask().isEmpty()) return false;
    for (QChar c : caixa.text())
        if (c.isLetterOrNumber()) return false;
    return true;
}

// The last text given by Informa: what the line goes back to when a refusal is withdrawn.
QString& TextoInformado() {
    static QString texto;
    return texto;
}

void Escreve(const QString& texto) {
    UltimoTexto() = texto;
    if (Mostrador()) Mostrador()(texto);
}

} // namespace

void LinhaEstado::Define(Mostra mostra) {
    Mostrador() = std::move(mostra);
}

void LinhaEstado::Informa(const QString& texto) {
    TextoInformado() = texto;
    Escreve(texto);
}

void LinhaEstado::Recusa(const QString& motivo) {
    QApplication::beep();
    Escreve(motivo);
}

void LinhaEstado::Retira(const QString& motivo) {
    if (UltimoTexto() == motivo) Escreve(TextoInformado());
}

QString LinhaEstado::Ultimo() {
    return UltimoTexto();
}

bool CaretNoInicio::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        auto* caixa = qobject_cast<QLineEdit*>(objeto);
        // The press has given the focus already (Qt does so before the filters see it).
        if (caixa && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton && caixa->isEnabled() &&
            MascaraVazia(*caixa)) {
            if (!caixa->hasFocus()) caixa->setFocus(Qt::MouseFocusReason);
            caixa->setCursorPosition(0);
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace zov::platform
