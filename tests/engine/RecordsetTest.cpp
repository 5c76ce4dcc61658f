/*
 * Exercises the engine's record sets on small databases: walking an index, seeking, finding,
 * editing, transactions, and how values are converted on the way to the file and back. Many tests
 * write by one route and check by another, pairing the layer's own calls with sqlite3(), which is
 * given the path of the file and so shows what was really stored. A refusal is checked through
 * erroDe, which gives the number of the error a call raises, or 0 when it raises none. Every test
 * builds its own BancoDeTeste, so row counts and the Codigo numbers some tests rely on start
 * afresh.
 */
#include "BancoDeTeste.h"

#include "engine/DbError.h"
#include "engine/Decimal.h"

#include <QDateTime>
#include <QProcess>
#include <QTimeZone>
#include <ctime>
#include <gtest/gtest.h>

namespace zov::engine {
namespace {

using teste::BancoDeTeste;
using teste::erroDe;
using teste::sqlite3;


// Joins the two key fields of the current row into one text that can be compared. A Null reads as
// empty text here, so "/X" is the row with a Null surname and "Sa/" the one with a Null name.
QString atual(Recordset& rs) {
    return rs.Fields(QStringLiteral("Sobrenome")).Value().toString() + u'/' +
           rs.Fields(QStringLiteral("Nome")).Value().toString();
}

// Surnames and names in mixed case, with accents only where the rest of the text is equal.
class Busca : public ::testing::Test {
protected:
    // The rows go in out of index order, so a walk that merely followed insertion could not match
    // kOrdem. The two Nulls are written by UPDATE afterwards, and the record set is opened last,
    // when the data is complete.
    void SetUp() override {
        for (auto [s, n] : std::initializer_list<std::pair<const char*, const char*>>{{"Souza", "Zé"},
                                                                                      {"alves", "Ana"},
                                                                                      {"Sb", "Bia"},
                                                                                      {"Sá", "Caio"},
                                                                                      {"SOUZA", "José"},
                                                                                      {"Alves", "Maria"},
                                                                                      {"souza", "Jose"},
                                                                                      {"Sa", "Caio"},
                                                                                      {nullptr, "X"},
                                                                                      {"Sa", nullptr}})
            b.inserePessoa(s ? QString::fromUtf8(s) : QString(), n ? QString::fromUtf8(n) : QString());
        // Nulls in the key: the layer stores Null for a null QString only through setValue(QVariant()).
        b.db->Execute(QStringLiteral("UPDATE Pessoa SET Sobrenome = NULL WHERE Nome = 'X'"));
        // Both conditions are needed: there is also a Sa/Caio, which must keep its name, and the
        // empty name singles out the other row.
        b.db->Execute(QStringLiteral("UPDATE Pessoa SET Nome = NULL WHERE Sobrenome = 'Sa' AND Nome = ''"));
        rs = b.db->OpenRecordset(QStringLiteral("Pessoa"), dbOpenTable);
        // Seek and the walking order both depend on this index. The tests derived from this class
        // start with it already chosen.
        rs->setIndex(QStringLiteral("NomeCompleto"));
    }
    // The order of these two members matters: C++ destroys them in reverse, so the record set goes
    // away before the database it reads from.
    BancoDeTeste b;
    std::unique_ptr<Recordset> rs;
};

// Null sorts first; in the descending second field that puts it last among equal surnames.
const QStringList kOrdem{QStringLiteral("/X"),         QStringLiteral("Alves/Maria"),
                         QStringLiteral("alves/Ana"),  QStringLiteral("Sa/Caio"),
                         QStringLiteral("Sa/"),        QStringLiteral("Sá/Caio"),
                         QStringLiteral("Sb/Bia"),     QStringLiteral("Souza/Zé"),
                         QStringLiteral("SOUZA/José"), QStringLiteral("souza/Jose")};

// The index runs up by surname and down by name, which is why Maria comes before Ana under Alves.
// Case does not separate surnames, so Souza, SOUZA and souza form one group ordered by name alone:
// Zé, José, Jose.
TEST_F(Busca, OrdemDoIndiceComCampoDescendenteNosDoisSentidos) {
    QStringList ida, volta;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        ida << atual(*rs);
    EXPECT_EQ(ida, kOrdem);
    // Going backwards, each row is put at the front of the list, so the result can be compared
    // with the same kOrdem. A row skipped or repeated in one direction only would show up here.
    for (rs->MoveLast(); !rs->Bof(); rs->MovePrevious())
        volta.prepend(atual(*rs));
    EXPECT_EQ(volta, kOrdem);
    // The loop ended at Bof, before the first row, and one more step back is an error rather than
    // a silent stay.
    EXPECT_EQ(erroDe([&] { rs->MovePrevious(); }), Erro::SemRegistroAtual);
    EXPECT_EQ(rs->RecordCount(), 10);
}

// A table with no row has no current record and is at both ends, with or without an index: code
// that loops "until Eof" or tests "Bof and Eof" must see an empty table as empty.
TEST(Tabela, VaziaEstaNoInicioENoFimAoMesmoTempo) {
    BancoDeTeste b;
    // The empty string stands for the pass without an index; the other pass selects NomeCompleto
    // before making the same checks.
    for (const QString& indice : {QString(), QStringLiteral("NomeCompleto")}) {
        auto rs = b.db->OpenRecordset(QStringLiteral("Pessoa"), dbOpenTable);
        if (!indice.isEmpty()) rs->setIndex(indice);
        EXPECT_TRUE(rs->Bof());
        EXPECT_TRUE(rs->Eof());
        // A move that fails must not disturb the flags either, hence the second look at Bof and
        // Eof after both errors.
        EXPECT_EQ(erroDe([&] { rs->MoveFirst(); }), Erro::SemRegistroAtual);
        EXPECT_EQ(erroDe([&] { rs->MoveNext(); }), Erro::SemRegistroAtual);
        EXPECT_TRUE(rs->Bof() && rs->Eof());
    }
    b.inserePessoa(QStringLiteral("Souza"), QStringLiteral("Ana"));
    auto rs = b.db->OpenRecordset(QStringLiteral("Pessoa"), dbOpenTable);
    EXPECT_FALSE(rs->Bof() || rs->Eof());
    // The row is removed through the database, not through the record set, which is already open
    // and standing on it. Requery runs the reading again and must arrive at the same empty state
    // as a table that had no rows when opened.
    b.db->Execute(QStringLiteral("DELETE FROM Pessoa"));
    rs->Requery();
    EXPECT_TRUE(rs->Bof() && rs->Eof());
}

// One search and the row it should stop on. The list of keys may be shorter than the index: with
// one value only the surname is compared, and every row with that surname counts as equal.
struct CasoSeek {
    const char* op;
    std::vector<const char*> chaves;
    const char* esperado; // nullptr: NoMatch
};

// Busca is already a googletest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second ::testing::Test base and make the class ambiguous.
class SeekCasos : public Busca, public ::testing::WithParamInterface<CasoSeek> {};

TEST_P(SeekCasos, AchaPrimeiroOuUltimoConformeOperador) {
    const CasoSeek& c = GetParam();
    QVariantList chaves;
    for (const char* k : c.chaves)
        chaves << QString::fromUtf8(k);
    rs->Seek(QString::fromLatin1(c.op), chaves);
    // An ASSERT, because after a failed search there may be no row worth reading, and the
    // comparison below would only add noise.
    ASSERT_EQ(rs->NoMatch(), c.esperado == nullptr) << c.op << " " << c.chaves[0];
    if (c.esperado) {
        EXPECT_EQ(atual(*rs), QString::fromUtf8(c.esperado)) << c.op << " " << c.chaves[0];
    }
}

// "=", ">=" and ">" give the first row that fits in index order, "<" and "<=" the last. With the
// key Sa alone, ">" passes over both Sa rows and stops at Sá/Caio. The descending name turns the
// second value round: after Sa, Bia comes the Null name, and before it Caio; likewise Zz stands
// ahead of Zé, so ">=" with Souza, Zz finds Souza/Zé. Rows with a Null key take part too, as "<"
// with Alves shows by finding /X.
INSTANTIATE_TEST_SUITE_P(
    Operadores, SeekCasos,
    ::testing::Values(CasoSeek{"=", {"ALVES"}, "Alves/Maria"}, CasoSeek{"=", {"souza", "JOSÉ"}, "SOUZA/José"},
                      CasoSeek{"=", {"souza", "jose"}, "souza/Jose"}, CasoSeek{"=", {"Silva"}, nullptr},
                      CasoSeek{">=", {"Sa"}, "Sa/Caio"}, CasoSeek{">", {"Sa"}, "Sá/Caio"},
                      CasoSeek{">=", {"Souza", "Zz"}, "Souza/Zé"}, CasoSeek{">", {"Sb"}, "Souza/Zé"},
                      CasoSeek{"<", {"Sb"}, "Sá/Caio"}, CasoSeek{"<=", {"Sb"}, "Sb/Bia"},
                      CasoSeek{"<=", {"Souza", "José"}, "SOUZA/José"},
                      CasoSeek{"<", {"Souza", "José"}, "Souza/Zé"}, CasoSeek{"<", {"Alves"}, "/X"},
                      CasoSeek{">", {"Sa", "Bia"}, "Sa/"}, CasoSeek{"<", {"Sa", "Bia"}, "Sa/Caio"},
                      CasoSeek{">", {"Souza"}, nullptr}));

// ALVES/ANA collides with the stored alves/Ana because the unique index ignores case. Accents do
// count: the fixture holds both SOUZA/José and souza/Jose without conflict.
TEST_F(Busca, ChaveDuplicadaSemDiferencaDeCaixaEErrosDoSeek) {
    EXPECT_EQ(erroDe([&] { b.inserePessoa(QStringLiteral("ALVES"), QStringLiteral("ANA")); }),
              Erro::ChaveDuplicada);
    EXPECT_EQ(erroDe([&] { rs->Seek(QStringLiteral("=="), {QStringLiteral("x")}); }), Erro::Generico);
    // Three values are more than the two fields of the index can take, so the search is refused
    // instead of dropping the extra one.
    EXPECT_EQ(erroDe([&] { rs->Seek(QStringLiteral("="), {1, 2, 3}); }), Erro::Generico);
    // An empty name takes the index away, and Seek then has no order to search in.
    rs->setIndex(QString());
    EXPECT_EQ(erroDe([&] { rs->Seek(QStringLiteral("="), {1}); }), Erro::SemIndiceAtual);
}

TEST(Valores, TiposGuardadosComoCombinadoENuloSeparadoDoVazio) {
    BancoDeTeste b;
    const QDateTime quando(QDate(2024, 2, 29), QTime(13, 45, 10));
    {
        auto rs = b.db->OpenRecordset(QStringLiteral("Pessoa"));
        rs->AddNew();
        EXPECT_EQ(rs->Fields(QStringLiteral("Nome")).Value(), QVariant(QString())); // default ""
        // The surname is set to Null on purpose while Nome is left at its default, so the same row
        // holds a Null and an empty text to be told apart later.
        rs->Fields(QStringLiteral("Sobrenome")).setValue(QVariant());
        rs->Fields(QStringLiteral("Ativo")).setValue(true);
        // Currency keeps four decimal places. The text 12,34565, with its decimal comma, must end
        // as 12.3456 and not 12.3457, which is the value 123456 counted in ten-thousandths.
        rs->Fields(QStringLiteral("Salario")).setValue(QVariant::fromValue(*Decimal::parse(u"12,34565")));
        rs->Fields(QStringLiteral("Nascimento")).setValue(quando);
        // The length is given because the first byte is zero; taken as a plain C string the value
        // would be empty.
        rs->Fields(QStringLiteral("Foto")).setValue(QByteArray("\x00\x01", 2));
        rs->Update();
        rs->AddNew();
        rs->Fields(QStringLiteral("Sobrenome")).setValue(QStringLiteral("B"));
        rs->Fields(QStringLiteral("Nascimento")).setValue(QDate(1999, 12, 31));
        rs->Update();
    }
    // quote() makes Null and '' look different in the output, which a bare column would not. True
    // is stored as -1 and false as 0, and a date set without a time is written without one. The
    // second row's photo was left unset, and hex() of a Null gives the empty end of its line.
    EXPECT_EQ(sqlite3(b.arquivo, QStringLiteral("SELECT Codigo, quote(Sobrenome), quote(Nome), Ativo, "
                                                "Salario, Nascimento, hex(Foto) FROM Pessoa")),
              QStringLiteral("1|NULL|''|-1|12.3456|2024-02-29 13:45:10|0001\n2|'B'|''|0|0.0|1999-12-31|"));
    auto rs = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa ORDER BY Codigo"));
    // Null comes back as an invalid QVariant, while the empty text next to it is still a valid
    // QString.
    EXPECT_FALSE(rs->Fields(QStringLiteral("Sobrenome")).Value().isValid());
    EXPECT_EQ(rs->Fields(QStringLiteral("Nome")).Value().typeId(), QMetaType::QString);
    EXPECT_EQ(rs->Fields(QStringLiteral("Ativo")).Value(), QVariant(true));
    EXPECT_EQ(rs->Fields(QStringLiteral("Salario")).Value().value<Decimal>(), Decimal::fromRaw(123456));
    EXPECT_EQ(rs->Fields(QStringLiteral("Nascimento")).Value().toDateTime(), quando);
    EXPECT_FALSE(rs->Fields(QStringLiteral("Foto")).Value().isNull());
    EXPECT_EQ(rs->Fields(QStringLiteral("Sobrenome")).SourceTable, QStringLiteral("Pessoa"));
    // The second row holds a bare date in the file; turned into a date and time it must be
    // midnight of that same day.
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(QStringLiteral("Nascimento")).Value().toDateTime(),
              QDateTime(QDate(1999, 12, 31), QTime(0, 0)));
    EXPECT_EQ(rs->Fields(QStringLiteral("Ativo")).Value(), QVariant(false));
}

// Runs one record set through the engine's refusals in order, each step relying on the state the
// one before it left. A refused setValue or Update does not end the AddNew: the same new row is
// corrected field by field until it can be stored.
TEST(Escrita, ErrosDoMotor) {
    BancoDeTeste b;
    TableDef t("Chaves");
    Field k("K", dbText, 5);
    t.Fields.Append(k);
    Field obrigatorio("Obrig", dbLong);
    obrigatorio.Required = true;
    t.Fields.Append(obrigatorio);
    Index pk("Primaria", "K");
    pk.Primary = true;
    t.Indexes.Append(pk);
    b.db->TableDefs().Append(t);
    auto rs = b.db->OpenRecordset(QStringLiteral("Chaves"));
    EXPECT_EQ(erroDe([&] { rs->Update(); }), Erro::UpdateSemEdit);
    EXPECT_EQ(erroDe([&] { rs->Edit(); }), Erro::SemRegistroAtual);
    rs->AddNew();
    // Six characters against a field of five: the length is checked when the value is assigned,
    // before Update.
    EXPECT_EQ(erroDe([&] { rs->Fields(QStringLiteral("K")).setValue(QStringLiteral("123456")); }),
              Erro::CampoPequeno);
    EXPECT_EQ(erroDe([&] { rs->Fields(QStringLiteral("Obrig")).setValue(QStringLiteral("abc")); }),
              Erro::ConversaoDeTipo);
    // Both fields are still empty here, because the two assignments above were refused. The
    // missing primary key is reported first; once K has a value, the same Update complains of the
    // required field instead.
    EXPECT_EQ(erroDe([&] { rs->Update(); }), Erro::ChaveNula);
    rs->Fields(QStringLiteral("K")).setValue(QStringLiteral("a"));
    EXPECT_EQ(erroDe([&] { rs->Update(); }), Erro::CampoObrigatorio);
    rs->Fields(QStringLiteral("Obrig")).setValue(1);
    rs->Update();
    // 'A' repeats the stored 'a', since the primary key ignores case. The next statement shows
    // that the field's length also holds for SQL, not just for setValue.
    EXPECT_EQ(erroDe([&] { b.db->Execute(QStringLiteral("INSERT INTO Chaves VALUES ('A', 2)")); }),
              Erro::ChaveDuplicada);
    EXPECT_EQ(erroDe([&] { b.db->Execute(QStringLiteral("INSERT INTO Chaves VALUES ('abcdef', 2)")); }),
              Erro::CampoPequeno);
    EXPECT_EQ(erroDe([&] { b.db->Execute(QStringLiteral("SELECT * FROM Chaves")); }), Erro::ConsultaSelecao);
    EXPECT_EQ(erroDe([&] { b.db->Execute(QStringLiteral("DELETE FROM Nada")); }), Erro::TabelaNaoEncontrada);
    // The table has one row, so a single MoveNext reaches Eof. From there both another move and a
    // read of a field report that there is no current record.
    rs->MoveFirst();
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(erroDe([&] { rs->MoveNext(); }), Erro::SemRegistroAtual);
    EXPECT_EQ(erroDe([&] { rs->Fields(0).Value(); }), Erro::SemRegistroAtual);
    // The record set is released before its database is closed, so that the file can be opened
    // again below for reading only.
    rs.reset();
    b.db->Close();

    auto leitura = b.engine.Workspaces(0).OpenDatabase(b.arquivo, false, true);
    EXPECT_EQ(erroDe([&] { leitura->Execute(QStringLiteral("DELETE FROM Chaves")); }), Erro::NaoAtualizavel);
    auto r = leitura->OpenRecordset(QStringLiteral("Chaves"));
    EXPECT_EQ(erroDe([&] { r->Edit(); }), Erro::NaoAtualizavel);
}

// Follows one updatable query through searching, editing, adding and deleting. By age its rows are
// Reis 20, Lima 30 and Melo 40, and the searches walk in that order.
TEST(Dynaset, AtualizavelComFindBookmarkEAlias) {
    BancoDeTeste b;
    b.inserePessoa(QStringLiteral("Lima"), QStringLiteral("Ana"), 30);
    b.inserePessoa(QStringLiteral("Reis"), QStringLiteral("Rui"), 20);
    b.inserePessoa(QStringLiteral("Melo"), QStringLiteral("ANA"), 40);
    auto rs = b.db->OpenRecordset(QStringLiteral(
        "SELECT Sobrenome, Nome AS Primeiro, Idade FROM Pessoa WHERE Idade > 0 ORDER BY Idade"));
    ASSERT_TRUE(rs->Updatable());
    EXPECT_EQ(rs->Fields(QStringLiteral("Primeiro")).SourceField, QStringLiteral("Nome"));
    // The criterion uses the query's alias, not the table's field name, and matches without regard
    // to case: 'ana' finds Ana and later ANA.
    rs->FindFirst(QStringLiteral("Primeiro = 'ana'"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields(0).Value(), QVariant(QStringLiteral("Lima")));
    const QByteArray lima = rs->Bookmark();
    rs->FindNext(QStringLiteral("Primeiro = 'ana'"));
    EXPECT_EQ(rs->Fields(0).Value(), QVariant(QStringLiteral("Melo")));
    // A search that finds nothing sets NoMatch and leaves the current row where it was, on Melo.
    rs->FindNext(QStringLiteral("Primeiro = 'ana'"));
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->Fields(0).Value(), QVariant(QStringLiteral("Melo")));
    // Reis (20) and Lima (30) both fit; the last of them in the query's order is Lima.
    rs->FindLast(QStringLiteral("Idade < 35"));
    EXPECT_EQ(rs->Fields(0).Value(), QVariant(QStringLiteral("Lima")));

    rs->setBookmark(lima);
    rs->Edit();
    rs->Fields(QStringLiteral("Primeiro")).setValue(QStringLiteral("Alice"));
    // During an edit the stored value stays available beside the new one. After Update,
    // LastModified must equal the bookmark taken earlier, since the edit changed the row but not
    // its identity.
    EXPECT_EQ(rs->Fields(QStringLiteral("Primeiro")).OriginalValue(), QVariant(QStringLiteral("Ana")));
    rs->Update();
    EXPECT_EQ(rs->LastModified(), lima);
    // COLLATE BINARY compares the bytes, so the check does not depend on the column's own
    // collation.
    EXPECT_EQ(
        sqlite3(b.arquivo, QStringLiteral("SELECT Nome FROM Pessoa WHERE Sobrenome='Lima' COLLATE BINARY")),
        QStringLiteral("Alice"));
    rs->AddNew();
    rs->Fields(QStringLiteral("Sobrenome")).setValue(QStringLiteral("Novo"));
    rs->Fields(QStringLiteral("Idade")).setValue(1);
    rs->Update();
    // The bookmark is how the code gets to the row it has just added. Its age of 1 would put it
    // first in the query, but that order is not what is tested here.
    rs->setBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields(0).Value(), QVariant(QStringLiteral("Novo")));
    EXPECT_EQ(rs->RecordCount(), 4);
    // Deleting does not move on: the record set stays on the deleted row, and reading it is an
    // error until something moves.
    rs->Delete();
    EXPECT_EQ(erroDe([&] { rs->Fields(0).Value(); }), Erro::RegistroExcluido);
    Field& sobrenome = rs->Fields(QStringLiteral("Sobrenome")); // bound once, as a window does
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 3);
    // The Field object must survive Requery at the same address, because callers hold references
    // to it. Its value then follows the new current row, the youngest, Reis.
    EXPECT_EQ(&rs->Fields(QStringLiteral("Sobrenome")), &sobrenome);
    EXPECT_EQ(sobrenome.Value(), QVariant(QStringLiteral("Reis")));

    auto apelido = b.db->OpenRecordset(QStringLiteral("SELECT p.Nome FROM Pessoa AS p WHERE p.Idade = 20"));
    EXPECT_TRUE(apelido->Updatable());
    apelido->Edit();
    apelido->Fields(0).setValue(QStringLiteral("Rute"));
    apelido->Update();
    EXPECT_EQ(sqlite3(b.arquivo, QStringLiteral("SELECT Nome FROM Pessoa WHERE Idade = 20")),
              QStringLiteral("Rute"));

    // A row of a grouping or of DISTINCT may stand for several stored rows, so there is no single
    // one to write back to.
    for (const char* sql :
         {"SELECT Idade, count(*) AS n FROM Pessoa GROUP BY Idade", "SELECT DISTINCT Nome FROM Pessoa"}) {
        auto ro = b.db->OpenRecordset(QString::fromLatin1(sql));
        EXPECT_FALSE(ro->Updatable()) << sql;
        EXPECT_EQ(erroDe([&] { ro->Edit(); }), Erro::NaoAtualizavel);
    }
    auto snap = b.db->OpenRecordset(QStringLiteral("Pessoa"), dbOpenSnapshot);
    EXPECT_FALSE(snap->Updatable());
    EXPECT_EQ(snap->RecordCount(), 3);
}

