#include "engine/ColunasConsulta.h"

#include "engine/Catalogo.h"
#include "engine/Database.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "engine/dialect/Analise.h"

#include <sqlite3.h>

namespace zov::engine {

namespace {

// The reference of `tabela` in the statement's outer FROM when a row of the statement is a row of
// that table alone: a single SELECT row by row, the table named once, no derived table beside it
// (a self-join or a derived table may give a column of that table from another row).
const dialect::Analise::Tabela* referenciaUnica(const dialect::Analise& a, const QString& tabela) {
    if (!a.selecao || !a.linhaPorLinha) return nullptr;
    const dialect::Analise::Tabela* achada = nullptr;
    for (const auto& ref : a.tabelas) {
        if (ref.nome.isEmpty()) return nullptr;
        if (ref.nome.compare(tabela, Qt::CaseInsensitive) != 0) continue;
        if (achada) return nullptr;
        achada = &ref;
    }
    return achada;
}

} // namespace

ColunasConsulta descreveColunas(Database& db, sqlite3_stmt* st) {
    ColunasConsulta r;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const char* tab = sqlite3_column_table_name(st, i);
        const char* origem = sqlite3_column_origin_name(st, i);
        const char* declarado = sqlite3_column_decltype(st, i);
        Field f(QString::fromUtf8(sqlite3_column_name(st, i)), 0);
        f.Type = declarado ? Catalogo::tipoDoDeclarado(QString::fromUtf8(declarado)) : 0;
        if (tab && origem) {
            const QString nomeTab = QString::fromUtf8(tab);
            if (r.base.isEmpty()) r.base = nomeTab;
            r.umaTabela = r.umaTabela && r.base.compare(nomeTab, Qt::CaseInsensitive) == 0;
            if (const TableDef* t = db.catalogo().tabela(nomeTab); t && t->Fields.Contem(QString::fromUtf8(origem))) {
                const Field& def = t->Fields[QString::fromUtf8(origem)];
                f.Type = def.Type;
                f.Size = def.Size;
                f.Attributes = def.Attributes;
                f.DefaultValue = def.DefaultValue;
                f.Required = def.Required;
                f.AllowZeroLength = def.AllowZeroLength;
                f.SourceTable = t->Name;
                f.SourceField = def.Name;
            }
        }
        if (f.Name.isEmpty() || r.campos.Contem(f.Name))
            f.Name = f.Name.isEmpty() ? QStringLiteral("Expr%1").arg(i) : f.SourceTable + u'.' + f.Name;
        f.OrdinalPosition = i;
        r.campos.Append(f);
    }
    return r;
}

QString selecaoComRowid(const QString& traduzido, const dialect::Analise& analise, const TableDef& tabela) {
    const auto* ref = referenciaUnica(analise, tabela.Name);
    if (!ref) return {};
    // Row identity: the table's rowid, through its alias when the FROM gives one. A row-by-row
    // SELECT is translated as "SELECT " followed by its list.
    const QString qualificador = entreColchetes(ref->apelido.isEmpty() ? ref->nome : ref->apelido);
    return QStringLiteral("SELECT %1.rowid AS zov_rowid, ").arg(qualificador) + traduzido.mid(7);
}

int tipoDoArmazenado(const QVariant& v) {
    if (!v.isValid()) return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return dbLong;
    case QMetaType::Double:
        return dbDouble;
    case QMetaType::QString:
        return dbMemo;
    default:
        return dbLongBinary;
    }
}

} // namespace zov::engine
