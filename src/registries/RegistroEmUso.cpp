/*
 * Looks through the given posting tables in turn and stops at the first with a row for the key, so
 * the message names only that one.
 */
#include "registries/RegistroEmUso.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/TextoSql.h"

namespace zov::registries {

QString RegistroEmUso(const QVariant& chave, const QList<UsoRegistro>& usos) {
    engine::Database* bd = core::gBD[0].get();
    if (!bd || chave.toString().trimmed().isEmpty()) return {};
    for (const UsoRegistro& u : usos) {
        // Names cannot be bound, so table and field go into the text, in brackets because they may
        // hold spaces.
        auto rs = bd->OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM [%1] WHERE [%2] = ?").arg(u.tabela, u.campo),
                                    {chave});
        if (!rs->Eof())
            return QStringLiteral("Registro em uso em %1: não pode ser excluído!").arg(u.descricao);
    }
    return {};
}

} // namespace zov::registries