// A dynaset writes to the row its rowid names, so a column of the same table reached through
// another reference (self-join, derived table) would change someone else's row.
TEST(Dynaset, AtualizavelSoComATabelaUmaVezNoFrom) {
    BancoDeTeste b;
    b.inserePessoa(QStringLiteral("Lima"), QStringLiteral("Ana"), 30);
    b.inserePessoa(QStringLiteral("Reis"), QStringLiteral("Rui"), 20);
    b.db->Execute(QStringLiteral("UPDATE Pessoa SET Nivel = 1 WHERE Sobrenome = 'Reis'")); // Ana leads Rui
    const QString nomes = QStringLiteral("SELECT Sobrenome || '/' || Nome FROM Pessoa ORDER BY Codigo");
    const QString antes = sqlite3(b.arquivo, nomes);
    for (const char* sql :
         {"SELECT e.Sobrenome, c.Nome AS NomeChefe FROM Pessoa AS e INNER JOIN Pessoa AS c ON e.Nivel = "
          "c.Codigo",
          "SELECT e.Nome FROM Pessoa AS e, Pessoa AS c WHERE e.Nivel = c.Codigo",
          "SELECT p.Nome FROM Pessoa AS p, (SELECT Max(Idade) AS m FROM Pessoa) AS d WHERE p.Idade < d.m"}) {
        auto rs = b.db->OpenRecordset(QString::fromLatin1(sql));
        // Each query yields exactly one row, so the refusal of Edit cannot be mistaken for the
        // lack of a current record.
        ASSERT_EQ(rs->RecordCount(), 1) << sql;
        EXPECT_FALSE(rs->Updatable()) << sql;
        EXPECT_EQ(erroDe([&] { rs->Edit(); }), Erro::NaoAtualizavel) << sql;
        EXPECT_EQ(erroDe([&] { rs->Fields(0).setValue(QStringLiteral("X")); }), Erro::UpdateSemEdit) << sql;
    }
    EXPECT_EQ(sqlite3(b.arquivo, nomes), antes);

    // Here Pessoa also appears more than once, but the extra mentions sit in subqueries of WHERE
    // or of the column list, not in the outer FROM, so each row still names one stored row.
    const char* atualizaveis[] = {
        "SELECT * FROM Pessoa WHERE Idade = (SELECT Max(Idade) FROM Pessoa)",
        "SELECT Nome, (SELECT Count(*) FROM Pessoa) AS n FROM Pessoa WHERE Idade > 25",
        "SELECT * FROM Pessoa WHERE Sobrenome = 'Lima'"};
    for (int i = 0; i < 3; ++i) {
        auto rs = b.db->OpenRecordset(QString::fromLatin1(atualizaveis[i]));
        ASSERT_TRUE(rs->Updatable()) << atualizaveis[i];
        rs->Edit();
        // The three queries must all land on Lima, and each pass writes a different name (Nova0,
        // Nova1, Nova2), so a write that failed could not pass on the strength of the previous
        // one.
        rs->Fields(QStringLiteral("Nome")).setValue(QStringLiteral("Nova%1").arg(i));
        rs->Update();
        EXPECT_EQ(sqlite3(b.arquivo,
                          QStringLiteral("SELECT Nome FROM Pessoa WHERE Sobrenome = 'Lima' COLLATE BINARY")),
                  QStringLiteral("Nova%1").arg(i));
    }
    EXPECT_EQ(
        sqlite3(b.arquivo, QStringLiteral("SELECT Nome FROM Pessoa WHERE Sobrenome = 'Reis' COLLATE BINARY")),
        QStringLiteral("Rui"));
}

