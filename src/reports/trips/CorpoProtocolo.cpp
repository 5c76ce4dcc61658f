/*
 * Turns the typed posting number into the condition that picks the trips, ordered by that same
 * number field.
 */
#include "reports/trips/CorpoProtocolo.h"

#include "engine/DbError.h"
#include "reports/trips/CorpoRequisicao.h"

namespace zov::reports {

CorpoProtocolo::CorpoProtocolo(const QString& campoNumero, const QString& rotulo)
    : m_campoNumero(campoNumero), m_rotulo(rotulo) {
    vgOrdemBase = QStringLiteral("[%1]").arg(campoNumero);
}

CondicaoViagem CorpoProtocolo::Condicao() const {
    const auto c = CondicaoNumero(m_campoNumero, vgNumero);
    // A number that yields no condition ends in an exception, so callers never get an empty one.
    if (!c)
        throw engine::DbError(3071, MensagemNumeroInvalido(m_rotulo));
    return *c;
}

} // namespace zov::reports
