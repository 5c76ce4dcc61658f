/*
 * Keeps table, index, relation and query definitions as rows in hidden MSys tables, next to the
 * SQLite tables, indexes and triggers made to match them. A change to a table, index or relation
 * runs its DDL and its catalogue rows inside emSavepoint, so both take effect or neither does, and
 * the cache of definitions is dropped either way. The next tabelas() or tabela() reloads it
 * through carrega. Pointers from tabela() lead into that cache and die with a reload, so names
 * needed later are copied first. Relations and stored queries are not cached.
 */
#include "engine/Catalogo.h"

#include "engine/Conexao.h"
#include "engine/DbError.h"
#include "engine/Valores.h"
#include "engine/dialect/Dialeto.h"

#include <QDebug>
#include <QStringList>

namespace zov::engine {

QString entreColchetes(const QString& nome) {
    return u'[' + nome + u']';
}

namespace {

// SQLite keeps index names unique across the whole database, while the catalogue only asks it per
// table, so the table name goes in front: index Placa of Veiculos becomes [Veiculos.Placa].
QString nomeDoIndiceSql(const QString& tabela, const QString& indice) {
    return entreColchetes(tabela + u'.' + indice);
}
// criaGatilhos creates with these names and removeRelacao rebuilds them to drop the triggers, so a
// change of form would strand the triggers of existing databases.
QString nomeDoGatilho(const QString& relacao, const char* sufixo) {
    return entreColchetes(QStringLiteral("rel.") + relacao + u'.' + QLatin1String(sufixo));
}

Field campo(const char* nome, int tipo, int tamanho = 0) {
    return Field(QString::fromLatin1(nome), tipo, tamanho);
}

// Builds the definition of a hidden table; dbSystemObject sets it apart from user tables. The loop
// copies each Field because the elements of an initializer_list are const.
TableDef interna(const char* nome, std::initializer_list<Field> campos) {
    TableDef t{QString::fromLatin1(nome)};
    t.Attributes = dbSystemObject;
    for (Field f : campos) {
        f.Attributes = (f.Type == dbText || f.Type == dbMemo) ? dbVariableField | dbUpdatableField
                                                              : dbFixedField | dbUpdatableField;
        f.AllowZeroLength = f.Type == dbText || f.Type == dbMemo;
        t.Fields.Append(f);
    }
    return t;
}

// The INSERT and SELECT texts of the registra methods, carrega, relacoes, the query methods and
// the metadata methods spell out these column names, so a renamed column has to change there too.
std::vector<TableDef> definicoesInternas() {
    return {
        interna("MSysBanco", {campo("Chave", dbText, 64), campo("Valor", dbMemo)}),
        interna("MSysTabelas", {campo("Nome", dbText, 64), campo("Atributos", dbLong)}),
        interna("MSysCampos",
                {campo("Tabela", dbText, 64), campo("Nome", dbText, 64), campo("Tipo", dbInteger),
                 campo("Tamanho", dbLong), campo("Atributos", dbLong), campo("Padrao", dbMemo),
                 campo("Obrigatorio", dbBoolean), campo("ComprimentoZero", dbBoolean)}),
        interna("MSysIndices",
                {campo("Tabela", dbText, 64), campo("Nome", dbText, 64), campo("Campos", dbMemo),
                 campo("Primario", dbBoolean), campo("Unico", dbBoolean), campo("Estrangeiro", dbBoolean),
                 campo("IgnoraNulos", dbBoolean), campo("Obrigatorio", dbBoolean)}),
        interna("MSysRelacoes",
                {campo("Nome", dbText, 64), campo("Tabela", dbText, 64), campo("Estrangeira", dbText, 64),
                 campo("Atributos", dbLong), campo("Campos", dbMemo)}),
        interna("MSysConsultas", {campo("Nome", dbText, 64), campo("SQL", dbMemo)}),
    };
}

// Refuses a field before any DDL is built from it: blank name, text size outside 1 to 255, or a
// type that tipoDeclarado has no case for. Size matters for text only, so a Long with size 0
// passes.
void confereDefinicao(const Field& f) {
    if (f.Name.trimmed().isEmpty()) throw DbError(Erro::Generico, QStringLiteral("Campo sem nome."));
    if (f.Type == dbText && (f.Size <= 0 || f.Size > 255))
        throw DbError(Erro::Generico,
                      QStringLiteral("Tamanho inválido para o campo de texto '%1'.").arg(f.Name));
    static const QList<int> tipos{dbBoolean, dbByte, dbInteger, dbLong,       dbCurrency, dbSingle,
                                  dbDouble,  dbDate, dbText,    dbLongBinary, dbMemo};
    if (!tipos.contains(f.Type))
        throw DbError(Erro::Generico, QStringLiteral("Tipo inválido no campo '%1'.").arg(f.Name));
}

} // namespace

// The first word records the engine's type for tipoDoDeclarado to read back; the second steers
// SQLite's column affinity. YESNO INTEGER, for instance, gets integer affinity from INT and still
// reads back as dbBoolean.
QString Catalogo::tipoDeclarado(const Field& f, bool rowid) {
    switch (f.Type) {
    case dbBoolean:
        return QStringLiteral("YESNO INTEGER");
    case dbByte:
        return QStringLiteral("BYTE INTEGER");
    case dbInteger:
        return QStringLiteral("SHORT INTEGER");
    case dbLong:
        // SQLite makes a column the alias of the rowid, and accepts AUTOINCREMENT on it, only when
        // its type is exactly INTEGER; LONG INTEGER would be refused there.
        return rowid ? QStringLiteral("INTEGER") : QStringLiteral("LONG INTEGER");
    case dbCurrency:
        return QStringLiteral("CURRENCY REAL");
    case dbSingle:
        return QStringLiteral("SINGLE REAL");
    case dbDouble:
        return QStringLiteral("DOUBLE REAL");
    case dbDate:
        return QStringLiteral("DATETIME TEXT");
    case dbText:
        return QStringLiteral("VARCHAR(%1)").arg(f.Size);
    case dbLongBinary:
        return QStringLiteral("LONGBINARY BLOB");
    case dbMemo:
        return QStringLiteral("MEMO TEXT");
    }
    // Reached only by a type without a case above; criaTabela and criaCampo stop those earlier
    // through confereDefinicao.
    return QStringLiteral("BLOB");
}

// Matches on the start of the text, ignoring case and outer spaces, so VARCHAR(50) gives dbText
// and a bare INTEGER gives dbLong. An unmatched text such as INT or REAL gives 0, and
// registraExistente then falls back on its own guess.
int Catalogo::tipoDoDeclarado(const QString& d) {
    const QString t = d.trimmed().toUpper();
    // The first match wins, so LONGBINARY has to stand before LONG, or a binary column would read
    // back as dbLong.
    static const QList<std::pair<QString, int>> mapa{
        {QStringLiteral("YESNO"), dbBoolean},     {QStringLiteral("BYTE"), dbByte},
        {QStringLiteral("SHORT"), dbInteger},     {QStringLiteral("LONGBINARY"), dbLongBinary},
        {QStringLiteral("LONG"), dbLong},         {QStringLiteral("INTEGER"), dbLong},
        {QStringLiteral("CURRENCY"), dbCurrency}, {QStringLiteral("SINGLE"), dbSingle},
        {QStringLiteral("DOUBLE"), dbDouble},     {QStringLiteral("DATETIME"), dbDate},
        {QStringLiteral("VARCHAR"), dbText},      {QStringLiteral("MEMO"), dbMemo}};
    for (const auto& [prefixo, tipo] : mapa)
        if (t.startsWith(prefixo)) return tipo;
    return 0;
}

// Gives the column text shared by CREATE TABLE and ALTER TABLE ADD COLUMN. A required text field
// of size 50 named Placa gets the collation, NOT NULL, its default if it has one, and
// CHECK(length([Placa])<=50).
QString Catalogo::definicaoDeColuna(const Field& f, bool rowid) const {
    QString sql = entreColchetes(f.Name) + u' ' + tipoDeclarado(f, rowid);
    // The rowid column leaves here without collation, NOT NULL, default or check: SQLite fills it
    // in by itself when an insert gives no value.
    if (rowid) return sql + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (f.Type == dbText || f.Type == dbMemo)
        sql += QStringLiteral(" COLLATE ") + QLatin1String(dialect::kColacao);
    if (f.Required) sql += QStringLiteral(" NOT NULL");
    const QString padrao = Valores::padraoSql(f.DefaultValue, f.Type);
    if (!padrao.isEmpty()) sql += QStringLiteral(" DEFAULT ") + padrao;
    // SQLite does not enforce the number in VARCHAR(n), so the check does. length() of a NULL is
    // NULL, which a CHECK lets pass, so optional fields can stay empty.
    if (f.Type == dbText)
        sql += QStringLiteral(" CHECK(length(%1)<=%2)").arg(entreColchetes(f.Name)).arg(f.Size);
    return sql;
}

// Runs f as one unit. Calls may nest, as criaTabela does through criaIndice: SQLite stacks
// savepoints of the same name, and RELEASE and ROLLBACK TO act on the innermost. A return inside f
// leaves only the lambda, so the work done so far is still released.
template <class F> void Catalogo::emSavepoint(F&& f) {
    conexao_.executa(QStringLiteral("SAVEPOINT zov_catalogo"));
    try {
        f();
        // Inside the try because releasing the outermost savepoint outside a transaction commits,
        // and a commit can fail; that failure is then undone like one in f.
        conexao_.executa(QStringLiteral("RELEASE zov_catalogo"));
    } catch (...) {
        try {
            // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so a RELEASE
            // has to follow it.
            conexao_.executa(QStringLiteral("ROLLBACK TO zov_catalogo; RELEASE zov_catalogo"));
        } catch (const DbError& e) {
            // The first failure is the one to report; SQLite rolls the rest back with the transaction.
            qWarning().noquote() << QStringLiteral("Falha ao desfazer a alteração do catálogo: ") + e.descricao();
        }
        // Needed after a failure too: f may have reloaded the cache midway, and it would then hold
        // definitions that the rollback has taken away.
        invalida();
        throw;
    }
    invalida();
}

// Creates all the hidden tables before registering any, because registraTabela writes into
// MSysTabelas and MSysCampos, which come after MSysBanco in the list. The hidden tables thereby
// describe themselves as well.
void Catalogo::criaTabelasInternas() {
    emSavepoint([&] {
        const std::vector<TableDef> defs = definicoesInternas();
        for (const TableDef& t : defs) {
            QStringList colunas;
            for (const Field& f : t.Fields)
                colunas << definicaoDeColuna(f, false);
            conexao_.executa(QStringLiteral("CREATE TABLE %1 (%2)")
                                 .arg(entreColchetes(t.Name), colunas.join(QStringLiteral(", "))));
        }
        // Gives defineMetadado's INSERT OR REPLACE the conflict it relies on; without a unique
        // key, each call would add a second row for the same Chave.
        conexao_.executa(QStringLiteral("CREATE UNIQUE INDEX [MSysBanco.Chave] ON MSysBanco(Chave)"));
        for (const TableDef& t : defs)
            registraTabela(t);
    });
}

// Also needs a non-empty Formato entry, which criaTabelasInternas does not write: a new file is
// recognised only once defineMetadado has stored one.
bool Catalogo::reconhecido() {
    try {
        Comando c = conexao_.comando(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='MSysBanco' AND type='table'"));
        // The order matters: metadado reads MSysBanco, so it is asked only after the count has
        // shown that the table exists.
        return c.passo() && c.inteiro(0) == 1 && !metadado(QStringLiteral("Formato")).isEmpty();
    } catch (const DbError& e) {
        // A file kept busy by another station's commit is a database all the same: the caller
        // waits or retries like for any lock, instead of taking it for a foreign file; a wait for
        // it given up is told as that.
        if (e.numero() == Erro::TravaTabela || e.numero() == Erro::OperacaoCancelada) throw;
        return false;
    }
}

// A missing key gives a null QString, which isEmpty() does not tell apart from a stored empty
// value.
QString Catalogo::metadado(const QString& chave) {
    Comando c = conexao_.comando(QStringLiteral("SELECT Valor FROM MSysBanco WHERE Chave=?"));
    c.ligaTexto(1, chave);
    return c.passo() ? c.texto(0) : QString();
}

void Catalogo::defineMetadado(const QString& chave, const QString& valor) {
    Comando c =
        conexao_.comando(QStringLiteral("INSERT OR REPLACE INTO MSysBanco(Chave, Valor) VALUES(?, ?)"));
    c.ligaTexto(1, chave);
    c.ligaTexto(2, valor);
    c.executa();
}

// Writes the rows of a table and its fields but not its indexes, and opens no savepoint of its
// own; the callers provide one.
void Catalogo::registraTabela(const TableDef& def) {
    Comando t = conexao_.comando(QStringLiteral("INSERT INTO MSysTabelas(Nome, Atributos) VALUES(?, ?)"));
    t.ligaTexto(1, def.Name);
    t.ligaInteiro(2, def.Attributes);
    t.executa();
    for (const Field& f : def.Fields)
        registraCampo(def.Name, f);
}

void Catalogo::registraCampo(const QString& tabela, const Field& f) {
    Comando c = conexao_.comando(QStringLiteral("INSERT INTO MSysCampos(Tabela, Nome, Tipo, Tamanho, "
                                                "Atributos, Padrao, Obrigatorio, ComprimentoZero) "
                                                "VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
    c.ligaTexto(1, tabela);
    c.ligaTexto(2, f.Name);
    c.ligaInteiro(3, f.Type);
    c.ligaInteiro(4, f.Size);
    c.ligaInteiro(5, f.Attributes);
    c.ligaTexto(6, f.DefaultValue);
    // True is stored as -1, here and in registraIndice. carrega tests for non-zero, so a 1 would
    // be read as true as well.
    c.ligaInteiro(7, f.Required ? -1 : 0);
    c.ligaInteiro(8, f.AllowZeroLength ? -1 : 0);
    c.executa();
}

void Catalogo::registraIndice(const QString& tabela, const Index& i) {
    Comando c = conexao_.comando(QStringLiteral("INSERT INTO MSysIndices(Tabela, Nome, Campos, Primario, "
                                                "Unico, Estrangeiro, IgnoraNulos, Obrigatorio) "
                                                "VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
    c.ligaTexto(1, tabela);
    c.ligaTexto(2, i.Name);
    c.ligaTexto(3, i.camposComSinal());
    c.ligaInteiro(4, i.Primary ? -1 : 0);
    // A primary index is stored as unique and required whatever its own flags say, so a definition
    // read back can differ here from the one passed in.
    c.ligaInteiro(5, i.Unique || i.Primary ? -1 : 0);
    c.ligaInteiro(6, i.Foreign ? -1 : 0);
    c.ligaInteiro(7, i.IgnoreNulls ? -1 : 0);
    c.ligaInteiro(8, i.Required || i.Primary ? -1 : 0);
    c.executa();
}

// Checks the name and the presence of fields first, then creates the table, registers it and adds
// its indexes in one savepoint. An invalid field or index therefore leaves no table behind.
void Catalogo::criaTabela(const TableDef& def) {
    if (def.Name.trimmed().isEmpty()) throw DbError(Erro::Generico, QStringLiteral("Tabela sem nome."));
    if (tabela(def.Name))
        throw DbError(Erro::NomeDuplicado, QStringLiteral("A tabela '%1' já existe.").arg(def.Name));
    if (def.Fields.Count() == 0)
        throw DbError(Erro::Generico, QStringLiteral("A tabela '%1' não tem campos.").arg(def.Name));
    emSavepoint([&] {
        QStringList colunas;
        bool temRowid = false;
        for (const Field& f : def.Fields) {
            confereDefinicao(f);
            // Only the first autonumber Long becomes the rowid, since SQLite takes one primary key
            // per table. With Codigo and Seq both marked, Codigo becomes INTEGER PRIMARY KEY
            // AUTOINCREMENT and Seq a plain LONG INTEGER.
            const bool rowid = !temRowid && f.Type == dbLong && (f.Attributes & dbAutoIncrField);
            temRowid = temRowid || rowid;
            colunas << definicaoDeColuna(f, rowid);
        }
        conexao_.executa(QStringLiteral("CREATE TABLE %1 (%2)")
                             .arg(entreColchetes(def.Name), colunas.join(QStringLiteral(", "))));
        TableDef semIndices{def.Name};
        semIndices.Attributes = def.Attributes;
        semIndices.Fields = def.Fields;
        registraTabela(semIndices);
        // criaIndice looks the table up through the cache, which was loaded before the table
        // existed, so it has to be reloaded first.
        invalida();
        for (const Index& i : def.Indexes)
            criaIndice(def.Name, i);
    });
}

// The name and the definition are checked before the savepoint opens, so a refused field touches
// nothing in the database.
void Catalogo::criaCampo(const QString& nomeTabela, const Field& f) {
    const TableDef* t = tabela(nomeTabela);
    if (!t)
        throw DbError(Erro::TabelaNaoEncontrada,
                      QStringLiteral("Tabela '%1' não encontrada.").arg(nomeTabela));
    if (t->Fields.Contem(f.Name))
        throw DbError(Erro::NomeDuplicado, QStringLiteral("O campo '%1' já existe.").arg(f.Name));
    confereDefinicao(f);
    emSavepoint([&] {
        // The rowid flag is false because SQLite cannot add a PRIMARY KEY column to an existing
        // table. It also refuses a NOT NULL column without a non-null default when the table has
        // rows, and that error undoes the savepoint.
        conexao_.executa(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                             .arg(entreColchetes(nomeTabela), definicaoDeColuna(f, false)));
        registraCampo(t->Name, f);
    });
}

// Used directly, by criaTabela for each index of a new table, and by criaRelacao for the index on
// the foreign fields. The table must already be in the catalogue, since the fields are checked
// against its cached definition.
void Catalogo::criaIndice(const QString& nomeTabela, const Index& indice) {
    const TableDef* t = tabela(nomeTabela);
    if (!t)
        throw DbError(Erro::TabelaNaoEncontrada,
                      QStringLiteral("Tabela '%1' não encontrada.").arg(nomeTabela));
    if (t->Indexes.Contem(indice.Name))
        throw DbError(Erro::NomeDuplicado, QStringLiteral("O índice '%1' já existe.").arg(indice.Name));
    if (indice.Primary)
        for (const Index& outro : t->Indexes)
            if (outro.Primary)
                throw DbError(Erro::Generico,
                              QStringLiteral("A tabela '%1' já tem chave primária.").arg(t->Name));
    QStringList colunas;
    for (const Index::Chave& c : indice.chaves()) {
        if (!t->Fields.Contem(c.campo))
            throw DbError(Erro::CampoNaoEncontrado,
                          QStringLiteral("Campo '%1' do índice '%2' não existe.").arg(c.campo, indice.Name));
        // Keys keep the order given, each with its own direction: Data descending and then Placa
        // gives [Data] DESC, [Placa].
        colunas << entreColchetes(c.campo) + (c.descendente ? QStringLiteral(" DESC") : QString());
    }
    const QString nomeTab = t->Name;
    emSavepoint([&] {
        conexao_.executa(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                             .arg(indice.Unique || indice.Primary ? QStringLiteral("UNIQUE ") : QString(),
                                  nomeDoIndiceSql(nomeTab, indice.Name), entreColchetes(nomeTab),
                                  colunas.join(QStringLiteral(", "))));
        registraIndice(nomeTab, indice);
    });
}

// Builds a definition from what SQLite reports for the table and writes only the catalogue rows;
// the table itself stays as it is. Defaults and indexes are not read.
void Catalogo::registraExistente(const QString& nome) {
    TableDef t(nome);
    {
        Comando c =
            conexao_.comando(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?)"));
        c.ligaTexto(1, nome);
        while (c.passo()) {
            const QString declarado = c.texto(1);
            int tipo = tipoDoDeclarado(declarado);
            if (tipo == 0) {
                const QString d = declarado.toUpper();
                // Follows SQLite's affinity rules in part: INT is tested first, then the floating
                // types, then BLOB. INT gives dbLong and REAL gives dbDouble, while TEXT or an
                // empty type ends as dbMemo, which needs no size.
                tipo = d.contains(QStringLiteral("INT")) ? dbLong
                       : d.contains(QStringLiteral("REAL")) || d.contains(QStringLiteral("FLOA")) ||
                               d.contains(QStringLiteral("DOUB"))
                           ? dbDouble
                       : d.contains(QStringLiteral("BLOB")) ? dbLongBinary
                                                            : dbMemo;
            }
            int tamanho = 0;
            // For VARCHAR(50) the first section leaves 50) and the second leaves 50.
            if (tipo == dbText) tamanho = declarado.section(u'(', 1).section(u')', 0, 0).toInt();
            Field f(c.texto(0), tipo, tamanho);
            f.Attributes = (tipo == dbText || tipo == dbMemo || tipo == dbLongBinary)
                               ? dbVariableField | dbUpdatableField
                               : dbFixedField | dbUpdatableField;
            f.AllowZeroLength = tipo == dbText || tipo == dbMemo;
            f.Required = c.inteiro(2) != 0;
            t.Fields.Append(f);
        }
    }
    if (t.Fields.Count() == 0)
        throw DbError(Erro::TabelaNaoEncontrada, QStringLiteral("Tabela '%1' não encontrada.").arg(nome));
    // No DDL runs here, so SQLite's schema does not change; the invalidation at the end of
    // emSavepoint is what makes the new table show up.
    emSavepoint([&] { registraTabela(t); });
}

// Removes the relations on either side, then the table, then its rows in the catalogue, all in one
// savepoint. The name is copied because removing a relation drops the cache that t points into.
void Catalogo::removeTabela(const QString& nome) {
    const TableDef* t = tabela(nome);
    if (!t) throw DbError(Erro::TabelaNaoEncontrada, QStringLiteral("Tabela '%1' não encontrada.").arg(nome));
    const QString nomeTab = t->Name;
    emSavepoint([&] {
        // DROP TABLE takes along the table's own triggers and indexes but not the triggers a
        // relation left on the other table, which would still name the dropped one. relacoes()
        // returns a finished list, so deleting its rows during the loop is harmless.
        for (const Relation& r : relacoes())
            if (r.Table.compare(nomeTab, Qt::CaseInsensitive) == 0 ||
                r.ForeignTable.compare(nomeTab, Qt::CaseInsensitive) == 0)
                removeRelacao(r.Name);
        conexao_.executa(QStringLiteral("DROP TABLE %1").arg(entreColchetes(nomeTab)));
        // Each entry completes one statement, for instance DELETE FROM MSysCampos WHERE Tabela=?.
        for (const char* tab :
             {"MSysTabelas WHERE Nome", "MSysCampos WHERE Tabela", "MSysIndices WHERE Tabela"}) {
            Comando c =
                conexao_.comando(QStringLiteral("DELETE FROM ") + QLatin1String(tab) + QStringLiteral("=?"));
            c.ligaTexto(1, nomeTab);
            c.executa();
        }
    });
}

void Catalogo::removeIndice(const QString& nomeTabela, const QString& nome) {
    const TableDef* t = tabela(nomeTabela);
    if (!t || !t->Indexes.Contem(nome))
        throw DbError(Erro::CampoNaoEncontrado, QStringLiteral("Índice '%1' não encontrado.").arg(nome));
    // Both names are taken as the catalogue spells them, so a caller's different casing of the
    // table still reaches the right row in MSysIndices.
    const QString nomeTab = t->Name;
    const QString nomeInd = t->Indexes[nome].Name;
    emSavepoint([&] {
        conexao_.executa(QStringLiteral("DROP INDEX %1").arg(nomeDoIndiceSql(nomeTab, nomeInd)));
        Comando c = conexao_.comando(QStringLiteral("DELETE FROM MSysIndices WHERE Tabela=? AND Nome=?"));
        c.ligaTexto(1, nomeTab);
        c.ligaTexto(2, nomeInd);
        c.executa();
    });
}

// Enforces a relation with four triggers: i and u on the foreign table demand a matching base row,
// d and k on the base table block or cascade. For Codigo=CodVeiculo, an insert with CodVeiculo 7
// needs a base row with Codigo 7. RAISE(ABORT) undoes the failing statement and leaves the
// transaction open.
void Catalogo::criaGatilhos(const Relation& r) {
    QStringList novoNaoNulo, existeBase, refereAntigo, refereAntigoNaBase, mudouChave, setCascata,
        colunasBase, colunasEstr;
    for (const Field& f : r.Fields) {
        const QString b = entreColchetes(f.Name), e = entreColchetes(f.ForeignName);
        // These conditions are joined with AND, so a foreign key with a NULL in any of its fields
        // is not checked at all.
        novoNaoNulo << QStringLiteral("NEW.%1 IS NOT NULL").arg(e);
        existeBase << QStringLiteral("%1 = NEW.%2").arg(b, e);
        refereAntigo << QStringLiteral("%1 = OLD.%2").arg(e, b);
        // UPDATE OF fires when a column is named in SET, even if its value stays 7, so the values
        // are compared too. IS NOT also works with NULL, where <> would yield NULL and miss the
        // change.
        mudouChave << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(b);
        setCascata << QStringLiteral("%1 = NEW.%2").arg(e, b);
        colunasBase << b;
        colunasEstr << e;
    }
    const QString base = entreColchetes(r.Table), estr = entreColchetes(r.ForeignTable);
    const QString falta =
        QStringLiteral(
            "WHEN %1 AND NOT EXISTS (SELECT 1 FROM %2 WHERE %3) BEGIN SELECT RAISE(ABORT, 'zov:3201 "
            "Um registro relacionado é necessário na tabela %4.'); END")
            .arg(novoNaoNulo.join(QStringLiteral(" AND ")), base, existeBase.join(QStringLiteral(" AND ")),
                 r.Table);
    conexao_.executa(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 %3")
                         .arg(nomeDoGatilho(r.Name, "i"), estr, falta));
    conexao_.executa(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 %4")
                         .arg(nomeDoGatilho(r.Name, "u"), colunasEstr.join(u','), estr, falta));
    const QString existeRef = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)")
                                  .arg(estr, refereAntigo.join(QStringLiteral(" AND ")));
    const QString relacionados =
        QStringLiteral("BEGIN SELECT RAISE(ABORT, 'zov:3200 O registro não pode ser excluído ou alterado "
                       "porque a tabela %1 tem registros relacionados.'); END")
            .arg(r.ForeignTable);
    // The cascade runs after the base row is gone, and its DELETE fires the foreign table's own
    // triggers, so a chain of relations is followed. Without the cascade the trigger runs before
    // the delete, to stop it while related rows exist.
    if (r.Attributes & dbRelationDeleteCascade)
        conexao_.executa(
            QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN DELETE FROM %3 WHERE %4; END")
                .arg(nomeDoGatilho(r.Name, "d"), base, estr, refereAntigo.join(QStringLiteral(" AND "))));
    else
        conexao_.executa(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 WHEN %3 %4")
                             .arg(nomeDoGatilho(r.Name, "d"), base, existeRef, relacionados));
    // AFTER is essential for the cascade: changing Codigo 7 to 9 updates the foreign rows to 9,
    // which fires their u trigger, and that looks for a base row with 9. Before the update it
    // would find none and abort.
    if (r.Attributes & dbRelationUpdateCascade)
        conexao_.executa(
            QStringLiteral(
                "CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN UPDATE %5 SET %6 WHERE %7; END")
                .arg(nomeDoGatilho(r.Name, "k"), colunasBase.join(u','), base,
                     mudouChave.join(QStringLiteral(" OR ")), estr, setCascata.join(u','),
                     refereAntigo.join(QStringLiteral(" AND "))));
    else
        conexao_.executa(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN (%4) AND %5 %6")
                             .arg(nomeDoGatilho(r.Name, "k"), colunasBase.join(u','), base,
                                  mudouChave.join(QStringLiteral(" OR ")), existeRef, relacionados));
}

// Stores the relation and, when it is enforced, adds the triggers and a non-unique index on the
// foreign fields. Both tables and every field pair must exist, and relation names are compared
// without case.
void Catalogo::criaRelacao(const Relation& r) {
    const TableDef* base = tabela(r.Table);
    const TableDef* estr = tabela(r.ForeignTable);
    if (!base || !estr)
        throw DbError(Erro::TabelaNaoEncontrada,
                      QStringLiteral("Tabela da relação '%1' não encontrada.").arg(r.Name));
    if (r.Fields.Count() == 0)
        throw DbError(Erro::Generico, QStringLiteral("A relação '%1' não tem campos.").arg(r.Name));
    for (const Relation& outra : relacoes())
        if (outra.Name.compare(r.Name, Qt::CaseInsensitive) == 0)
            throw DbError(Erro::NomeDuplicado, QStringLiteral("A relação '%1' já existe.").arg(r.Name));
    QStringList pares, estrangeiros;
    for (const Field& f : r.Fields) {
        if (!base->Fields.Contem(f.Name) || !estr->Fields.Contem(f.ForeignName))
            throw DbError(Erro::CampoNaoEncontrado,
                          QStringLiteral("Campo da relação '%1' não encontrado.").arg(r.Name));
        pares << f.Name + u'=' + f.ForeignName;
        estrangeiros << f.ForeignName;
    }
    // Copied because criaIndice below may reload the cache, after which estr would dangle.
    const QString nomeEstr = estr->Name;
    emSavepoint([&] {
        Comando c = conexao_.comando(QStringLiteral(
            "INSERT INTO MSysRelacoes(Nome, Tabela, Estrangeira, Atributos, Campos) VALUES(?, ?, ?, ?, ?)"));
        c.ligaTexto(1, r.Name);
        c.ligaTexto(2, base->Name);
        c.ligaTexto(3, nomeEstr);
        c.ligaInteiro(4, r.Attributes);
        // Pairs are stored as base=foreign joined by semicolons, such as
        // Codigo=CodVeiculo;Ano=AnoRef, the form that relacoes() splits again.
        c.ligaTexto(5, pares.join(u';'));
        c.executa();
        // A relation that is not enforced keeps only its row; removeRelacao allows for the missing
        // triggers and index.
        if (r.Attributes & dbRelationDontEnforce) return;
        criaGatilhos(r);
        Index estrangeiro(r.Name, estrangeiros.join(u';'));
        estrangeiro.Foreign = true;
        // The index bears the relation's name. If the foreign table already has an index of that
        // name, criaIndice throws, and the row and triggers above are undone with it.
        criaIndice(nomeEstr, estrangeiro);
    });
}

void Catalogo::removeRelacao(const QString& nome) {
    std::optional<Relation> achada;
    // The match is copied out, since the list it comes from ends with the loop.
    for (const Relation& r : relacoes())
        if (r.Name.compare(nome, Qt::CaseInsensitive) == 0) achada = r;
    if (!achada)
        throw DbError(Erro::CampoNaoEncontrado, QStringLiteral("Relação '%1' não encontrada.").arg(nome));
    emSavepoint([&] {
        for (const char* s : {"i", "u", "d", "k"})
            conexao_.executa(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(nomeDoGatilho(achada->Name, s)));
        const TableDef* estr = tabela(achada->ForeignTable);
        // The Foreign flag is checked so that an ordinary index that happens to share the name of
        // an unenforced relation is kept.
        if (estr && estr->Indexes.Contem(achada->Name) && estr->Indexes[achada->Name].Foreign)
            removeIndice(estr->Name, achada->Name);
        Comando c = conexao_.comando(QStringLiteral("DELETE FROM MSysRelacoes WHERE Nome=?"));
        c.ligaTexto(1, achada->Name);
        c.executa();
    });
}

// The name must be free among both queries and tables. A single INSERT is atomic by itself, and
// queries are not cached, so there is no savepoint and nothing to invalidate.
void Catalogo::criaConsulta(const QueryDef& q) {
    if (q.Name.trimmed().isEmpty()) throw DbError(Erro::Generico, QStringLiteral("Consulta sem nome."));
    if (consulta(q.Name) || tabela(q.Name))
        throw DbError(Erro::NomeDuplicado, QStringLiteral("O objeto '%1' já existe.").arg(q.Name));
    dialect::traduz(q.SQL); // a text the translator refuses is refused here, not when first run
    Comando c = conexao_.comando(QStringLiteral("INSERT INTO MSysConsultas(Nome, SQL) VALUES(?, ?)"));
    c.ligaTexto(1, q.Name);
    c.ligaTexto(2, q.SQL);
    c.executa();
}

void Catalogo::alteraConsulta(const QString& nome, const QString& sql) {
    // Translated before the UPDATE for its refusal alone; the result is dropped and the text is
    // stored as given, so a refused text leaves the old query in place.
    dialect::traduz(sql);
    Comando c = conexao_.comando(QStringLiteral("UPDATE MSysConsultas SET SQL=? WHERE Nome=?"));
    c.ligaTexto(1, sql);
    c.ligaTexto(2, nome);
    if (c.executa() == 0)
        throw DbError(Erro::CampoNaoEncontrado, QStringLiteral("Consulta '%1' não encontrada.").arg(nome));
}

void Catalogo::removeConsulta(const QString& nome) {
    Comando c = conexao_.comando(QStringLiteral("DELETE FROM MSysConsultas WHERE Nome=?"));
    c.ligaTexto(1, nome);
    if (c.executa() == 0)
        throw DbError(Erro::CampoNaoEncontrado, QStringLiteral("Consulta '%1' não encontrada.").arg(nome));
}

std::vector<Relation> Catalogo::relacoes() {
    std::vector<Relation> lista;
    Comando c = conexao_.comando(QStringLiteral(
        "SELECT Nome, Tabela, Estrangeira, Atributos, Campos FROM MSysRelacoes ORDER BY rowid"));
    while (c.passo()) {
        Relation r(c.texto(0), c.texto(1), c.texto(2), long(c.inteiro(3)));
        for (const QString& par : c.texto(4).split(u';', Qt::SkipEmptyParts)) {
            // MSysRelacoes keeps only the names of each pair, so dbText says nothing about the
            // real field; its type has to come from the table's definition.
            Field f(par.section(u'=', 0, 0), dbText);
            f.ForeignName = par.section(u'=', 1);
            r.Fields.Append(f);
        }
        lista.push_back(std::move(r));
    }
    return lista;
}

std::vector<QueryDef> Catalogo::consultas() {
    std::vector<QueryDef> lista;
    Comando c = conexao_.comando(QStringLiteral("SELECT Nome, SQL FROM MSysConsultas ORDER BY rowid"));
    while (c.passo())
        lista.emplace_back(c.texto(0), c.texto(1));
    return lista;
}

std::optional<QueryDef> Catalogo::consulta(const QString& nome) {
    Comando c = conexao_.comando(QStringLiteral("SELECT Nome, SQL FROM MSysConsultas WHERE Nome=?"));
    c.ligaTexto(1, nome);
    if (!c.passo()) return std::nullopt;
    return QueryDef(c.texto(0), c.texto(1));
}

// Reloads when the cache was invalidated or the schema's version has moved. The returned reference
// keeps naming the same vector, but a reload replaces its elements.
const std::vector<TableDef>& Catalogo::tabelas() {
    const qint64 versao = conexao_.versaoEsquema();
    if (!carregado_ || versao != versao_) {
        carrega();
        // The version was read before loading and is kept only after carrega succeeds. A schema
        // change during the load then shows as a difference at the next call, and a load that
        // throws is not taken for current.
        versao_ = versao;
    }
    return tabelas_;
}

const TableDef* Catalogo::tabela(const QString& nome) {
    // Has to come before the lookup, because a reload rebuilds posicaoDaTabela_ along with the
    // list. The search folds case, so VEICULOS finds Veiculos.
    const std::vector<TableDef>& lista = tabelas();
    const auto it = posicaoDaTabela_.constFind(nome.toCaseFolded());
    return it == posicaoDaTabela_.constEnd() ? nullptr : &lista[*it];
}

// Loads the tables first, then hangs fields and indexes on them through the name map. Reading by
// rowid gives creation order.
void Catalogo::carrega() {
    tabelas_.clear();
    posicaoDaTabela_.clear();
    QHash<QString, size_t>& posicao = posicaoDaTabela_;
    {
        Comando c =
            conexao_.comando(QStringLiteral("SELECT Nome, Atributos FROM MSysTabelas ORDER BY rowid"));
        while (c.passo()) {
            TableDef t(c.texto(0));
            t.Attributes = long(c.inteiro(1));
            // Stores a position, not a pointer, because push_back may move the elements; the first
            // table gets 0.
            posicao.insert(t.Name.toCaseFolded(), tabelas_.size());
            tabelas_.push_back(std::move(t));
        }
    }
    {
        Comando c =
            conexao_.comando(QStringLiteral("SELECT Tabela, Nome, Tipo, Tamanho, Atributos, Padrao, "
                                            "Obrigatorio, ComprimentoZero FROM MSysCampos ORDER BY rowid"));
        while (c.passo()) {
            auto it = posicao.constFind(c.texto(0).toCaseFolded());
            // Rows of a table that MSysTabelas does not list are skipped, here and for the indexes
            // below.
            if (it == posicao.constEnd()) continue;
            TableDef& t = tabelas_[*it];
            Field f(c.texto(1), int(c.inteiro(2)), int(c.inteiro(3)));
            f.Size = int(c.inteiro(3));
            f.Attributes = long(c.inteiro(4));
            f.DefaultValue = c.texto(5);
            f.Required = c.inteiro(6) != 0;
            f.AllowZeroLength = c.inteiro(7) != 0;
            // Taken before the append, so positions count from 0.
            f.OrdinalPosition = t.Fields.Count();
            f.SourceTable = t.Name;
            f.SourceField = f.Name;
            t.Fields.Append(f);
        }
    }
    Comando c = conexao_.comando(QStringLiteral("SELECT Tabela, Nome, Campos, Primario, Unico, Estrangeiro, "
                                                "IgnoraNulos, Obrigatorio FROM MSysIndices ORDER BY rowid"));
    while (c.passo()) {
        auto it = posicao.constFind(c.texto(0).toCaseFolded());
        if (it == posicao.constEnd()) continue;
        Index i(c.texto(1), c.texto(2));
        i.Primary = c.inteiro(3) != 0;
        i.Unique = c.inteiro(4) != 0;
        i.Foreign = c.inteiro(5) != 0;
        i.IgnoreNulls = c.inteiro(6) != 0;
        i.Required = c.inteiro(7) != 0;
        tabelas_[*it].Indexes.Append(i);
    }
    // Set last, so a load that fails after an invalidation is tried again by the next call.
    carregado_ = true;
}

} // namespace zov::engine
