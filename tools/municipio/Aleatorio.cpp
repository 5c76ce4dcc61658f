/*
 * Derives one random stream per named part from the common seed and draws 64-bit numbers and
 * whole-number ranges from it.
 */
#include "municipio/Aleatorio.h"

namespace zov::municipio {

namespace {
__extension__ using Duplo = unsigned __int128; // GCC and Clang's 128-bit product
}

Aleatorio Aleatorio::derivado(quint64 semente, const char* parte) {
    // FNV-1a of the part's name, mixed into the seed.
    quint64 h = 14695981039346656037ULL;
    for (const char* c = parte; *c; ++c) h = (h ^ quint64(quint8(*c))) * 1099511628211ULL;
    Aleatorio a(semente ^ h);
    a.proximo();
    return a;
}

quint64 Aleatorio::proximo() {
    quint64 z = (m_estado += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Aleatorio::entre(int minimo, int maximo) {
    // A range of one value returns without drawing, so the stream does not advance.
    if (maximo <= minimo) return minimo;
    const quint64 faixa = quint64(qint64(maximo) - qint64(minimo) + 1);
    // The high 64 bits of the product lie between 0 and faixa - 1, whatever proximo gives.
    const auto produto = static_cast<Duplo>(proximo()) * faixa;
    return int(qint64(minimo) + qint64(quint64(produto >> 64)));
}

} // namespace zov::municipio
