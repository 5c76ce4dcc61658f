/*
 * Builds the refusal text for an invalid date, with an example in the working year when one is
 * known.
 */
#include "shell/campos/Recusas.h"

#include "core/bancos/NomeOrgao.h"

namespace zov::shell {

QString TextoDataInvalida(const QString& campo, const QString& texto) {
    const QString ano = core::AnoDeTrabalho();
    const QString exemplo = ano.isEmpty() ? QStringLiteral("dd/mm/aaaa") : QStringLiteral("15/08/") + ano;
    // The three texts go in by one arg call, so a "%1" inside the typed text is not replaced in
    // turn.
    return QStringLiteral("%1: %2 não é uma data válida! Digite o dia, o mês e o ano, como %3.")
        .arg(NomeNaRecusa(campo), texto.trimmed(), exemplo);
}

} // namespace zov::shell
