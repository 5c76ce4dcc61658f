#pragma once

#include <QString>

namespace zov::engine {
class Database;
}

namespace zov::registries {

// The shifts (Escala_item) of one ambulance's duty roster: the vehicle, the shift length in hours and
// the number of drivers in one rotation. The first rotation is the rows of the lowest orders, typed
// by the user; the rotations after it are generated from the latest one.
class EscalaAmbulancia {
public:
    EscalaAmbulancia(engine::Database& banco, QString numeroEscala, QString veiculo, int motoristas);

    // Number of shifts of the roster.
    int Turnos() const;

    // Appends rotacoes rotations that repeat the drivers of the latest rotation (its rows of the
    // highest orders) in their order, each shift starting where the one before it ends and lasting
    // the shift length. Reads the latest rotation once: the work is linear in the rows written. One
    // unit of work, with one audit line. Answers the rows written (0 for a roster without rows).
    int Gera(int rotacoes);

    // Deletes the shifts beyond the first rotation (the motoristas rows of the lowest orders), so
    // that no typed row of it is lost whatever orders it was typed with. One unit of work, with one
    // audit line. Answers the rows deleted.
    int ApagaGeradas();

private:
    QString Condicao() const;

    engine::Database& m_banco;
    QString m_numero;
    QString m_veiculo;
    int m_motoristas;
};

} // namespace zov::registries
