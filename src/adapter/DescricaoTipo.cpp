/*
 * Gets the wording from the schema module by type, size and attributes; a type without a word
 * keeps its number, so 99 would read "tipo 99".
 */
#include "adapter/DescricaoTipo.h"

#include "core/schema/LeitorDef.h"
#include "engine/Field.h"

namespace zov::adapter {

QString DescreveTipo(const engine::Field& campo) {
    const QString palavra = core::PalavraDoTipo(core::TipoCampo(campo.Type), campo.Size, campo.Attributes);
    return palavra.isEmpty() ? QStringLiteral("tipo %1").arg(campo.Type) : palavra;
}

} // namespace zov::adapter
