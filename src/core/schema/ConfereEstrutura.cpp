/*
 * Compares two open databases twice over and turns each difference into a Portuguese sentence. The
 * first pass reads the engine's table definitions, the second reads SQLite's own catalogue, and
 * DiferencasDeEstrutura joins the two lists, tagging each sentence with its level. Both passes
 * look from the reference to the file for what is absent or different, then from the file to the
 * reference for what is extra. The helpers append to one shared list, so the order of the calls is
 * the order in which the differences are told.
 */
#include "core/schema/ConfereEstrutura.h"

#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Index.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"

#include <QMap>

namespace zov::core {

namespace {

using Nivel = DiferencaEstrutura::Nivel;

// The whole mask has to be set: a table carrying only some bits of dbSystemObject is compared like
// any other.
bool Sistema(const engine::TableDef& t) {
    return (t.Attributes & engine::dbSystemObject) == engine::dbSystemObject;
}

// The pointer leads into `itens`, so the collection has to outlive it; null when no name matches.
template <typename T> const T* PorNome(const engine::Colecao<T>& itens, const QString& nome) {
    for (int i = 0; i < itens.Count(); ++i)
        if (itens[i].Name.compare(nome, Qt::CaseInsensitive) == 0) return &itens[i];
    return nullptr;
}

// Required, AllowZeroLength and DefaultValue take no part, so a difference in those alone is not
// told by the definitions pass.
bool MesmoCampo(const engine::Field& a, const engine::Field& b) {
    return a.Name.compare(b.Name, Qt::CaseInsensitive) == 0 && a.Size == b.Size && a.Type == b.Type &&
           a.Attributes == b.Attributes;
}

// The key is compared as one text, so the same fields in another order or direction make a
// different index. The name is left to the caller, which has already paired the two by it.
bool MesmoIndice(const engine::Index& a, const engine::Index& b) {
    return a.camposComSinal().compare(b.camposComSinal(), Qt::CaseInsensitive) == 0 && a.Primary == b.Primary &&
           a.Unique == b.Unique && a.Foreign == b.Foreign;
}

void ComparaCampos(const engine::TableDef& arquivo, const engine::TableDef& ref, QStringList& d) {
    // `d` already holds the differences of earlier tables, so only its growth tells whether this
    // one had any.
    const qsizetype antes = d.size();
    for (int i = 0; i < ref.Fields.Count(); ++i) {
        const engine::Field& r = ref.Fields[i];
        const engine::Field* a = PorNome(arquivo.Fields, r.Name);
        if (!a) d << QStringLiteral("falta o campo %1 da tabela %2").arg(r.Name, ref.Name);
        else if (!MesmoCampo(*a, r)) d << QStringLiteral("o campo %1 da tabela %2 é de outro tipo ou tamanho").arg(r.Name, ref.Name);
    }
    for (int i = 0; i < arquivo.Fields.Count(); ++i)
        if (!PorNome(ref.Fields, arquivo.Fields[i].Name))
            d << QStringLiteral("o campo %1 da tabela %2 não faz parte desta versão").arg(arquivo.Fields[i].Name, ref.Name);
    // With nothing reported above, both tables have the same fields with the same properties, and
    // MesmosCampos can only fail on position: A, B in the file against B, A in the reference.
    // Without the size test, a missing field would shift those after it and be reported a second
    // time as a change of order.
    if (d.size() == antes && !MesmosCampos(arquivo, ref))
        d << QStringLiteral("os campos da tabela %1 estão em outra ordem").arg(ref.Name);
}

// Indexes are paired by name alone; their position in the collection is not compared.
void ComparaIndices(const engine::TableDef& arquivo, const engine::TableDef& ref, QStringList& d) {
    for (int i = 0; i < ref.Indexes.Count(); ++i) {
        const engine::Index& r = ref.Indexes[i];
        const engine::Index* a = PorNome(arquivo.Indexes, r.Name);
        if (!a) d << QStringLiteral("falta o índice %1 da tabela %2").arg(r.Name, ref.Name);
        else if (!MesmoIndice(*a, r)) d << QStringLiteral("o índice %1 da tabela %2 é diferente").arg(r.Name, ref.Name);
    }
    for (int i = 0; i < arquivo.Indexes.Count(); ++i)
        if (!PorNome(ref.Indexes, arquivo.Indexes[i].Name))
            d << QStringLiteral("o índice %1 da tabela %2 não faz parte desta versão").arg(arquivo.Indexes[i].Name, ref.Name);
}

// The engine's definitions (its catalogue): what the program believes the file holds.
QStringList DiferencasDeDefinicao(engine::Database& arquivo, engine::Database& referencia) {
    // Both collections stay in locals until the end, because PorNome hands out pointers into them.
    const engine::Colecao<engine::TableDef> doArquivo = arquivo.TableDefs();
    const engine::Colecao<engine::TableDef> daReferencia = referencia.TableDefs();
    QStringList d;
    for (int i = 0; i < daReferencia.Count(); ++i) {
        const engine::TableDef& ref = daReferencia[i];
        if (Sistema(ref)) continue;
        const engine::TableDef* a = PorNome(doArquivo, ref.Name);
        if (!a) {
            d << QStringLiteral("falta a tabela %1").arg(ref.Name);
            // An absent table gives one sentence, not another for each of its fields and indexes.
            continue;
        }
        ComparaCampos(*a, ref, d);
        ComparaIndices(*a, ref, d);
    }
    for (int i = 0; i < doArquivo.Count(); ++i)
        if (!Sistema(doArquivo[i]) && !PorNome(daReferencia, doArquivo[i].Name))
            d << QStringLiteral("a tabela %1 não faz parte desta versão").arg(doArquivo[i].Name);
    return d;
}

struct ObjetoSqlite {
    QString tipo, nome, tabela, sql;
};

// SQLite's own objects, by type and name (case ignored, as SQLite names are), their texts with
// blanks collapsed. The objects SQLite makes along with the schema's (the automatic indexes of its
// unique constraints, the sequence table of its AUTOINCREMENT keys) are not compared; the
// statistics tables of ANALYZE are, since the system never runs it: they come from another tool.
QMap<QString, ObjetoSqlite> ObjetosSqlite(engine::Database& db) {
    QMap<QString, ObjetoSqlite> objetos;
    engine::Comando c = db.conexao().comando(QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_autoindex\\_%' ESCAPE '\\' "
        "AND name <> 'sqlite_sequence'"));
    while (c.passo()) {
        const ObjetoSqlite o{c.texto(0), c.texto(1), c.texto(2), c.texto(3).simplified()};
        // The key is type, line break and lower-case name, as in "table\nabastecimento"; the
        // lookups below must build it the same way. The map iterates by key, so objects of one
        // type come out by name.
        objetos.insert(o.tipo + u'\n' + o.nome.toLower(), o);
    }
    return objetos;
}

QStringList Colunas(engine::Database& db, const QString& tabela) {
    // The table name is bound as a value, so it needs no quoting whatever characters it has. A
    // name SQLite does not know gives no rows, hence an empty list.
    engine::Comando c = db.conexao().comando(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    c.ligaTexto(1, tabela);
    QStringList nomes;
    while (c.passo()) nomes << c.texto(0);
    return nomes;
}

// The article comes with the noun because the callers build whole sentences around it: "falta " +
// "o gatilho X".
QString Objeto(const ObjetoSqlite& o) {
    if (o.tipo == u"table") return QStringLiteral("a tabela %1").arg(o.nome);
    if (o.tipo == u"index") return QStringLiteral("o índice %1").arg(o.nome);
    if (o.tipo == u"trigger") return QStringLiteral("o gatilho %1").arg(o.nome);
    if (o.tipo == u"view") return QStringLiteral("a visão %1").arg(o.nome);
    return o.tipo + u' ' + o.nome;
}

// The SQLite objects themselves: a table dropped or changed by another tool leaves the engine's
// definitions as they were; a trigger or view planted by one would run inside the program's writes.
QStringList DiferencasDeObjeto(engine::Database& arquivo, engine::Database& referencia) {
    const QMap<QString, ObjetoSqlite> doArquivo = ObjetosSqlite(arquivo);
    const QMap<QString, ObjetoSqlite> daReferencia = ObjetosSqlite(referencia);
    QStringList d;
    QStringList tabelasFaltando; // lower case: their indexes and triggers go with them
    // Tables first, then what hangs on them.
    for (const char* tipo : {"table", "index", "trigger", "view"}) {
        // The map's own order would bring "index" ahead of "table". One walk for each type makes
        // tabelasFaltando complete before the first index or trigger is tested against it.
        for (const ObjetoSqlite& ref : daReferencia) {
            if (ref.tipo != QLatin1String(tipo) || tabelasFaltando.contains(ref.tabela.toLower())) continue;
            const auto a = doArquivo.constFind(ref.tipo + u'\n' + ref.nome.toLower());
            if (a == doArquivo.cend()) {
                if (ref.tipo == u"table") tabelasFaltando << ref.nome.toLower();
                d << QStringLiteral("falta ") + Objeto(ref);
                continue;
            }
            // Apart from blanks the texts must match exactly, capitals included.
            if (a->sql == ref.sql) continue;
            // Absent columns are named one by one; a changed table that lacks none, for instance
            // one with an extra column, gets the general "foi alterada".
            QStringList faltam;
            if (ref.tipo == u"table") {
                const QStringList tem = Colunas(arquivo, a->nome);
                for (const QString& coluna : Colunas(referencia, ref.nome))
                    if (!tem.contains(coluna, Qt::CaseInsensitive))
                        faltam << QStringLiteral("falta o campo %1 da tabela %2").arg(coluna, ref.nome);
            }
            if (!faltam.isEmpty()) d << faltam;
            else d << Objeto(ref) + (ref.tipo == u"table" || ref.tipo == u"view" ? QStringLiteral(" foi alterada")
                                                                                  : QStringLiteral(" foi alterado"));
        }
    }
    for (const ObjetoSqlite& a : doArquivo)
        if (!daReferencia.contains(a.tipo + u'\n' + a.nome.toLower()))
            d << QStringLiteral("há ") + Objeto(a) + QStringLiteral(", que o sistema não cria");
    return d;
}

} // namespace

bool MesmosCampos(const engine::TableDef& a, const engine::TableDef& b) {
    // Equal counts keep the index into `a` within range below.
    if (a.Fields.Count() != b.Fields.Count()) return false;
    for (int i = 0; i < b.Fields.Count(); ++i)
        if (!MesmoCampo(a.Fields[i], b.Fields[i])) return false;
    return true;
}

// The second pass runs whatever the first one found, so a table absent from both catalogues gives
// two entries, one of each level.
QList<DiferencaEstrutura> DiferencasDeEstrutura(engine::Database& arquivo, engine::Database& referencia) {
    QList<DiferencaEstrutura> diferencas;
    for (const QString& d : DiferencasDeDefinicao(arquivo, referencia)) diferencas.append({Nivel::Definicao, d});
    for (const QString& d : DiferencasDeObjeto(arquivo, referencia)) diferencas.append({Nivel::Objeto, d});
    return diferencas;
}

} // namespace zov::core