// Stored values written by another tool, at the edges of the dynaset's packed form (integer
// widths, 1- and 4-byte text lengths, empty versus Null, texts that are not dates): a dynaset
// must hand out exactly what a table-type record set reads from the file, on every read.
TEST(Dynaset, ValoresGuardadosIguaisAosDaTabela) {
    BancoDeTeste b;
    TableDef t("Guardados");
    for (const auto& [nome, tipo] :
         std::initializer_list<std::pair<const char*, int>>{{"Inteiro", dbLong},
                                                            {"Sim", dbBoolean},
                                                            {"Dinheiro", dbCurrency},
                                                            {"Real", dbDouble},
                                                            {"Unico", dbSingle},
                                                            {"Quando", dbDate},
                                                            {"Texto", dbMemo},
                                                            {"Foto", dbLongBinary}})
        t.Fields.Append(Field(QString::fromLatin1(nome), tipo));
    b.db->TableDefs().Append(t);
    // The values follow the order of the fields above. The whole numbers step over the edges of
    // the signed widths: 127 and 128 for one byte, -129 below it, 32768 past two bytes,
    // -2147483649 past four, then the largest of 64 bits. Other columns hold a kind their type
    // does not expect, such as 'x' in a single or 12 in a memo.
    const QString linhas[] = {
        "127, 1, 0.5, 1e300, 1.5, '2024-02-29', '', x''",
        "128, 0, 12.3456, -0.0, 3, '2024-02-29 13:45:10', NULL, NULL",
        "-129, -1, -92233720368547.5807, 2, 'x', '1899-12-30 08:00:00', printf('%.254c', 'a'), zeroblob(300)",
        "32768, 7, 3, '12,5', NULL, 'abcd-01-01', printf('%.255c', 'b'), x'00ff'",
        "-2147483649, NULL, NULL, NULL, 2.5, '2024-13-01', printf('%.70000c', 'c'), NULL",
        "9223372036854775807, '1', 'texto', 7, NULL, '2024-02-2é', 'Sá e çã', NULL",
        "1.75, 2.5, 1, 'a', NULL, 45000.5, 12, 3.5",
    };
    for (const QString& valores : linhas)
        sqlite3(b.arquivo, QStringLiteral("INSERT INTO Guardados VALUES (%1)").arg(valores));
    auto tabela = b.db->OpenRecordset(QStringLiteral("Guardados"));
    auto dyn = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Guardados"));
    ASSERT_EQ(dyn->RecordCount(), int(std::size(linhas)));
    for (int linha = 0; !tabela->Eof(); ++linha, tabela->MoveNext(), dyn->MoveNext()) {
        ASSERT_FALSE(dyn->Eof());
        for (int c = 0; c < tabela->Fields().Count(); ++c) {
            const QVariant esperado = tabela->Fields(c).Value();
            // Repeating the read checks that later reads of a field agree with the first one, in
            // type as well as value. The type is compared apart because QVariant can find values
            // of different numeric types equal.
            for (int leitura = 0; leitura < 3; ++leitura) {
                const QVariant v = dyn->Fields(c).Value();
                EXPECT_EQ(v.typeId(), esperado.typeId()) << linha << ' ' << c;
                EXPECT_EQ(v, esperado) << linha << ' ' << c << ' ' << v.toString().left(20).toStdString();
                // Only a Null is null: readers that test isNull() must see every stored text.
                EXPECT_EQ(v.isNull(), !esperado.isValid()) << linha << ' ' << c;
            }
        }
    }
    // A row read again from the file (another station changed it) shows its new values.
    dyn->MoveFirst();
    // The old value is read twice before the file changes behind the record set's back. Setting
    // the bookmark to the current row is then what brings the row in again with its new text.
    EXPECT_EQ(dyn->Fields(QStringLiteral("Texto")).Value(), QVariant(QString()));
    EXPECT_EQ(dyn->Fields(QStringLiteral("Texto")).Value(), QVariant(QString()));
    sqlite3(b.arquivo, QStringLiteral("UPDATE Guardados SET Texto = 'novo' WHERE Inteiro = 127"));
    dyn->setBookmark(dyn->Bookmark());
    EXPECT_EQ(dyn->Fields(QStringLiteral("Texto")).Value(), QVariant(QStringLiteral("novo")));
}

