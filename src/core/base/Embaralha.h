#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace zov::core {

// A key that would keep the scrambler's fold loop cycling for ever, or an empty key.
class ChaveInvalida : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The program's symmetric character scrambler: the same call with the same key scrambles a text
// and unscrambles it again. A substitution that keeps stored texts unreadable at sight, not
// encryption. Resource texts, the values of the rights tables and every audit-log line depend on
// it bit for bit.
//
// Every result byte lies in 31-127 or 159-255. A byte of the text in those ranges comes back when
// scrambled twice; a byte in 0-30 or 128-158 (tab, line break, "€", "“"...) does not.
//
// Throws ChaveInvalida when the key is empty or holds a byte in 0-31 or 128-159.
QByteArray Embaralha(const QByteArray& texto, const QByteArray& chave);

// The same over texts: both are taken in Windows-1252 (a character the code page lacks becomes "?").
QString Embaralha(const QString& texto, const QString& chave);

// Scrambles or unscrambles one value of the rights tables, which are stored 25 characters long:
// leading blanks removed, padded with "+" (or cut) to 25 characters, scrambled, trimmed of blanks
// and of trailing "+". Applied twice it gives back a value of at most 25 characters that has no
// leading blank, does not end in "+" and uses only characters the scrambler returns.
// Throws ChaveInvalida as Embaralha.
QString CriptoNome(const QString& valor, const QString& chave);

} // namespace zov::core
