#include "core/dialogos/LeitorTextos.h"

#include <utility>

namespace zov::core {

namespace {
LeitorTexto& Leitor() {
    static LeitorTexto leitor;
    return leitor;
}
} // namespace

LeitorTexto DefineLeitorTextos(LeitorTexto leitor) {
    return std::exchange(Leitor(), std::move(leitor));
}

QString TextoRecurso(int numero) {
    return Leitor() ? Leitor()(numero) : QString();
}

} // namespace zov::core
