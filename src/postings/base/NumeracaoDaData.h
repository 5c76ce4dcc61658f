#pragma once

#include "postings/base/NumeroDaJanela.h"

#include <QDate>
#include <QString>

class QFocusEvent;

namespace zov::shell {
class TelaEntrada;
}

namespace zov::lancamentos {

// Under automatic numbering the daily number of a posting being inserted belongs to the day of its
// date: this keeps a window's number box on its date box's day. The number is drawn when the date
// is confirmed with Enter or left by the user (Tab, a click) as a date of the working year, drawn
// again for the new day when the date changes after a draw (the number drawn first stays a gap, as
// a cancelled posting's does), and drawn at the save when the posting still has none of its day, so
// that no posting is stored without its number or with another day's. A saved posting keeps its
// number: its items and its return carry it.
class NumeracaoDaData {
public:
    NumeracaoDaData(shell::TelaEntrada& janela, Contador contador, int caixaData, int caixaNumero)
        : m_janela(janela), m_numero(contador), m_caixaData(caixaData), m_caixaNumero(caixaNumero) {}

    // The posting being inserted, under automatic numbering, shows no number of its date's day.
    bool FaltaNumero() const;
    // Draws the number of the date's day into the number box (the one this posting drew for that
    // day already, else the next). A failed draw is shown and leaves the box as it was.
    void Sorteia();
    // Enter in the date box of a posting being inserted: a refused date (no date, or outside the
    // working year) is told, the focus back in the date box with its text selected, and false is
    // answered (the key stops there); else the number of its day, under automatic numbering.
    bool AoConfirmar();
    // The number box is empty.
    bool SemNumero() const;
    // The date box left by the user (Tab, Backtab, a click): a date of the working year gets its
    // day's number. A date that cannot have one is not told here: its refusal is answered, for the
    // window to tell at once or to leave to Enter and the save. Empty when the posting has its
    // number, or the focus was not moved by the user.
    QString AoSair(const QFocusEvent& evento);
    // Before the save's checks: the number of the date's day for a posting that has none; the
    // message that refuses the save when it cannot have one (a date outside the working year, the
    // day's numbers used up), the focus in the date box; empty to go on.
    QString AoGravar();
    // The posting was saved, cancelled or begun anew: the next one draws its own number.
    void Encerra() { m_numero.Encerra(); }

private:
    QDate Data() const;

    shell::TelaEntrada& m_janela;
    NumeroDaJanela m_numero;
    int m_caixaData;
    int m_caixaNumero;
};

} // namespace zov::lancamentos
