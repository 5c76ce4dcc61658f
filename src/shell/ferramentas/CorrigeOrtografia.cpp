/*
 * Spell-checks one text control in a single pass: its text is copied out, the modal dialog
 * corrects the copy, and a changed result is written back in one edit. Both helpers know the same
 * three widget kinds, so a kind added to the reading must be added to the writing too.
 */
#include "shell/ferramentas/CorrigeOrtografia.h"

#include "core/dialogos/LeitorTextos.h"
#include "platform/ortografia/Ortografia.h"
#include "shell/ferramentas/AuxiliaresFerramentas.h"
#include "shell/ferramentas/frmOrtografia.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <optional>

namespace zov::shell {

namespace {

// No value means the control can't be edited, while an empty string means an editable but empty
// box; the caller answers the two differently.
std::optional<QString> TextoEditavel(QWidget* controle) {
    if (!controle || !controle->isEnabled()) return std::nullopt;
    if (auto* linha = qobject_cast<QLineEdit*>(controle); linha && !linha->isReadOnly()) return linha->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(controle); memo && !memo->isReadOnly()) return memo->toPlainText();
    if (auto* memo = qobject_cast<QTextEdit*>(controle); memo && !memo->isReadOnly()) return memo->toPlainText();
    return std::nullopt;
}

// As the user's own edit (undoable, and the edit signals reach the window).
void PoeTexto(QWidget* controle, const QString& texto) {
    // Replacing a selection keeps the undo history, which setText and setPlainText would clear.
    if (auto* linha = qobject_cast<QLineEdit*>(controle)) {
        linha->selectAll();
        linha->insert(texto);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(controle)) {
        // textCursor() gives a copy, so selecting the whole document here doesn't move the user's
        // visible cursor or selection.
        QTextCursor cursor = memo->textCursor();
        cursor.select(QTextCursor::Document);
        cursor.insertText(texto);
    } else if (auto* rico = qobject_cast<QTextEdit*>(controle)) {
        QTextCursor cursor = rico->textCursor();
        cursor.select(QTextCursor::Document);
        cursor.insertText(texto);
    }
}

} // namespace

QString TextoSemCampoEmEdicao() {
    return QStringLiteral("A verificação ortográfica é feita no campo de texto em edição. Posicione o cursor num "
                          "campo de texto que possa ser alterado e escolha \"Ortografia\" de novo.");
}

void CorrigeOrtografia(QWidget* controle, platform::Ortografia& ortografia,
                       const std::function<void(const QString&)>& aviso,
                       const std::function<void(const QString&)>& informa) {
    if (!ortografia.Valida()) {
        QApplication::beep();
        aviso(core::TextoRecursoOu(155, "O dicionário de português não está instalado; a verificação ortográfica não "
                                        "pode ser feita."));
        return;
    }
    const std::optional<QString> texto = TextoEditavel(controle);
    if (!texto) {
        QApplication::beep();
        if (aviso) aviso(TextoSemCampoEmEdicao());
        return;
    }
    // Trimming serves this test only: "  " counts as empty, but " casa " goes to the dialog with
    // its spaces.
    if (texto->trimmed().isEmpty()) {
        if (informa) informa(QStringLiteral("O campo está vazio: não há texto a verificar."));
        return;
    }
    frmOrtografia dialogo(*texto, ortografia, controle->window());
    if (dialogo.Inicia()) dialogo.exec();
    QApplication::beep();
    // An unchanged text is not written, otherwise the control would signal an edit and its record
    // would seem changed.
    if (dialogo.Texto() != *texto) PoeTexto(controle, dialogo.Texto());
    if (dialogo.Concluida()) informa(QStringLiteral("A verificação ortográfica está concluída."));
    controle->setFocus();
}

} // namespace zov::shell
