#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace zov::municipio {

// A small pseudo-random source whose sequence depends only on its seed (splitmix64, with ranges cut
// by a 128-bit multiply), so the same seed gives the same municipality on any machine and library.
// Each part of the municipality takes a source of its own (derivado), so that adding a table to one
// part never changes the rows of another.
class Aleatorio {
public:
    explicit Aleatorio(quint64 semente) : m_estado(semente) {}

    // A source for the part `parte` of the municipality made with `semente`.
    static Aleatorio derivado(quint64 semente, const char* parte);

    quint64 proximo();
    // A whole number from minimo to maximo, both included.
    int entre(int minimo, int maximo);
    // True about porMil times in a thousand.
    bool chance(int porMil) { return entre(0, 999) < porMil; }

    template <class T>
    const T& um(const std::vector<T>& lista) {
        return lista[size_t(entre(0, int(lista.size()) - 1))];
    }

private:
    quint64 m_estado;
};

} // namespace zov::municipio
