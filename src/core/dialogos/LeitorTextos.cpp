/*
 * Looks up texts by number through one replaceable, process-wide reader, with an empty string or
 * the caller's fallback as the result when nothing is found.
 */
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

QString TextoRecursoOu(int numero, const QString& padrao) {
    const QString texto = numero > 0 ? TextoRecurso(numero) : QString();
    return texto.isEmpty() ? padrao : texto;
}

QString TextoRecurso(int numero) {
    return Leitor() ? Leitor()(numero) : QString();
}

} // namespace zov::core
