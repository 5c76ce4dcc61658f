/*
 * Reads and writes a field's widget by testing its class at run time with qobject_cast, with Qt
 * properties as the fallback for text, length limit and locking. No state is held here; it lives
 * in the widget. The memo functions share Cursor and PoeCursor, which fetch a copy of the caret
 * and put it back. A null widget fails each cast, so reads give the default and writes do nothing.
 */
#include "shell/campos/ControleCampo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>

namespace zov::shell::controle {

namespace {

// A line edit's own default limit, which stands for "no limit".
constexpr int kSemLimiteQt = 32767;

template <class Editor> QTextCursor CursorDe(const QWidget* ct) {
    return static_cast<const Editor*>(ct)->textCursor();
}

std::optional<QTextCursor> Cursor(const QWidget* ct) {
    if (qobject_cast<const QTextEdit*>(ct)) return CursorDe<QTextEdit>(ct);
    if (qobject_cast<const QPlainTextEdit*>(ct)) return CursorDe<QPlainTextEdit>(ct);
    return std::nullopt;
}

// textCursor() returns a copy, so a moved caret shows only after it is set back.
void PoeCursor(QWidget* ct, const QTextCursor& cursor) {
    if (auto* texto = qobject_cast<QTextEdit*>(ct)) texto->setTextCursor(cursor);
    if (auto* plano = qobject_cast<QPlainTextEdit*>(ct)) plano->setTextCursor(cursor);
}

} // namespace

QString Texto(const QWidget* ct) {
    if (!ct) return {};
    if (auto* linha = qobject_cast<const QLineEdit*>(ct)) return linha->text();
    if (auto* texto = qobject_cast<const QTextEdit*>(ct)) return texto->toPlainText();
    if (auto* plano = qobject_cast<const QPlainTextEdit*>(ct)) return plano->toPlainText();
    if (auto* botao = qobject_cast<const QAbstractButton*>(ct)) return botao->text();
    if (auto* rotulo = qobject_cast<const QLabel*>(ct)) return rotulo->text();
    return ct->property("text").toString();
}

void DefineTexto(QWidget* ct, const QString& texto) {
    // Equal text is not written again, as setText or setPlainText would move the caret and drop
    // the selection.
    if (!ct || Texto(ct) == texto) return;
    if (auto* linha = qobject_cast<QLineEdit*>(ct)) return linha->setText(texto);
    if (auto* rico = qobject_cast<QTextEdit*>(ct)) return rico->setPlainText(texto);
    if (auto* plano = qobject_cast<QPlainTextEdit*>(ct)) return plano->setPlainText(texto);
    if (auto* botao = qobject_cast<QAbstractButton*>(ct)) return botao->setText(texto);
    if (auto* rotulo = qobject_cast<QLabel*>(ct)) return rotulo->setText(texto);
    // On a widget with no text property of its own this creates a dynamic one, which Texto then
    // reads back.
    ct->setProperty("text", texto);
}

int InicioSelecao(const QWidget* ct) {
    // selectionStart() is -1 in a line edit with nothing selected, so the caret position stands
    // in.
    if (auto* linha = qobject_cast<const QLineEdit*>(ct))
        return linha->hasSelectedText() ? linha->selectionStart() : linha->cursorPosition();
    if (auto cursor = Cursor(ct)) return cursor->selectionStart();
    return 0;
}

int TamanhoSelecao(const QWidget* ct) {
    if (auto* linha = qobject_cast<const QLineEdit*>(ct)) return linha->selectedText().size();
    if (auto cursor = Cursor(ct)) return cursor->selectionEnd() - cursor->selectionStart();
    return 0;
}

QString TextoSelecionado(const QWidget* ct) {
    if (auto* linha = qobject_cast<const QLineEdit*>(ct)) return linha->selectedText();
    // A text cursor parts paragraphs with U+2029; it becomes a line feed to agree with toPlainText
    // in Texto.
    if (auto cursor = Cursor(ct))
        return cursor->selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return {};
}

void DefineSelecao(QWidget* ct, int inicio, int tamanho) {
    const int total = static_cast<int>(Texto(ct).size());
    // The start is clamped first because the room left depends on it: in a text of 5, start 3 and
    // length 10 give 3 and 2.
    inicio = std::clamp(inicio, 0, total);
    tamanho = std::clamp(tamanho, 0, total - inicio);
    if (auto* linha = qobject_cast<QLineEdit*>(ct)) {
        if (tamanho > 0)
            linha->setSelection(inicio, tamanho);
        else
            linha->setCursorPosition(inicio);
        return;
    }
    if (auto cursor = Cursor(ct)) {
        cursor->setPosition(inicio);
        cursor->setPosition(inicio + tamanho, QTextCursor::KeepAnchor);
        PoeCursor(ct, *cursor);
    }
}

void SubstituiSelecao(QWidget* ct, const QString& texto) {
    if (auto* linha = qobject_cast<QLineEdit*>(ct)) return linha->insert(texto);
    if (auto cursor = Cursor(ct)) {
        // insertText removes the selection first and leaves this copy of the cursor after the new
        // text.
        cursor->insertText(texto);
        PoeCursor(ct, *cursor);
        return;
    }
    // With no caret to insert at, the text goes at the end.
    DefineTexto(ct, Texto(ct) + texto);
}

// A line edit's 32767 reads as 0, and DefineMaxLength turns 0 back into 32767, so a limit read and
// written again is unchanged.
int MaxLength(const QWidget* ct) {
    if (auto* linha = qobject_cast<const QLineEdit*>(ct))
        return linha->maxLength() >= kSemLimiteQt ? 0 : linha->maxLength();
    return ct ? std::max(0, ct->property("maxLength").toInt()) : 0;
}

void DefineMaxLength(QWidget* ct, int tamanho) {
    if (auto* linha = qobject_cast<QLineEdit*>(ct))
        return linha->setMaxLength(tamanho > 0 ? tamanho : kSemLimiteQt);
    // Written only where the property exists; setProperty would otherwise add a dynamic one that
    // MaxLength would take for a limit.
    if (ct && ct->property("maxLength").isValid()) ct->setProperty("maxLength", tamanho);
}

std::optional<bool> Locked(const QWidget* ct) {
    if (auto* linha = qobject_cast<const QLineEdit*>(ct)) return linha->isReadOnly();
    if (auto* texto = qobject_cast<const QTextEdit*>(ct)) return texto->isReadOnly();
    if (auto* plano = qobject_cast<const QPlainTextEdit*>(ct)) return plano->isReadOnly();
    if (ct && ct->property("readOnly").isValid()) return ct->property("readOnly").toBool();
    return std::nullopt;
}

// A locked memo keeps its caret: the clerk sees where the cursor stands and reads a long text with
// the arrow keys, as in a locked line box.
template <class Memo> void TravaMemo(Memo* memo, bool travado) {
    memo->setReadOnly(travado);
    // Comes after setReadOnly, which resets these flags: to less than this when locking, to full
    // editing when unlocking, so unlocking needs no step of its own.
    if (travado) memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void DefineLocked(QWidget* ct, bool travado) {
    if (auto* linha = qobject_cast<QLineEdit*>(ct)) return linha->setReadOnly(travado);
    if (auto* texto = qobject_cast<QTextEdit*>(ct)) return TravaMemo(texto, travado);
    if (auto* plano = qobject_cast<QPlainTextEdit*>(ct)) return TravaMemo(plano, travado);
    if (ct && ct->property("readOnly").isValid()) ct->setProperty("readOnly", travado);
}

// QCheckBox is tested before its base class QAbstractButton, whose isChecked() cannot tell greyed
// from checked.
int ValorMarcacao(const QWidget* ct) {
    // The system's check values: 0 clear, 1 checked, 2 greyed.
    if (auto* caixa = qobject_cast<const QCheckBox*>(ct))
        return caixa->checkState() == Qt::Checked ? 1 : caixa->checkState() == Qt::PartiallyChecked ? 2 : 0;
    if (auto* botao = qobject_cast<const QAbstractButton*>(ct)) return botao->isChecked() ? 1 : 0;
    return 0;
}

// A check box is cleared by values other than 1 and 2; other buttons are checked by any value but
// 0, so 2 checks them.
void DefineValorMarcacao(QWidget* ct, int valor) {
    if (auto* caixa = qobject_cast<QCheckBox*>(ct))
        return caixa->setCheckState(valor == 1   ? Qt::Checked
                                    : valor == 2 ? Qt::PartiallyChecked
                                                 : Qt::Unchecked);
    if (auto* botao = qobject_cast<QAbstractButton*>(ct)) botao->setChecked(valor != 0);
}

} // namespace zov::shell::controle

namespace zov::shell {

void MarcaSomenteLeitura(QWidget* ct, bool somenteLeitura) {
    if (ct) ct->setProperty(kWhatsThisHelpID, somenteLeitura ? -1 : 0);
}

bool TemMarcaSomenteLeitura(const QWidget* ct) {
    // A widget never marked has no such property; the invalid value converts to 0 and counts as
    // not marked.
    return ct && ct->property(kWhatsThisHelpID).toInt() == -1;
}

} // namespace zov::shell
