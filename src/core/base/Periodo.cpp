/*
 * Checks both dates for validity before comparing them, so Ordem is reported only for two real
 * dates; equal dates pass.
 */
#include "core/base/Periodo.h"

namespace zov::core {

FalhaDatas ConfereDatas(const QDate& inicio, const QDate& fim) {
    if (!inicio.isValid())
        return FalhaDatas::Inicio;
    if (!fim.isValid())
        return FalhaDatas::Fim;
    return fim < inicio ? FalhaDatas::Ordem : FalhaDatas::Nenhuma;
}

bool PeriodoValido(const QDate& inicio, const QDate& fim) {
    return ConfereDatas(inicio, fim) == FalhaDatas::Nenhuma;
}

} // namespace zov::core
