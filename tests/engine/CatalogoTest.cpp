/*
 * Exercises the engine's catalogue on real database files: definitions are written, read back,
 * compacted, altered and refused, and files are opened and compacted with and without passwords.
 * The fixture adds a second table, a cascading relation and a saved query to the shared table
 * Pessoa, and descreve turns all of it into text so that one comparison covers the whole
 * catalogue. A tracer on the SQLite connection counts the statements that Execute really runs.
 * Refusals are compared by error number through erroDe, where 0 stands for no error.
 */
#include "BancoDeTeste.h"

#include "engine/Conexao.h"
#include "engine/DbError.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zov::engine {
namespace {

using teste::BancoDeTeste;
using teste::erroDe;

// The definitions a database gives back, field by field, as one comparable text.
QString descreve(Database& db) {
    // Lines follow the order in which the collections enumerate, so comparing two texts also
    // checks the order of tables, fields and indexes.
    QStringList linhas;
    for (const TableDef& t : db.TableDefs()) {
        linhas << QStringLiteral("T %1 %2").arg(t.Name).arg(t.Attributes);
        for (const Field& f : t.Fields)
            linhas << QStringLiteral("  F %1 %2 %3 %4 [%5] %6 %7")
                          .arg(f.Name)
                          .arg(f.Type)
                          .arg(f.Size)
                          .arg(f.Attributes)
                          .arg(f.DefaultValue)
                          .arg(f.Required)
                          .arg(f.AllowZeroLength);
        for (const Index& i : t.Indexes)
            linhas << QStringLiteral("  I %1 %2 %3 %4 %5")
                          .arg(i.Name, i.Fields)
                          .arg(i.Primary)
                          .arg(i.Unique)
                          .arg(i.Foreign);
    }
    for (const Relation& r : db.Relations()) {
        linhas << QStringLiteral("R %1 %2 %3 %4").arg(r.Name, r.Table, r.ForeignTable).arg(r.Attributes);
        for (const Field& f : r.Fields)
            linhas << QStringLiteral("  %1=%2").arg(f.Name, f.ForeignName);
    }
    for (const QueryDef& q : db.QueryDefs())
        linhas << QStringLiteral("Q %1 %2").arg(q.Name, q.SQL);
    return linhas.join(u'\n');
}

// Each test gets its own temporary database, built by the member b before SetUp runs, so Pessoa is
// already there when the relation names it.
class Catalogo : public ::testing::Test {
protected:
    void SetUp() override {
        // Item has to be appended before the relation, because a relation to a table that does not
        // exist is refused.
        TableDef item("Item");
        Field codigo("Codigo_p", dbText, 6);
        codigo.Attributes = dbUpdatableField;
        codigo.Required = true;
        item.Fields.Append(codigo);
        // Neither size nor attributes are given here; the definition reads back with size 4 and
        // attributes 0.
        item.Fields.Append(Field("Dono", dbLong));
        // The blank after the semicolon and the missing sign are deliberate input: the index reads
        // back as "+Dono;-Codigo_p".
        Index i("Por dono", "Dono; -Codigo_p");
        item.Indexes.Append(i);
        b.db->TableDefs().Append(item);
        Relation r =
            b.db->CreateRelation(QStringLiteral("PessoaItem"), QStringLiteral("Pessoa"),
                                 QStringLiteral("Item"), dbRelationDeleteCascade | dbRelationUpdateCascade);
        // The field's own name is the column in Pessoa and ForeignName the column in Item. Both
        // must be set before the field is appended to the relation.
        Field par = r.CreateField(QStringLiteral("Codigo"));
        par.ForeignName = QStringLiteral("Dono");
        r.Fields.Append(par);
        // Appending the relation also gives Item an index named PessoaItem with the Foreign flag
        // set, which the expected text below lists.
        b.db->Relations().Append(r);
        // The trailing blank is part of the check: the SQL must come back exactly as it was given.
        b.db->CreateQueryDef(QStringLiteral("Adultos"),
                             QStringLiteral("SELECT * FROM Pessoa WHERE Idade >= 18 "));
    }
    BancoDeTeste b;
};

TEST_F(Catalogo, DefinicoesVoltamComoCriadasEmOrdemTambemAposCompactar) {
    // Attributes are sums of flags: 48 for Codigo is dbUpdatableField (32) plus dbAutoIncrField
    // (16), and 4352 for the relation is update cascade (256) plus delete cascade (4096).
    const QString esperado = QStringLiteral(
        "T Pessoa 0\n"
        "  F Codigo 4 4 48 [0] 0 0\n  F Sobrenome 10 20 32 [\"\"] 0 1\n  F Nome 10 20 32 [\"\"] 0 1\n"
        "  F Ativo 1 1 32 [False] 0 0\n  F Nivel 2 1 32 [0] 0 0\n  F Idade 3 2 32 [0] 0 0\n  F Salario 5 8 "
        "32 [0] 0 0\n"
        "  F Nota 6 4 32 [0] 0 0\n  F Peso 7 8 32 [0] 0 0\n  F Nascimento 8 8 32 [] 0 0\n  F Obs 12 0 32 "
        "[\"\"] 0 1\n"
        "  F Foto 11 0 34 [] 0 0\n"
        "  I Chave +Codigo 1 1 0\n  I NomeCompleto +Sobrenome;-Nome 0 1 0\n"
        "T Item 0\n  F Codigo_p 10 6 32 [] 1 0\n  F Dono 4 4 0 [] 0 0\n"
        "  I Por dono +Dono;-Codigo_p 0 0 0\n  I PessoaItem +Dono 0 0 1\n"
        "R PessoaItem Pessoa Item 4352\n  Codigo=Dono\n"
        "Q Adultos SELECT * FROM Pessoa WHERE Idade >= 18 ");
    QString semSistema;
    {
        QStringList linhas = descreve(*b.db).split(u'\n');
        // The layer's own tables come first and enumerate as system objects.
        ASSERT_TRUE(linhas.first().startsWith(QStringLiteral("T MSys")));
        QStringList usuario;
        bool sistema = false;
        for (const QString& l : linhas) {
            // Only header lines change the state; the indented field and index lines belong to the
            // header above them, so a system table is dropped together with its details.
            if (l.startsWith(u'T') || l.startsWith(u'R') || l.startsWith(u'Q')) {
                sistema = l.startsWith(QStringLiteral("T MSys"));
            }
            if (l.startsWith(QStringLiteral("T MSys"))) {
                EXPECT_EQ(l.section(u' ', 2).toLong(), dbSystemObject);
            }
            if (!sistema) usuario << l;
        }
        semSistema = usuario.join(u'\n');
    }
    EXPECT_EQ(semSistema, esperado);

    const QString pak = b.pasta.filePath(QStringLiteral("TESTE.PAK"));
    // Taken before Close and with the system tables left in, so the compacted copy must match in
    // those too.
    const QString antes = descreve(*b.db);
    b.db->Close();
    b.engine.CompactDatabase(b.arquivo, pak);
    auto compactado = b.engine.Workspaces(0).OpenDatabase(pak);
    EXPECT_EQ(descreve(*compactado), antes);
    // An empty answer means the check found nothing wrong in the compacted file.
    EXPECT_TRUE(b.engine.VerificaIntegridade(pak).isEmpty());
}

TEST_F(Catalogo, RelacaoComCascataERecusas) {
    b.inserePessoa(QStringLiteral("Silva"), QStringLiteral("Ana"));
    // Ana is the first row, so the counter gave her Codigo 1, the owner used here. Owner 99 below
    // matches no person.
    b.db->Execute(QStringLiteral("INSERT INTO Item (Codigo_p, Dono) VALUES ('P1', 1)"));
    EXPECT_EQ(
        erroDe([&] { b.db->Execute(QStringLiteral("INSERT INTO Item (Codigo_p, Dono) VALUES ('P2', 99)")); }),
        Erro::FaltaRelacionado);
    // The new key must reach Item through the update cascade, turning Dono from 1 into 7.
    b.db->Execute(QStringLiteral("UPDATE Pessoa SET Codigo = 7 WHERE Codigo = 1"));
    auto rs = b.db->OpenRecordset(QStringLiteral("SELECT Dono FROM Item"));
    EXPECT_EQ(rs->Fields(0).Value(), QVariant(7));
    b.db->Execute(QStringLiteral("DELETE FROM Pessoa"));
    // Only the row of Pessoa counts; the row of Item that the cascade deletes along with it is not
    // added.
    EXPECT_EQ(b.db->RecordsAffected(), 1);
    // The recordset was opened before the delete, so it has to run its query again to show that
    // Item is empty.
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 0);
}

