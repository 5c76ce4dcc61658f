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
    // A number typed in groups: the decimal mark at the end was typed as the thousands mark ("1."
    // in a box of 999.999,99), or the whole part was typed with thousands marks. Such a mark is the
    // decimal mark until the keys after it show it was a thousands mark: "1.234,56" is 1.234,56,
    // not 1,23 with the rest refused (see FiltroTecla::Aplica).
    bool MilharComoDecimal = false;
};

// Key codes of the filter besides the character codes.
inline constexpr int kTeclaBackspace = 8;
inline constexpr int kTeclaDelete = -7;

// Places one typed key through a field's mask: the literals are written by the field, a key that
// the mask does not take at the caret is dropped, letters change case as the flags say, numbers
// keep one decimal mark (stored as gSepDecimal), one leading "-", at most the mask's digits and the
// thousands grouping. A key the field has no room for is refused, never squeezed in by pushing
// other characters off the end: the text never grows beyond the length limit or the mask's digits.
// In a full box of a pattern mask (a date, a month "99/9999", a code) and in the full decimals of a
// number, a key typed before a character takes that character's place, as a masked box does.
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
    // without decimals (the field writes its own grouping). Refused and dropped keys change nothing,
    // the selection they would have replaced included; control codes other than Backspace change
    // nothing.
    bool Aplica(EstadoTexto& estado, int codigo) const;

    // Types texto through Aplica one character at a time (a number without its thousands marks,
    // the spaces around it left out). When any character is refused with a beep, or is one the mask
    // has no place for (a letter in a box of digits), the whole text is refused: estado is unchanged
    // and the answer is true (a value the field cannot hold is never cut or changed to fit).
    bool Cola(EstadoTexto& estado, const QString& texto) const;

    // A printable character the mask has no place for, which the box answers as a refused key and
    // a paste refuses whole: a letter where only digits go ("B-77/2026" into "9999999999"), a digit
    // where only letters go, a mark the mask does not carry. Not a mask's own literal ("-" typed in
    // "99999-9999"), nor in a number a digit (a second leading zero leaves it as it was), its
    // grouping mark or a blank, which the box writes or leaves out itself; nothing in a box
    // without a mask.
    bool ForaDaMascara(QChar c) const;

private:
    bool AplicaTecla(EstadoTexto& estado, int codigo) const;
    bool MarcaEraMilhar(EstadoTexto& estado, int codigo) const;
    bool CompletaComZero(EstadoTexto& estado, QChar c) const;
    QString Aceita(QChar m, QChar c) const;
    bool CabeNoNumero(const QString& t) const;
    bool Sobrepoe(const QString& t, int p) const;
    int AjustaNumero(QString& t, const QString& t0, int p, int codigo) const;

    Mascara mascara_;
    int limite_;
    bool semMascara_;    // no pattern: a free text (flags alone) or a number without a mask
    bool posicoesFixas_; // a pattern mask: each character has its place
};

} // namespace zov::shell
