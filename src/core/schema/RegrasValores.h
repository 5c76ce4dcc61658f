#pragma once

// What a field of the engine's types may hold. Every way data from outside enters a database of
// the system keeps these rules: the import of the older version's dBASE files checks each value
// before it is written, and the restore of a backup checks the rows of the database it would put
// in place. Each gives the reason in Portuguese, ready to follow "campo F, valor "V": ".

#include <QString>

#include <utility>

namespace zov::engine {
class Field;
}

namespace zov::core {

// Whether a field of this type keeps a number (byte, integer, long, currency, single, double).
bool TipoNumerico(int tipo);
// The smallest and largest number each numeric type of the engine keeps (currency: 15 whole
// digits and 4 decimals; single: the float range).
std::pair<double, double> LimitesNumericos(int tipo);

// "não é um número": a text (such as "nan") in a numeric field.
QString MotivoNaoNumero();
// "não é uma data": a text in a date field that is no day ("AAAA-MM-DD") or moment
// ("AAAA-MM-DD hh:mm:ss") of the calendar, or a value of another kind.
QString MotivoNaoData();
// "não é um número inteiro": a fraction in a byte, integer or long field.
QString MotivoNaoInteiro();
// "não é um valor lógico (Sim ou Não)": anything but a whole number in a yes/no field.
QString MotivoNaoLogico();
// "não é um texto": binary data in a text or memo field.
QString MotivoNaoTexto();
// A text holding a NUL character, which no text typed or imported into the system holds.
QString MotivoTextoComNulo();
// "não é um dado binário (imagem)": a text or number in a binary field.
QString MotivoNaoBinario();
// "o número não cabe no campo F da tabela (de A a B)".
QString MotivoNumeroForaDoCampo(const engine::Field& campo);
// "o texto tem N caracteres e o campo F da tabela guarda até M".
QString MotivoTextoLongo(qsizetype caracteres, const engine::Field& campo);
// "o campo F é a chave da tabela T e não pode ficar em branco".
QString MotivoChaveEmBranco(const QString& campo, const QString& tabela);

} // namespace zov::core