TEST_F(Catalogo, TabelaCriadaPorConsultaEntraNoCatalogo) {
    b.inserePessoa(QStringLiteral("Silva"), QStringLiteral("Ana"), 30);
    b.db->Execute(QStringLiteral("SELECT Sobrenome, Idade, Salario INTO Copia FROM Pessoa"));
    EXPECT_EQ(b.db->RecordsAffected(), 1);
    // The new table must carry the engine's own types and the text size of the source columns, not
    // just the values.
    const TableDef copia = b.db->TableDefs()[QStringLiteral("Copia")];
    ASSERT_EQ(copia.Fields.Count(), 3);
    EXPECT_EQ(copia.Fields[0].Type, dbText);
    EXPECT_EQ(copia.Fields[0].Size, 20);
    EXPECT_EQ(copia.Fields[1].Type, dbInteger);
    EXPECT_EQ(copia.Fields[2].Type, dbCurrency);
    auto rs = b.db->OpenRecordset(QStringLiteral("Copia"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Idade")).Value(), QVariant(30));
}

// The statements the engine runs on a connection while the object lives (its own savepoints and
// the triggers a statement sets off aside).
class Instrucoes {
public:
    explicit Instrucoes(sqlite3* conexao) : conexao_(conexao) {
        // SQLite keeps the address of lista_ as the callback's context, so the object must stay
        // where it is while the trace is on. A connection has a single trace callback, and a
        // second one would replace this one.
        sqlite3_trace_v2(conexao_, SQLITE_TRACE_STMT, &Instrucoes::Registra, &lista_);
    }
    // A mask of 0 turns the trace off before lista_ is destroyed; otherwise the next statement
    // would write into a dead list.
    ~Instrucoes() { sqlite3_trace_v2(conexao_, 0, nullptr, nullptr); }
    const QStringList& lista() const { return lista_; }

private:
    // For this event the last argument is the SQL text. SQLite reports a trigger's start as a
    // comment beginning with "--", which is why that prefix is skipped.
    static int Registra(unsigned, void* lista, void*, void* texto) {
        const QByteArray sql(static_cast<const char*>(texto));
        if (!sql.startsWith("SAVEPOINT") && !sql.startsWith("RELEASE") && !sql.startsWith("--"))
            static_cast<QStringList*>(lista)->append(QString::fromUtf8(sql));
        return 0;
    }
    sqlite3* conexao_;
    QStringList lista_;
};

// Execute runs a statement-shaped text as it stands, with no look-up of a saved query by that
// name first (one extra statement before each of the court export's INSERTs); a saved query's
// name still runs its query, also a name shaped like a statement, once the text fails as one.
TEST_F(Catalogo, ExecuteProcuraUmNomeSoOndeElePodeSerUm) {
    b.db->CreateQueryDef(QStringLiteral("Aumenta"), QStringLiteral("UPDATE Pessoa SET Idade = Idade + 1"));
    b.db->CreateQueryDef(QStringLiteral("DELETE velhos"), QStringLiteral("DELETE FROM Pessoa WHERE Idade > 60"));
    b.inserePessoa(QStringLiteral("Silva"), QStringLiteral("Ana"), 30);
    b.inserePessoa(QStringLiteral("Souza"), QStringLiteral("Rui"), 61);
    // The cases build on each other and must stay in this order: the ages 30,61 gain 40, all go up
    // by one to 31,62,41, and the delete then drops the 62.
    struct Caso {
        const char* texto;
        int instrucoes; // the statement itself, plus the look-up of the name where there is one
        const char* idades;
    } const casos[] = {
        {"INSERT INTO Pessoa (Sobrenome, Nome, Idade) VALUES ('Lima', 'Eva', 40)", 1, "30,61,40"},
        {"Aumenta", 2, "31,62,41"},
        {"DELETE velhos", 2, "31,41"}, // fails as a statement before it runs: the look-up, the query
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        {
            // The inner block ends the trace before the ages are read, so that query is not
            // counted.
            const Instrucoes rodadas(b.db->conexao().handle());
            b.db->Execute(QString::fromUtf8(c.texto));
            EXPECT_EQ(rodadas.lista().size(), c.instrucoes) << rodadas.lista().join(u'\n').toStdString();
        }
        QStringList idades;
        for (auto rs = b.db->OpenRecordset(QStringLiteral("SELECT Idade FROM Pessoa ORDER BY Codigo")); !rs->Eof();
             rs->MoveNext())
            idades << rs->Fields(0).Value().toString();
        EXPECT_EQ(idades.join(u','), QString::fromUtf8(c.idades));
    }
}

// One table's definition, read alone, is the one the whole collection gives, by its name in any
// case and after a change to the table; a name of no table is error 3265.
TEST_F(Catalogo, DefinicaoDeUmaTabelaComoNaColecao) {
    // Starts with the stored name, so asking for "ITEM" must still answer with the spelling
    // "Item".
    auto texto = [](const TableDef& t) {
        QStringList linhas{t.Name};
        for (const Field& f : t.Fields) linhas << QStringLiteral("F %1 %2 %3").arg(f.Name).arg(f.Type).arg(f.Size);
        for (const Index& i : t.Indexes) linhas << QStringLiteral("I %1 %2 %3").arg(i.Name, i.Fields).arg(i.Primary);
        return linhas.join(u'\n');
    };
    auto umaTabela = [&](const QString& nome) { return texto(b.db->DefinicaoTabela(nome)); };
    auto naColecao = [&](const QString& nome) { return texto(b.db->TableDefs()[nome]); };
    for (const char* nome : {"Item", "ITEM", "pessoa"})
        EXPECT_EQ(umaTabela(QString::fromUtf8(nome)), naColecao(QString::fromUtf8(nome))) << nome;
    // Both ways of reading were already used on Item above, so a definition remembered from then
    // would show up here as a missing index.
    b.db->TableDefs()[QStringLiteral("Item")].Indexes.Append(Index("Por codigo", "Codigo_p"));
    EXPECT_TRUE(umaTabela(QStringLiteral("Item")).contains(QStringLiteral("I Por codigo +Codigo_p")))
        << umaTabela(QStringLiteral("Item")).toStdString();
    EXPECT_EQ(umaTabela(QStringLiteral("Item")), naColecao(QStringLiteral("Item")));
    EXPECT_EQ(erroDe([&] { b.db->DefinicaoTabela(QStringLiteral("Nenhuma")); }), Erro::CampoNaoEncontrado);
}

TEST_F(Catalogo, DefinicoesInvalidasSaoRecusadas) {
    auto tabelas = b.db->TableDefs();
    TableDef semTamanho("X");
    // A text field needs a size; 0 is refused with the generic error.
    semTamanho.Fields.Append(Field("A", dbText, 0));
    EXPECT_EQ(erroDe([&] { tabelas.Append(semTamanho); }), Erro::Generico);
    EXPECT_EQ(erroDe([&] { tabelas.Append(teste::tabelaPessoa()); }), Erro::NomeDuplicado);
    // Building the relation does not look for the table Depois; the refusal comes only when it is
    // appended.
    Relation adiante =
        b.db->CreateRelation(QStringLiteral("R"), QStringLiteral("Pessoa"), QStringLiteral("Depois"));
    Field par("Codigo", dbText);
    par.ForeignName = QStringLiteral("Dono");
    adiante.Fields.Append(par);
    EXPECT_EQ(erroDe([&] { b.db->Relations().Append(adiante); }), Erro::TabelaNaoEncontrada);
    // a failed definition leaves nothing behind
    EXPECT_FALSE(b.db->TableDefs().Contem(QStringLiteral("X")));
}

TEST(Abertura, SenhaFormatoEExistencia) {
    // Stands apart from the fixture because this database must be created with a password.
    BancoDeTeste b(QStringLiteral("segredo"));
    b.db->Close();
    Workspace& ws = b.engine.Workspaces(0);
    EXPECT_EQ(erroDe([&] { ws.OpenDatabase(b.arquivo); }), Erro::SenhaInvalida);
    EXPECT_EQ(erroDe([&] { ws.OpenDatabase(b.arquivo, false, false, QStringLiteral(";PWD=errada")); }),
              Erro::SenhaInvalida);
    {
        // The block closes the database again before the file is compacted below.
        auto db = ws.OpenDatabase(b.arquivo, false, false, QStringLiteral(";PWD=segredo"));
        db->NewPassword(QStringLiteral("segredo"), QStringLiteral("nova"));
        // The current password is already "nova", so "x" is refused as the old one and the change
        // to an empty password does not happen.
        EXPECT_EQ(erroDe([&] { db->NewPassword(QStringLiteral("x"), QString()); }), Erro::SenhaInvalida);
    }
    const QString pak = b.pasta.filePath(QStringLiteral("TESTE.PAK"));
    // The former password no longer works. This failed attempt must not leave a file at pak, or
    // the next call would stop with BancoJaExiste.
    EXPECT_EQ(erroDe([&] {
                  b.engine.CompactDatabase(b.arquivo, pak, {}, dbEncrypt, QStringLiteral(";PWD=segredo"));
              }),
              Erro::SenhaInvalida);
    // With no locale for the copy, it keeps the source's password, as the two openings below show.
    // The keyword is also accepted as "pwd".
    b.engine.CompactDatabase(b.arquivo, pak, {}, dbEncrypt, QStringLiteral(";PWD=nova"));
    EXPECT_EQ(erroDe([&] { ws.OpenDatabase(pak); }), Erro::SenhaInvalida);
    EXPECT_NO_THROW(ws.OpenDatabase(pak, false, false, QStringLiteral(";pwd=nova")));
    // No password is passed either, yet the error is the existing target: that check comes before
    // the source's password.
    EXPECT_EQ(erroDe([&] { b.engine.CompactDatabase(b.arquivo, pak); }), Erro::BancoJaExiste);
    const QString outraSenha = b.pasta.filePath(QStringLiteral("OUTRA.PAK"));
    // A PWD in the target's locale gives the copy a password of its own, while the last argument
    // still opens the source.
    b.engine.CompactDatabase(b.arquivo, outraSenha,
                             QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=troca"), dbEncrypt,
                             QStringLiteral(";PWD=nova"));
    EXPECT_NO_THROW(ws.OpenDatabase(outraSenha, false, false, QStringLiteral(";PWD=troca")));

    const QString texto = b.pasta.filePath(QStringLiteral("TEXTO.MDB"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(erroDe([&] { ws.OpenDatabase(texto); }), Erro::FormatoNaoReconhecido);
    const QString alheio = b.pasta.filePath(QStringLiteral("ALHEIO.MDB"));
    // This is a valid SQLite file, but one the engine did not create, and it is refused just like
    // the file of plain text. The assertion also stops the test when the sqlite3 tool cannot run.
    ASSERT_EQ(QProcess::execute(QStringLiteral("sqlite3"), {alheio, QStringLiteral("CREATE TABLE t(a)")}), 0);
    EXPECT_EQ(erroDe([&] { ws.OpenDatabase(alheio); }), Erro::FormatoNaoReconhecido);
    // A missing file must be reported, not quietly created by the attempt to open it.
    EXPECT_EQ(erroDe([&] { ws.OpenDatabase(b.pasta.filePath(QStringLiteral("NADA.MDB"))); }),
              Erro::ArquivoNaoEncontrado);
    // Creating never overwrites: a file already at that path is an error, even one the engine
    // cannot open.
    EXPECT_EQ(erroDe([&] { ws.CreateDatabase(alheio); }), Erro::BancoJaExiste);
}

} // namespace
} // namespace zov::engine
