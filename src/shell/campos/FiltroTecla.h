#pragma once

#include "shell/campos/Mascara.h"

#include <QString>

namespace zov::shell {

// The text of a field with its caret (0-based) and selection, as the key filter sees it.
struct EstadoTexto {
    QString Texto;
    int Inicio = 0;  // caret, or start of the selection
    int Tamanho = 0; // selected characters
};

// Key codes of the filter besides the character codes.
inline constexpr int kTeclaBackspace = 8;
inline constexpr int kTeclaDelete = -7;

// Places one typed key through a field's mask: the literals are written by the field, a key that
// the mask does not take at the caret is dropped, letters change case as the flags say, numbers
// keep one decimal mark (stored as gSepDecimal), one leading "-", at most the mask's digits and the
// thousands grouping. The text never grows beyond the length limit.
class FiltroTecla {
public:
    // limite: the control's maximum length (32000 when it has none).
    FiltroTecla(const Mascara& mascara, int limite);

    // Applies code (a character code, kTeclaBackspace or kTeclaDelete) at the caret, replacing the
    // selection. Returns true when the key is refused with a beep (a second decimal mark, a decimal
    // mark where the mask has no decimals, a "-" that is not first or a second one); other refused
    // keys are dropped in silence. Control codes other than Backspace change nothing.
    bool Aplica(EstadoTexto& estado, int codigo) const;

    // Types texto through Aplica one character at a time (a number without its thousands marks).
    // Returns true when any character was refused with a beep.
    bool Cola(EstadoTexto& estado, const QString& texto) const;

private:
    QString Aceita(QChar m, QChar c) const;
    int AjustaNumero(QString& t, const QString& t0, int p, int codigo) const;

    Mascara mascara_;
    int limite_;
};

} // namespace zov::shell
