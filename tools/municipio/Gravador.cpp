/*
 * Looks the fields up once when the table is opened, then writes each row as an AddNew, the field
 * values and an Update on the same record set, which must outlive the field pointers kept beside
 * it.
 */
#include "municipio/Gravador.h"

#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

namespace zov::municipio {

Gravador::Gravador(engine::Database& db, const QString& tabela, const QStringList& campos)
    : m_rs(db.OpenRecordset(tabela, engine::dbOpenTable)) {
    for (const QString& campo : campos) m_campos.push_back(&m_rs->Fields(campo));
}

// Defined here because the header only forward-declares Recordset, and unique_ptr needs the
// complete type to delete it.
Gravador::~Gravador() = default;

void Gravador::grava(const QVariantList& valores) {
    if (valores.size() != qsizetype(m_campos.size()))
        throw engine::DbError(3001, QStringLiteral("Número de valores diferente do número de campos."),
                              QStringLiteral("GeraMunicipio"));
    // The count was checked first, so a mismatch never leaves a row half begun.
    m_rs->AddNew();
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (valores[qsizetype(i)].isValid()) m_campos[i]->setValue(valores[qsizetype(i)]);
    m_rs->Update();
    ++m_linhas;
}

QStringList Campos(std::initializer_list<const char*> nomes) {
    QStringList l;
    for (const char* n : nomes) l << QString::fromUtf8(n);
    return l;
}

} // namespace zov::municipio
