#include "adapter/DescricaoTipo.h"

#include "engine/Field.h"
#include "engine/Tipos.h"

namespace zov::adapter {

QString DescreveTipo(const engine::Field& campo) {
    using namespace engine;
    switch (campo.Type) {
    case dbBoolean:
        return QStringLiteral("LOGICO");
    case dbByte:
        return QStringLiteral("BYTE");
    case dbInteger:
        return QStringLiteral("INTEIRO");
    case dbLong:
        return (campo.Attributes & dbAutoIncrField) ? QStringLiteral("CONTADOR") : QStringLiteral("LONGO");
    case dbCurrency:
        return QStringLiteral("DINHEIRO");
    case dbSingle:
        return QStringLiteral("SIMPLES");
    case dbDouble:
        return QStringLiteral("DUPLA");
    case dbDate:
        return QStringLiteral("DATA");
    case dbText:
        return QStringLiteral("TEXTO %1").arg(campo.Size);
    case dbMemo:
        return QStringLiteral("MEMO");
    case dbLongBinary:
        return QStringLiteral("IMAGEM");
    default:
        return QStringLiteral("tipo %1").arg(campo.Type);
    }
}

} // namespace zov::adapter
