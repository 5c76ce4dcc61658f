#pragma once

#include <QDate>
#include <QString>

namespace zov::lancamentos {

// The four counters of daily posting numbers, one table each in database 0.
enum class Contador {
    Abastece,  // fill-ups ("Contador_abastece")
    Reposicao, // parts replacements ("Contador_reposicao")
    Servico,   // other services ("Contador_servico")
    Saida,     // trips out ("Contador_saida")
};

// The counter's table name.
QString TabelaContador(Contador contador);

// The day key "MM.DD" of a posting date (15/03/2024 gives "03.15").
QString ChaveDia(const QDate& data);

// A posting number "MM.DD.NNN" (the seventh posting of 15 March is "03.15.007").
QString NumeroLancamento(const QDate& data, int sequencia);

// The highest sequence a day can give: numbers have three digits.
inline constexpr int kMaximoDiario = 999;

// Draws the next number of `data`'s day from the counter and records it there, so that the next
// draw of that day gets the following one. The read and the write are one unit of work taken in
// this station's turn at the numbering (core EscreveNaVezDaNumeracao): two stations never get the
// same number. Call it before the posting's own transaction begins (inside it the draw is kept or
// undone with that transaction). A number drawn and not used leaves a gap.
// Throws engine::DbError: 3349 (with a message fit for the user) when the day's 999 numbers are
// used up, the counter left as it was; 3059 when the wait for another station was given up; any
// other database error as it came.
QString GeraNumeroLancamento(Contador contador, const QDate& data);

} // namespace zov::lancamentos
