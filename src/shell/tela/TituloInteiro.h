#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace zov::shell {

// The width a window needs for the window system to show its caption whole: the caption in the
// title bar's bold face, and the room of the bar's icon and buttons. The window system cuts a caption
// that does not fit in the middle ("Pesquisa...cimento"), which makes two captions look alike.
int LarguraDoTitulo(const QString& titulo);

// A dialog (a message box, a question) at least as wide as its caption needs (LarguraDoTitulo), its
// caption set and its layout built. Such a dialog sizes itself from its layout when shown: the width
// goes into the layout, so that the dialog keeps it.
void TituloInteiro(QDialog& dialogo);

// A question answered by a text, in a dialog of pai at least as wide as its caption needs; ok
// (when given) tells whether the user confirmed.
QString PerguntaTexto(QWidget* pai, const QString& titulo, const QString& pergunta, bool* ok = nullptr);

} // namespace zov::shell
