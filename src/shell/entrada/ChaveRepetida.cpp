/*
 * Finds which unique key made a pending record collide with a stored one, and words the refusal.
 * For each unique index it builds a parameterised count from the record's current values, and the
 * first index with a match supplies the message.
 */
#include "shell/entrada/ChaveRepetida.h"

#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "shell/campos/FormatoCampo.h"
#include "shell/entrada/ValoresCampo.h"

#include <QStringList>

namespace zov::shell {

namespace {

// "A, B e C".
QString Enumera(const QStringList& partes) {
    // An empty list gives an empty text and a single part stands alone; three parts A, B, C become
    // "A, B e C".
    if (partes.size() < 2) return partes.value(0);
    return QStringList(partes.mid(0, partes.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" e ") + partes.last();
}

} // namespace

QString MensagemChaveRepetida(engine::Database& banco, const QString& tabela, engine::Recordset& registro,
                              const QString& onde, const std::function<QString(const QString& campo)>& legenda) {
    // Held in a local because definicao and indice refer into it for the whole search.
    const engine::Colecao<engine::TableDef> tabelas = banco.TableDefs();
    const engine::TableDef& definicao = tabelas[tabela];
    const bool editando = registro.EditMode() == engine::dbEditInProgress;
    for (int i = 0; i < definicao.Indexes.Count(); ++i) {
        const engine::Index& indice = definicao.Indexes[i];
        if (!indice.Unique && !indice.Primary) continue;
        QStringList condicoes;
        QStringList partes;
        engine::Parametros valores;
        // A new record has every unique index tested. An edit has an index tested once one of its
        // fields differs from the value read; otherwise the count would find the record's own row
        // and report a false repeat.
        bool mudou = !editando;
        for (const engine::Index::Chave& chave : indice.chaves()) {
            engine::Field& campo = registro.Fields(chave.campo);
            const QVariant valor = campo.Value();
            mudou = mudou || ValoresDiferem(valor, campo.OriginalValue());
            // One pass keeps conditions and values in step: the n-th ? takes the n-th value.
            condicoes << QStringLiteral("[%1] = ?").arg(chave.campo);
            valores << valor;
            partes << legenda(chave.campo) + u' ' + TextoSimplesDoValor(valor).trimmed();
        }
        if (!mudou) continue;
        auto achados = banco.OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(tabela, condicoes.join(QStringLiteral(" AND "))), valores);
        if (achados->Fields(0).Value().toInt() == 0) continue;
        return QStringLiteral("Já existe em %1 o registro com %2. Mostre esse registro para alterá-lo, ou mude %3.")
            .arg(onde, Enumera(partes), partes.size() > 1 ? QStringLiteral("um desses campos") : QStringLiteral("esse campo"));
    }
    return {};
}

} // namespace zov::shell
