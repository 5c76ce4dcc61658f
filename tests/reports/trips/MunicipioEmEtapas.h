#pragma once

// The generated municipality under the fixture of the requisitions, for the reports that read a
// month's postings in stages (the fuel requisition, the fuel voucher): the sqlite3 tool's answers,
// the figures as the report masks print them, and a user's filter whose postings put the user's
// order to the test across the stages.
#include "UnidadeRequisicoes.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zov::reports::teste {

class MunicipioEmEtapas : public UnidadeRequisicoes {
protected:
    void SetUp() override;

    // The sqlite3 tool's answer on the fleet database: rows on lines, columns split by "|".
    QString Sqlite(const QString& sql);
    // The value as a report mask prints it: cut (not rounded) to casas places.
    static QString Decimais(const QString& valor, int casas, QChar milhar = QChar());
    // How often valor stands in texto as a whole figure (no digit, dot or comma joined to it).
    static int Figuras(const QString& texto, const QString& valor);

    // March, as the sqlite3 tool compares the fill-ups' dates (h: Abastecimento).
    static QString MarcoNoSqlite();
    // The user's filter of a staged run over March: one secretariat and two of its vehicles, those
    // with the fewest March fill-ups (a short run), still more than two first stages take. The
    // generated numbers are unique in a month, so the report's order (number first) would leave the
    // user's (odometer, highest first) nothing to do: a few numbers get a second fill-up of the other
    // vehicle (one item each), its odometer set so that the user's order and the fill-up key's
    // disagree; one such pair stands across the end of a first stage of k postings, two in the later
    // stage.
    struct MesComPares {
        QString secretaria;
        QStringList veiculos; // the filter's two, in code order
        QString filtro;
        int postagens = 0; // the filter's March fill-ups, the pairs' included
    };
    MesComPares MarcoComPares(int k);
    static QString OrdemDoUsuario() { return QStringLiteral("Kmrodados DESC"); }

    // The posting numbers a run's text holds, in order, and where each stands (the text's end last).
    struct NumerosImpressos {
        QStringList numeros;
        std::vector<qsizetype> inicios;
    };
    static NumerosImpressos Numeros(const QString& texto);
};

} // namespace zov::reports::teste
