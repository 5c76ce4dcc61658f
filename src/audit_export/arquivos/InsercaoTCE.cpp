/*
 * Builds one parameterised INSERT for a table at construction and runs it for every row handed to
 * Insere. The constructor takes each text column's width from the table's definition, in the order
 * of the column list. Insere matches values to widths by position, so a row must follow that same
 * order.
 */
#include "audit_export/arquivos/InsercaoTCE.h"

#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"

namespace zov::audit_export {

InsercaoTCE::InsercaoTCE(engine::Database& db, const QString& tabela, const QStringList& colunas) : m_db(db) {
    engine::TableDef def = db.TableDefs()[tabela];
    QStringList nomes, marcas;
    for (const QString& coluna : colunas) {
        const engine::Field& campo = def.Fields[coluna];
        m_larguras.push_back(campo.Type == engine::dbText ? campo.Size : 0);
        nomes << u'[' + coluna + u']';
        marcas << QStringLiteral("?");
    }
    m_sql = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

void InsercaoTCE::Insere(std::vector<QVariant> valores) {
    engine::Parametros parametros;
    parametros.reserve(static_cast<qsizetype>(valores.size()));
    for (size_t i = 0; i < valores.size(); ++i) {
        QVariant& v = valores[i];
        // Only a QString in a text column is cut; numbers, dates and invalid values go in as
        // given.
        if (i < m_larguras.size() && m_larguras[i] > 0 && v.typeId() == QMetaType::QString)
            v = v.toString().left(m_larguras[i]);
        parametros.append(v);
    }
    m_db.Execute(m_sql, parametros);
}

} // namespace zov::audit_export
