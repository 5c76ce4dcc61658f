#pragma once

#include "shell/campos/Mascara.h"

#include <QString>

namespace zov::shell {

// The text of a field with its caret (0-based) and selection, as the key filter sees it.
struct EstadoTexto {
    QString Texto;
    int Inicio = 0;  // caret, or start of the selection
    int Tamanho = 0; // selected characters
    // A decimal mark was just refused by a whole-number mask: the digits typed next would be a
    // fraction the field cannot hold, so they are refused too until another key breaks the run.
    bool FracaoRecusada = false;
};

// Key codes of the filter besides the character codes.
inline constexpr int kTeclaBackspace = 8;
inline constexpr int kTeclaDelete = -7;

// Places one typed key through a field's mask: the literals are written by the field, a key that
// the mask does not take at the caret is dropped, letters change case as the flags say, numbers
// keep one decimal mark (stored as gSepDecimal), one leading "-", at most the mask's digits and the
// thousands grouping. A key the field has no room for is refused, never squeezed in by pushing
// other characters off the end: the text never grows beyond the length limit or the mask's digits.
class FiltroTecla {
public:
    // limite: the control's maximum length (32000 when it has none).
    FiltroTecla(const Mascara& mascara, int limite);

    // Applies code (a character code, kTeclaBackspace or kTeclaDelete) at the caret, replacing the
    // selection. Returns true when the key is refused with a beep: a second decimal mark, a decimal
    // mark where the mask has no decimals (and the digits right after it), a "-" that is not first
    // or a second one, a key the mask would take but the field has no room for (the length limit,
    // the mask's integer or decimal digits). A key the mask does not take at its place (a letter
    // where a digit goes) is dropped in silence, and so is the thousands mark typed into a number
    // without decimals (the field writes its own grouping). Refused keys change nothing; control
    // codes other than Backspace change nothing.
    bool Aplica(EstadoTexto& estado, int codigo) const;

    // Types texto through Aplica one character at a time (a number without its thousands marks,
    // the spaces around it left out). When any character is refused with a beep, or is one the mask
    // has no place for (a letter in a box of digits), the whole text is refused: estado is unchanged
    // and the answer is true (a value the field cannot hold is never cut or changed to fit).
    bool Cola(EstadoTexto& estado, const QString& texto) const;

private:
    QString Aceita(QChar m, QChar c) const;
    bool Descartado(QChar c) const;
    bool CabeNoNumero(const QString& t) const;
    int AjustaNumero(QString& t, const QString& t0, int p, int codigo) const;

    Mascara mascara_;
    int limite_;
};

} // namespace zov::shell
