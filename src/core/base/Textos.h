#pragma once

#include <QString>
#include <QVariant>

// Text helpers. Positions count from 1; 0 means "not found". Comparisons are exact
// (case-sensitive) unless a function says otherwise. None of them fails.
namespace zov::core {

// Returns the text of variavel before the first separador and leaves in variavel the text after it.
// Without separador (or with an empty one) returns the whole text and empties variavel, so that
// repeated calls walk a separated list and end.
QString ExtraiToken(QString& variavel, const QString& separador);

// traduz true: each character procura[i] of texto becomes troca[i], pair after pair from the first,
// so a character produced by an earlier pair is translated again by a later one; a character of
// procura beyond the end of troca is removed.
// traduz false: every occurrence of the substring procura, ignoring case, becomes troca; the search
// goes on after the inserted text. An empty procura leaves texto unchanged.
QString Substitui(const QString& texto, const QString& procura, const QString& troca, bool traduz);

// porCaracter true: texto without every character that occurs in procura.
// porCaracter false: every occurrence of the substring procura removed, searching again from the start
// after each removal, so pieces that join into a new occurrence go too. An empty procura leaves texto
// unchanged.
QString RemoveCaracteres(const QString& texto, const QString& procura, bool porCaracter);

// The value as text without leading blanks, filled on the right with the first character of
// preenchimento (a blank when it is empty) and cut to largura characters.
// The text without its leading (or trailing) blanks; other white space is kept.
QString SemBrancosIniciais(const QString& texto);
QString SemBrancosFinais(const QString& texto);

QString AlinhaEsquerda(const QVariant& valor, int largura, const QString& preenchimento);

// The value as text without leading blanks, filled on the left with the first character of
// preenchimento (a blank when it is empty); the last largura characters (7, 3, "0" gives "007";
// 1234, 3, "0" gives "234").
QString AlinhaDireita(const QVariant& valor, int largura, const QString& preenchimento);

// Number of occurrences of procura in texto, overlapping ones included; 0 for an empty procura.
int ContaOcorrencias(const QString& texto, const QString& procura);

// Position of the last occurrence of procura in texto; 0 when none or when procura is empty.
int PosicaoFinal(const QString& texto, const QString& procura);

// porConjunto true: position of the first character of texto that occurs in the set procura (inicio
// is not used). porConjunto false: position of the substring procura at or after position inicio
// (values below 1 count as 1). 0 when nothing is found or procura is empty.
int PosicaoCaracteres(int inicio, const QString& texto, const QString& procura, bool porConjunto);

// The value as the program shows it in a text: numbers with the current decimal separator, texts as
// they are; used by the alignment functions.
QString TextoDoValor(const QVariant& valor);

// The text on one line, as a box of one line shows a pasted text: each line break (CR LF, CR, LF,
// the Unicode line and paragraph separators) and each tab becomes one blank.
QString NumaLinha(QString texto);

} // namespace zov::core