// Texts stored in a date field at the edges of the calendar (leap days, the first and last years,
// months and days out of range, texts that are no date): a dynaset reads each as a table-type
// record set does, a date where the text is one and the text itself where it is not.
TEST(Dynaset, DatasGuardadasIguaisAsDaTabela) {
    struct Caso {
        const char* guardado;
        QVariant lido; // invalid: the text itself
    };
    // Century years are leap only when divisible by 400, so 29 February exists in 1600 and 2000
    // but not in 1900 or 2100. The form is strict as well: a one-digit month, a "T" before the
    // time or the hour 24 leaves the value as text. A day alone reads as QDate, a day with a time
    // as QDateTime.
    const Caso casos[] = {
        {"2000-02-29", QDate(2000, 2, 29)},
        {"1900-02-29", {}},
        {"2100-02-28", QDate(2100, 2, 28)},
        {"2100-02-29", {}},
        {"1600-02-29", QDate(1600, 2, 29)},
        {"2023-02-29", {}},
        {"0000-01-01", {}},
        {"0001-01-01", QDate(1, 1, 1)},
        {"9999-12-31", QDate(9999, 12, 31)},
        {"1899-12-30", QDate(1899, 12, 30)},
        {"1970-01-01", QDate(1970, 1, 1)},
        {"2024-03-01", QDate(2024, 3, 1)},
        {"2024-04-30", QDate(2024, 4, 30)},
        {"2024-04-31", {}},
        {"2024-12-31", QDate(2024, 12, 31)},
        {"2024-13-01", {}},
        {"2024-00-10", {}},
        {"2024-01-00", {}},
        {"2024-01-32", {}},
        {"2024-1-01", {}},
        {"2024-02-29 23:59:59", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
        {"2024-02-30 10:00:00", {}},
        {"2024-02-29 24:00:00", {}},
        {"2024-02-29T10:00:00", {}},
    };
    BancoDeTeste b;
    TableDef t("Datas");
    t.Fields.Append(Field(QStringLiteral("Ordem"), dbLong));
    t.Fields.Append(Field(QStringLiteral("Quando"), dbDate));
    b.db->TableDefs().Append(t);
    for (size_t i = 0; i < std::size(casos); ++i)
        sqlite3(b.arquivo,
                QStringLiteral("INSERT INTO Datas VALUES (%1, '%2')").arg(i).arg(QLatin1String(casos[i].guardado)));
    auto tabela = b.db->OpenRecordset(QStringLiteral("Datas")); // in the order of insertion
    auto dyn = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Datas"));
    for (const Caso& c : casos) {
        ASSERT_FALSE(dyn->Eof());
        ASSERT_FALSE(tabela->Eof());
        const QVariant esperado = c.lido.isValid() ? c.lido : QVariant(QString::fromLatin1(c.guardado));
        // Both record sets are held to the same written expectation, not merely to each other, so
        // an error they shared would still be caught.
        for (Recordset* rs : {tabela.get(), dyn.get()}) {
            const QVariant v = rs->Fields(QStringLiteral("Quando")).Value();
            EXPECT_EQ(v.typeId(), esperado.typeId()) << c.guardado << ' ' << rs->Type();
            EXPECT_EQ(v, esperado) << c.guardado << ' ' << rs->Type();
        }
        tabela->MoveNext();
        dyn->MoveNext();
    }
}

// A value read again on the same row comes without the row's checks: closing the record set or
// the database, deleting the row and an edit must still be seen by the next read.
TEST(Dynaset, ReleituraNaMesmaLinhaVeFechamentoExclusaoEEdicao) {
    BancoDeTeste b;
    b.inserePessoa(QStringLiteral("Silva"), QStringLiteral("Ana"), 30);
    b.inserePessoa(QStringLiteral("Lima"), QStringLiteral("Rui"), 40);
    auto rs = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa ORDER BY Codigo"));
    Field& nome = rs->Fields(QStringLiteral("Nome"));
    EXPECT_EQ(nome.Value(), QVariant(QStringLiteral("Ana")));
    // While the edit is open the field reads the pending value; CancelUpdate drops it, and the
    // next read must go back to the stored one.
    rs->Edit();
    nome.setValue(QStringLiteral("Bia"));
    EXPECT_EQ(nome.Value(), QVariant(QStringLiteral("Bia")));
    rs->CancelUpdate();
    EXPECT_EQ(nome.Value(), QVariant(QStringLiteral("Ana")));
    rs->Delete();
    EXPECT_EQ(erroDe([&] { nome.Value(); }), Erro::RegistroExcluido);
    // The deleted row still serves as a place to move from: the next row is Rui's.
    rs->MoveNext();
    EXPECT_EQ(nome.Value(), QVariant(QStringLiteral("Rui")));
    rs->Close();
    // Only the fact of an error matters here, not its number, so the test accepts any that is not
    // 0.
    EXPECT_NE(erroDe([&] { nome.Value(); }), 0);
    auto outro = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa"));
    Field& idade = outro->Fields(QStringLiteral("Idade"));
    EXPECT_EQ(idade.Value(), QVariant(40));
    b.db->Close();
    EXPECT_NE(erroDe([&] { idade.Value(); }), 0);
}

// An integer beyond what its field holds is refused, never stored to come back as another number.
TEST(Valores, InteiroForaDoTipoRecusado) {
    struct Caso {
        const char* campo;
        QVariant valor;
        int erro;
    };
    // The limits are those of 32 bits, 16 bits and an unsigned byte: 2147483647, -32768 and 255
    // pass, while 32768, 256 and -1 do not. Doubles are checked too, one of them just one below
    // the lowest long.
    const Caso casos[] = {
        {"Longo", QVariant(2147483647LL), 0},
        {"Longo", QVariant(3000000000LL), Erro::ConversaoDeTipo},
        {"Longo", QVariant(-2147483649.0), Erro::ConversaoDeTipo},
        {"Longo", QVariant(1e20), Erro::ConversaoDeTipo},
        {"Inteiro", QVariant(-32768), 0},
        {"Inteiro", QVariant(32768), Erro::ConversaoDeTipo},
        {"Byte", QVariant(255), 0},
        {"Byte", QVariant(256), Erro::ConversaoDeTipo},
        {"Byte", QVariant(-1), Erro::ConversaoDeTipo},
    };
    BancoDeTeste b;
    TableDef t("Numeros");
    t.Fields.Append(Field(QStringLiteral("Longo"), dbLong));
    t.Fields.Append(Field(QStringLiteral("Inteiro"), dbInteger));
    t.Fields.Append(Field(QStringLiteral("Byte"), dbByte));
    b.db->TableDefs().Append(t);
    auto rs = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Numeros"));
    for (const Caso& c : casos) {
        const QString campo = QString::fromLatin1(c.campo);
        rs->AddNew();
        EXPECT_EQ(erroDe([&] { rs->Fields(campo).setValue(c.valor); }), c.erro)
            << c.campo << ' ' << c.valor.toString().toStdString();
        // The row is stored even when the value was refused, with that field left unset. So a
        // refusal costs the one assignment and not the whole AddNew.
        rs->Update();
        rs->setBookmark(rs->LastModified());
        if (c.erro == 0) {
            EXPECT_EQ(rs->Fields(campo).Value().toLongLong(), c.valor.toLongLong()) << c.campo;
        }
    }
}

// A computed column takes the long type of its first value; a later value beyond 32 bits (a large
// sum, a product) must still come back as itself, through the dynaset and through the file.
TEST(Dynaset, ColunaCalculadaInteiraAlemDe32Bits) {
    BancoDeTeste b;
    b.inserePessoa(QStringLiteral("A"), QString(), 2);
    b.inserePessoa(QStringLiteral("B"), QString(), 3);
    // With ages 2 and 3 the column gives 2000000000, which fits in 32 bits, and then 3000000000,
    // which does not. Cut to 32 bits the second would come back as -1294967296.
    auto rs =
        b.db->OpenRecordset(QStringLiteral("SELECT Idade * 1000000000 AS Grande FROM Pessoa ORDER BY Idade"));
    EXPECT_EQ(rs->Fields(0).Type, dbLong);
    EXPECT_EQ(rs->Fields(0).Value().toLongLong(), 2000000000LL);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(0).Value().toLongLong(), 3000000000LL);
}

