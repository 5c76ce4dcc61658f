#include "shell/tela/TituloInteiro.h"

#include <QApplication>
#include <QFontMetrics>
#include <QBoxLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace zov::shell {

namespace {

// Pixels of a title bar beside its caption: the window's icon, the close button (a dialog has no
// other) and the bar's margins, with a little to spare for the window systems that draw wider.
constexpr int kMolduraTitulo = 120;

} // namespace

int LarguraDoTitulo(const QString& titulo) {
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    return QFontMetrics(fonte).horizontalAdvance(titulo) + kMolduraTitulo;
}

void TituloInteiro(QDialog& dialogo) {
    // An empty item as wide as the caption needs, less the layout's own margins: a dialog that sizes
    // itself from its layout when shown (a message box, a question dialog) keeps that width.
    const int largura = LarguraDoTitulo(dialogo.windowTitle());
    QLayout* layout = dialogo.layout();
    const QMargins m = layout ? layout->contentsMargins() : QMargins();
    auto* vazio = new QSpacerItem(std::max(0, largura - m.left() - m.right()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* grade = qobject_cast<QGridLayout*>(layout)) {
        grade->addItem(vazio, grade->rowCount(), 0, 1, std::max(1, grade->columnCount()));
    } else if (auto* caixa = qobject_cast<QBoxLayout*>(layout)) {
        caixa->addItem(vazio);
    } else {
        delete vazio;
        dialogo.setMinimumWidth(largura);
    }
}

QString PerguntaTexto(QWidget* pai, const QString& titulo, const QString& pergunta, bool* ok) {
    QInputDialog dialogo(pai);
    dialogo.setWindowTitle(titulo);
    dialogo.setLabelText(pergunta);
    dialogo.setInputMode(QInputDialog::TextInput);
    dialogo.sizeHint(); // the dialog builds its layout when first measured
    TituloInteiro(dialogo);
    const bool aceito = dialogo.exec() == QDialog::Accepted;
    if (ok) *ok = aceito;
    return aceito ? dialogo.textValue() : QString();
}

} // namespace zov::shell
