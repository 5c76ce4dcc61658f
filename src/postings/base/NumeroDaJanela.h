#pragma once

#include "postings/base/ContadorDiario.h"

#include <QDate>
#include <QString>

namespace zov::lancamentos {

// The number of the posting a window is inserting, drawn from its counter for the day of its date
// (when and why: NumeracaoDaData). A second draw on the same day gives the number already drawn
// for this posting back instead of drawing another, so no number is lost to a double Enter; a
// changed day draws a number of the new day. After the posting is saved or abandoned, Encerra
// makes the next posting draw its own.
class NumeroDaJanela {
public:
    explicit NumeroDaJanela(Contador contador) : m_contador(contador) {}

    // The number for the posting being inserted, dated `data`. Throws engine::DbError as
    // GeraNumeroLancamento (3349 once the day's numbers are used up).
    QString NumeroPara(const QDate& data);

    // The pending posting was saved or cancelled.
    void Encerra() { m_numero.clear(); }

private:
    Contador m_contador;
    QString m_numero;
};

} // namespace zov::lancamentos