// The stations run in Brazil's time zone, whose midnights fell in a summer-time gap on some days
// up to 2019 and whose 1899 offset was not a whole hour: a date written and read back must keep
// its calendar day and wall-clock time whatever the zone does.
class FusoDeBrasilia : public ::testing::Test {
protected:
    // tzset makes the C library take up the changed variable. TZ belongs to the whole process, so
    // the old value is kept for TearDown to put back before other tests run.
    void SetUp() override {
        antes_ = qgetenv("TZ");
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
    }
    void TearDown() override {
        // qgetenv gives a null array for a variable that did not exist; that case is restored by
        // removing TZ, not by leaving it empty.
        if (antes_.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", antes_);
        tzset();
    }

private:
    QByteArray antes_;
};

TEST_F(FusoDeBrasilia, DataGravadaELidaDeVoltaNaoMuda) {
    struct Caso {
        QVariant escrito;
        const char* guardado;
        QVariant lido;
    };
    const QDateTime meioDia(QDate(2003, 2, 15), QTime(12, 0));
    const QDateTime emUtc(QDate(2003, 2, 15), QTime(13, 30, 15), QTimeZone::utc());
    // Day 37667.5 counts from 1899-12-30, and the half is noon. Text dates are read day first, so
    // 04/11/2018 is 4 November, a day whose midnight was skipped in this zone, which makes 00:30 a
    // time that did not exist there. A time alone is placed on day zero. The UTC value is stored
    // as local time, 13:30:15 becoming 11:30:15 under the two-hour summer offset, and must read
    // back as the same instant.
    const Caso casos[] = {
        {QVariant(37667.5), "2003-02-15 12:00:00", QVariant(meioDia)}, // the engine's day number
        {QVariant(QStringLiteral("04/11/2018")), "2018-11-04", QVariant(QDate(2018, 11, 4))},
        {QVariant(QStringLiteral("04/11/2018 00:30:00")), "2018-11-04 00:30:00",
         QVariant(QDateTime(QDate(2018, 11, 4), QTime(0, 30)))},
        {QVariant(QTime(10, 30, 15)), "1899-12-30 10:30:15",
         QVariant(QDateTime(QDate(1899, 12, 30), QTime(10, 30, 15)))},
        {QVariant(emUtc), "2003-02-15 11:30:15", QVariant(emUtc)},
    };
    BancoDeTeste b;
    int codigo = 0;
    for (const Caso& c : casos) {
        // Codigo is numbered from 1 in a new database, so this counter names the row just added in
        // both queries below.
        ++codigo;
        auto rs = b.db->OpenRecordset(QStringLiteral("Pessoa"));
        rs->AddNew();
        rs->Fields(QStringLiteral("Sobrenome")).setValue(QString::number(codigo)); // unique with Nome
        rs->Fields(QStringLiteral("Nascimento")).setValue(c.escrito);
        rs->Update();
        EXPECT_EQ(
            sqlite3(b.arquivo, QStringLiteral("SELECT Nascimento FROM Pessoa WHERE Codigo = %1").arg(codigo)),
            QString::fromLatin1(c.guardado))
            << c.escrito.toString().toStdString();
        auto lido = b.db->OpenRecordset(
            QStringLiteral("SELECT Nascimento FROM Pessoa WHERE Codigo = %1").arg(codigo));
        const QVariant v = lido->Fields(0).Value();
        EXPECT_EQ(v.typeId(), c.lido.typeId()) << c.escrito.toString().toStdString();
        EXPECT_EQ(v, c.lido) << c.escrito.toString().toStdString() << " -> " << v.toString().toStdString();
    }
}

// An invalid date is refused, as an invalid day is, rather than stored as a text that is no date.
TEST(Valores, DataInvalidaRecusada) {
    BancoDeTeste b;
    auto rs = b.db->OpenRecordset(QStringLiteral("Pessoa"));
    rs->AddNew();
    for (const QVariant& v : {QVariant(QDate()), QVariant(QDateTime()), QVariant(QTime())})
        EXPECT_EQ(erroDe([&] { rs->Fields(QStringLiteral("Nascimento")).setValue(v); }),
                  Erro::ConversaoDeTipo)
            << v.typeName();
}

// An inner Rollback undoes just what came after its own BeginTrans: 'Sai' is lost, and 'Fica'
// survives because the outer level is committed. The third name shows that a later transaction
// undone on its own leaves the committed row alone.
TEST(Transacao, AninhadasComRollbackParcial) {
    BancoDeTeste b;
    Workspace& ws = b.engine.Workspaces(0);
    ws.BeginTrans();
    b.inserePessoa(QStringLiteral("Fica"), QString());
    ws.BeginTrans();
    b.inserePessoa(QStringLiteral("Sai"), QString());
    ws.Rollback();
    ws.CommitTrans();
    ws.BeginTrans();
    b.inserePessoa(QStringLiteral("Tambem sai"), QString());
    ws.Rollback();
    EXPECT_EQ(sqlite3(b.arquivo, QStringLiteral("SELECT Sobrenome FROM Pessoa")), QStringLiteral("Fica"));
    EXPECT_EQ(erroDe([&] { ws.CommitTrans(); }), Erro::SemTransacao);
    // Five levels may be open at once and the sixth is refused. The refused call adds no level, so
    // five Rollbacks are enough to close them all.
    for (int i = 0; i < 5; ++i)
        ws.BeginTrans();
    EXPECT_EQ(erroDe([&] { ws.BeginTrans(); }), Erro::TransacoesDemais);
    for (int i = 0; i < 5; ++i)
        ws.Rollback();
}

// A stored currency beyond the fixed-point range reads as the engine's numeric overflow, through
// either kind of record set, and the record set stays usable.
TEST(Moeda, ForaDoIntervaloDaEstouroNumerico) {
    BancoDeTeste b;
    TableDef t("Valores");
    t.Fields.Append(Field(QStringLiteral("Codigo"), dbLong));
    t.Fields.Append(Field(QStringLiteral("Dinheiro"), dbCurrency));
    b.db->TableDefs().Append(t);
    // Currency counts ten-thousandths, and in 64 bits the lowest such value is
    // -922337203685477.5808. The number written here looks just inside it, but doubles of this
    // size are 0.125 apart, so it is held as -922337203685477.625, which is outside.
    sqlite3(b.arquivo, QStringLiteral("INSERT INTO Valores VALUES (1, -922337203685477.58), (2, 10.5)"));
    for (const QString& fonte : {QStringLiteral("Valores"), QStringLiteral("SELECT * FROM Valores")}) {
        auto rs = b.db->OpenRecordset(fonte);
        try {
            rs->Fields(QStringLiteral("Dinheiro")).Value();
            ADD_FAILURE() << "sem erro em " << fonte.toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.numero(), Erro::EstouroNumerico);
        }
        // The second row must still be reachable and readable after the error on the first.
        rs->MoveNext();
        EXPECT_EQ(rs->Fields(QStringLiteral("Dinheiro")).Value().value<zov::Decimal>(),
                  zov::Decimal::fromDouble(10.5));
    }
}

} // namespace
} // namespace zov::engine
