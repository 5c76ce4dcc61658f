// Values reaching SQL: bound parameters through every entry point that takes SQL text, the quoting
// helper for built text, the unit of work, and record sets judged from the parse of their SQL.
#include "BancoDeTeste.h"

#include "engine/Decimal.h"
#include "engine/TextoSql.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"

#include <QDate>
#include <gtest/gtest.h>

namespace zov::engine {
namespace {

using teste::BancoDeTeste;
using teste::erroDe;

// Texts that would change a statement pasted into SQL, or a Like pattern, or a bracketed name.
const QStringList& valoresHostis() {
    // Built once and shared. The position of a text is also its key and its Idade, and tests rely
    // on there being 16 of them with O'Brien first. The texts must differ from each other, since
    // each is expected to find exactly one row.
    static const QStringList v = {
        QStringLiteral("O'Brien"),
        QStringLiteral("dito \"entre aspas\""),
        QStringLiteral("fecha ] colchete"),
        QStringLiteral("[Pessoa]"),
        QStringLiteral("asterisco *"),
        QStringLiteral("*"),
        QStringLiteral("interrogação ?"),
        QStringLiteral("cerquilha #1#"),
        QStringLiteral("cem %"),
        QStringLiteral("a;b"),
        QStringLiteral("x -- comentário"),
        QStringLiteral("linha 1\nlinha 2\r\nlinha 3"),
        QStringLiteral("'; DELETE * FROM Pessoa; --"),
        QStringLiteral("' OR 1=1 OR Obs = '"),
        QStringLiteral(" UNION SELECT * FROM Pessoa"),
        QStringLiteral(""),
    };
    return v;
}

QString chaveDe(int i) {
    return QStringLiteral("v%1").arg(i);
}

// One row per hostile value (in Obs and, cut to its size, in Nome), written through Execute's
// parameters; Sobrenome names the row.
class Parametros_ : public ::testing::Test {
protected:
    // Idade is the index, so ordering by it gives the rows in list order. The cut to 20 turns "';
    // DELETE * FROM Pessoa; --" into "'; DELETE * FROM Pes" in Nome, while Obs keeps the whole
    // text.
    void SetUp() override {
        const QStringList& v = valoresHostis();
        for (int i = 0; i < v.size(); ++i)
            b.db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome, Obs, Idade) VALUES (?, ?, ?, ?)"),
                          {chaveDe(i), v[i].left(20), v[i], i});
    }

    // Sobrenomes of the rows a statement gives, in order.
    QStringList linhas(const QString& sql, const Parametros& valores) {
        // The statement must return a Sobrenome column. No rows gives an empty list.
        auto rs = b.db->OpenRecordset(sql, valores);
        QStringList r;
        while (!rs->Eof()) {
            r << rs->Fields(QStringLiteral("Sobrenome")).Value().toString();
            rs->MoveNext();
        }
        return r;
    }

    BancoDeTeste b;
};

TEST_F(Parametros_, CadaValorDaExatamenteSuaLinhaPorCadaCaminho) {
    const QStringList& v = valoresHostis();
    ASSERT_EQ(b.db->OpenRecordset(QStringLiteral("Pessoa"))->RecordCount(), v.size());
    for (int i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(v[i].toStdString());
        // Comparing whole lists catches an extra row as well as a missing one.
        const QStringList so{chaveDe(i)};
        // OpenRecordset, in a dynaset written through and in a read-only one.
        EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Obs = ?"), {v[i]}), so);
        // DISTINCT makes the record set read-only, and the two marks must each take their own
        // value. Nome is compared with the same cut that SetUp made.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT Sobrenome FROM Pessoa WHERE Nome = ? AND Obs = ?"),
                         {v[i].left(20), v[i]}),
                  so);
        // The quoting helper and the Like escape, for text that must be built.
        EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Obs = ") + Aspas(v[i]), {}), so);
        if (!v[i].isEmpty()) {
            // The escape comes first and the quoting second: * becomes [*] and then '[*]'. Without
            // the escape that value would act as a wildcard and return other rows too.
            EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Obs Like ") + Aspas(EscapaCuringa(v[i])), {}),
                      so);
            // Binding protects the statement but not the pattern: Like still reads the bound text
            // as a pattern, so the escape is needed here as well.
            EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Obs Like ?"), {EscapaCuringa(v[i])}), so);
        }

        // FindFirst/Next/Last/Previous, over the rowid path and over the row-values path.
        for (const char* sql : {"SELECT * FROM Pessoa ORDER BY Idade", "SELECT DISTINCT Sobrenome, Obs FROM Pessoa"}) {
            SCOPED_TRACE(sql);
            auto rs = b.db->OpenRecordset(QString::fromUtf8(sql));
            // Only one row holds the value, so after finding it a search onward must end in
            // NoMatch.
            rs->FindFirst(QStringLiteral("Obs = ?"), {v[i]});
            ASSERT_FALSE(rs->NoMatch());
            EXPECT_EQ(rs->Fields(QStringLiteral("Sobrenome")).Value().toString(), chaveDe(i));
            rs->FindNext(QStringLiteral("Obs = ?"), {v[i]});
            EXPECT_TRUE(rs->NoMatch());
            // FindLast searches from the end, so the failed FindNext before it does not matter.
            // FindPrevious then has nothing left to find.
            rs->FindLast(QStringLiteral("Sobrenome = ? AND Obs = ?"), {chaveDe(i), v[i]});
            ASSERT_FALSE(rs->NoMatch());
            EXPECT_EQ(rs->Fields(QStringLiteral("Sobrenome")).Value().toString(), chaveDe(i));
            rs->FindPrevious(QStringLiteral("Obs = ?"), {v[i]});
            EXPECT_TRUE(rs->NoMatch());
            // The same search with the value quoted into the criterion and nothing bound.
            rs->FindFirst(QStringLiteral("Obs = ") + Aspas(v[i]));
            EXPECT_FALSE(rs->NoMatch());
        }
    }
    // No value changed anything: every row is still there, as written.
    auto rs = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa ORDER BY Idade"));
    // Idade equals the index, so row i must hold text i.
    for (int i = 0; i < v.size(); ++i, rs->MoveNext())
        EXPECT_EQ(rs->Fields(QStringLiteral("Obs")).Value().toString(), v[i]);
}

TEST_F(Parametros_, ExecuteAlteraEApagaSoALinhaDoValor) {
    const QStringList& v = valoresHostis();
    for (int i = 0; i < v.size(); ++i) {
        // Obs is left alone, so each later statement still finds its row by it. The new Nome has a
        // quote of its own, to test a value in SET too.
        b.db->Execute(QStringLiteral("UPDATE Pessoa SET Nome = ? WHERE Obs = ?"), {QStringLiteral("mudou'"), v[i]});
        EXPECT_EQ(b.db->RecordsAffected(), 1) << v[i].toStdString();
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Nome = ?"), {QStringLiteral("mudou'")}).size(),
              v.size());
    for (int i = 0; i < v.size(); ++i) {
        // Exactly one row each time: pasted into the text, a value such as "' OR 1=1 OR Obs = '"
        // would have deleted the others as well.
        b.db->Execute(QStringLiteral("DELETE * FROM Pessoa WHERE Obs = ?"), {v[i]});
        EXPECT_EQ(b.db->RecordsAffected(), 1) << v[i].toStdString();
    }
    EXPECT_EQ(b.db->OpenRecordset(QStringLiteral("Pessoa"))->RecordCount(), 0);
}

TEST_F(Parametros_, RequeryLeDeNovoComOsMesmosValores) {
    const QString valor = valoresHostis()[0];
    auto rs = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa WHERE Obs = ?"), {valor});
    ASSERT_EQ(rs->RecordCount(), 1);
    // A second row with the same Obs, written by another statement. Requery is given no values, so
    // finding both rows shows that the record set kept its own.
    b.db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Obs) VALUES (?, ?)"), {QStringLiteral("outra"), valor});
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(QStringLiteral("Sobrenome")).Value().toString(), QStringLiteral("outra"));
}

// The marks are numbered as they stand in the text, so statements the translation reorders
// (UPDATE through a join) or repeats (TOP n PERCENT) still take each value at its own mark.
TEST_F(Parametros_, MarcasSeguemOTextoMesmoQuandoATraducaoReordena) {
    // In text order the marks are the Nome in the join, the new Obs and the Idade. SQLite writes
    // SET ahead of the joined tables, so numbering the marks after translation would put "O'Brien"
    // into Obs. The join pairs each row with itself through Codigo, and Idade 0 leaves only the
    // first.
    b.db->Execute(QStringLiteral("UPDATE Pessoa AS a INNER JOIN Pessoa AS o ON a.Codigo = o.Codigo AND o.Nome = ? "
                                 "SET a.Obs = ? WHERE a.Idade = ?"),
                  {QStringLiteral("O'Brien"), QStringLiteral("novo"), 0});
    EXPECT_EQ(b.db->RecordsAffected(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Obs = ?"), {QStringLiteral("novo")}),
              QStringList{chaveDe(0)});
    // 16 rows; Idade >= 8 keeps 8, half of them (rounded up) is 4.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOP 50 PERCENT * FROM Pessoa WHERE Idade >= ? ORDER BY Idade"), {8}),
              (QStringList{chaveDe(8), chaveDe(9), chaveDe(10), chaveDe(11)}));
}

TEST_F(Parametros_, ValoresTipadosComparamComoGuardados) {
    auto rs = b.db->OpenRecordset(QStringLiteral("Pessoa"));
    rs->AddNew();
    rs->Fields(QStringLiteral("Sobrenome")).setValue(QStringLiteral("tipado"));
    rs->Fields(QStringLiteral("Ativo")).setValue(true);
    // The text form has a decimal comma: this is 1234.5678, with all four decimals kept for the
    // comparisons below.
    rs->Fields(QStringLiteral("Salario")).setValue(QVariant::fromValue(Decimal::parse(u"1234,5678").value()));
    rs->Fields(QStringLiteral("Peso")).setValue(72.25);
    rs->Fields(QStringLiteral("Nascimento")).setValue(QDate(2003, 2, 15));
    rs->Update();
    const QStringList so{QStringLiteral("tipado")};
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Ativo = ?"), {true}), so);
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Salario = ?"),
                     {QVariant::fromValue(Decimal::parse(u"1234,5678").value())}),
              so);
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Peso = ?"), {72.25}), so);
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Nascimento = ?"), {QDate(2003, 2, 15)}), so);
    // A date and the same date at midnight must find the same stored value.
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Nascimento = ?"),
                     {QDateTime(QDate(2003, 2, 15), QTime(0, 0))}),
              so);
    // The same comparisons with the value written into the text as a literal of the dialect.
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Nascimento = ") + LiteralData(QDate(2003, 2, 15)), {}),
              so);
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Salario = ") +
                         LiteralNumero(Decimal::parse(u"1234,5678").value()),
                     {}),
              so);
    // In SQL nothing equals Null, so a bound Null finds no row, although the SetUp rows were
    // written without a Nascimento.
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM Pessoa WHERE Nascimento Is Null AND Obs = ?"), {QVariant()}),
              QStringList());
}

TEST_F(Parametros_, NumeroErradoDeValoresDa3061EmCadaCaminho) {
    const QString sql = QStringLiteral("SELECT * FROM Pessoa WHERE Obs = ? AND Idade = ?");
    // Too few values, none at all and too many give the same error, so a mismatch is never filled
    // in or ignored.
    EXPECT_EQ(erroDe([&] { b.db->OpenRecordset(sql, {QStringLiteral("a")}); }), Erro::PoucosParametros);
    EXPECT_EQ(erroDe([&] { b.db->OpenRecordset(sql); }), Erro::PoucosParametros);
    // A table opened by name has no marks, so a single value is already one too many.
    EXPECT_EQ(erroDe([&] { b.db->OpenRecordset(QStringLiteral("Pessoa"), {1}, dbOpenTable); }),
              Erro::PoucosParametros);
    EXPECT_EQ(erroDe([&] { b.db->Execute(QStringLiteral("DELETE * FROM Pessoa WHERE Obs = ?")); }),
              Erro::PoucosParametros);
    EXPECT_EQ(erroDe([&] { b.db->Execute(QStringLiteral("DELETE * FROM Pessoa WHERE Obs = ?"), {1, 2}); }),
              Erro::PoucosParametros);
    auto rs = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa"));
    EXPECT_EQ(erroDe([&] { rs->FindFirst(QStringLiteral("Obs = ?")); }), Erro::PoucosParametros);
    // The refused DELETE statements must not have touched any row.
    EXPECT_EQ(b.db->OpenRecordset(QStringLiteral("Pessoa"))->RecordCount(), valoresHostis().size());
}

TEST(TextoSql, LiteraisDoDialeto) {
    // The quote inside is doubled and the line break stays as it is. Of the three quotes at the
    // end, two stand for the last character and one closes the literal.
    EXPECT_EQ(Aspas(QStringLiteral("d'Ávila\n'")), QStringLiteral("'d''Ávila\n'''"));
    // Month first: 5 February is 02/05. An invalid date has no literal and throws.
    EXPECT_EQ(LiteralData(QDate(2003, 2, 5)), QStringLiteral("#02/05/2003#"));
    EXPECT_EQ(erroDe([] { LiteralData(QDate()); }), Erro::ConversaoDeTipo);
    // The comma of the input becomes a point, and the trailing zero is dropped.
    EXPECT_EQ(LiteralNumero(Decimal::parse(u"-1234,50").value()), QStringLiteral("-1234.5"));
    EXPECT_EQ(LiteralNumero(Decimal::parse(u"7").value()), QStringLiteral("7"));
    // Each of * ? # [ is put in brackets of its own. A closing bracket stays as it is, because it
    // has no meaning without an opening one.
    EXPECT_EQ(EscapaCuringa(QStringLiteral("a*b?c#d[e]")), QStringLiteral("a[*]b[?]c[#]d[[]e]"));
}

// ---- unit of work ----

class Unidade : public ::testing::Test {
protected:
    int contagem() { return b.db->OpenRecordset(QStringLiteral("Pessoa"))->RecordCount(); }
    Workspace& ws() { return b.engine.Workspaces(0); }
    BancoDeTeste b;
};

TEST_F(Unidade, SemCommitNadaFicaEComCommitTudoFica) {
    {
        // The unit goes out of scope without commit, and its destructor rolls back both inserts.
        UnidadeTrabalho u(ws());
        b.inserePessoa(QStringLiteral("A"), QStringLiteral("a"));
        b.inserePessoa(QStringLiteral("B"), QStringLiteral("b"));
    }
    EXPECT_EQ(contagem(), 0);
    EXPECT_EQ(ws().nivelTransacao(), 0);
    {
        UnidadeTrabalho u(ws());
        // The same person as before: had the first unit left its row, this would be a duplicate
        // key.
        b.inserePessoa(QStringLiteral("A"), QStringLiteral("a"));
        u.commit();
    }
    EXPECT_EQ(contagem(), 1);
}

TEST_F(Unidade, FalhaNoMeioDesfazAsEscritasJaFeitas) {
    // The second insert throws, so commit is not reached. The unit is destroyed as the exception
    // leaves the lambda, which undoes the first insert before erroDe returns the number.
    const int erro = erroDe([&] {
        UnidadeTrabalho u(ws());
        b.inserePessoa(QStringLiteral("A"), QStringLiteral("a"));
        b.inserePessoa(QStringLiteral("A"), QStringLiteral("a")); // duplicate key: 3022
        u.commit();
    });
    EXPECT_EQ(erro, Erro::ChaveDuplicada);
    EXPECT_EQ(contagem(), 0);
    EXPECT_EQ(ws().nivelTransacao(), 0);
}

TEST_F(Unidade, AninhadaDesfazSoASuaParte) {
    UnidadeTrabalho fora(ws());
    b.inserePessoa(QStringLiteral("A"), QStringLiteral("a"));
    {
        // fora is at level 1, dentro at level 2, and the stray BeginTrans makes level 3. The end
        // of the block must go back to level 1, not just one level down, or fora.commit would act
        // on the wrong transaction.
        UnidadeTrabalho dentro(ws());
        b.inserePessoa(QStringLiteral("B"), QStringLiteral("b"));
        ws().BeginTrans(); // left open by mistake: the unit closes it too
    }
    EXPECT_EQ(ws().nivelTransacao(), 1);
    fora.commit();
    // Only A is left: B went with the inner unit.
    EXPECT_EQ(contagem(), 1);
    // The first commit ended the unit, so a second has no transaction to work on.
    EXPECT_EQ(erroDe([&] { fora.commit(); }), Erro::SemTransacao);
}

// ---- record sets judged from the parse ----

struct CasoAtualizavel {
    // A statement and whether the record set it opens must accept edits.
    const char* sql;
    bool atualizavel;
};

// Holds no state: each case creates a database of its own, so an edit in one cannot affect
// another.
class Atualizavel : public ::testing::TestWithParam<CasoAtualizavel> {};

TEST_P(Atualizavel, DecididoPelaAnaliseNaoPeloTexto) {
    BancoDeTeste b;
    b.inserePessoa(QStringLiteral("Silva"), QStringLiteral("Ana"));
    auto rs = b.db->OpenRecordset(QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(rs->Updatable(), GetParam().atualizavel);
    // For a read-only case the answer of Updatable is all that is checked.
    if (!GetParam().atualizavel) return;
    // An updatable case must return the row inserted above, so the WHERE of a new case has to let
    // Silva, Ana through.
    ASSERT_FALSE(rs->Eof());
    rs->Edit();
    rs->Fields(QStringLiteral("Nome")).setValue(QStringLiteral("Bia"));
    rs->Update();
    // Read through a second record set, to show that the edit reached the table and not only rs.
    EXPECT_EQ(b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa WHERE Nome = 'Bia'"))->RecordCount(), 1);
}

// The updatable cases carry words such as UNION, GROUP BY or a second table inside string
// literals, or a GROUP BY inside a subquery, where a search of the text would judge wrongly. TOP
// only limits the rows, so each still comes from one record. In the read-only cases a result row
// is not tied to one record of one table: grouping, DISTINCT, UNION, an aggregate, or two sources.
INSTANTIATE_TEST_SUITE_P(
    Engine, Atualizavel,
    ::testing::Values(
        CasoAtualizavel{"SELECT * FROM Pessoa WHERE Obs <> ' UNION '", true},
        CasoAtualizavel{"SELECT * FROM Pessoa WHERE Obs <> ' GROUP BY ' AND Obs <> ' HAVING '", true},
        CasoAtualizavel{"select distinctrow * from Pessoa where Nome <> 'SELECT DISTINCT '", true},
        CasoAtualizavel{"SELECT q.Nome, q.Obs FROM Pessoa AS q WHERE q.Obs <> '[Pessoa] AS [x]'", true},
        CasoAtualizavel{"SELECT q.Nome FROM [Pessoa] q WHERE q.Nome <> 'FROM Pessoa, Pessoa'", true},
        CasoAtualizavel{"SELECT Nome FROM Pessoa WHERE Codigo IN (SELECT Codigo FROM Pessoa GROUP BY Codigo)", true},
        CasoAtualizavel{"SELECT TOP 1 * FROM Pessoa", true},
        CasoAtualizavel{"SELECT Nome FROM Pessoa GROUP BY Nome", false},
        CasoAtualizavel{"SELECT DISTINCT Nome FROM Pessoa", false},
        CasoAtualizavel{"SELECT Nome FROM Pessoa UNION SELECT Nome FROM Pessoa", false},
        CasoAtualizavel{"SELECT Nome, Count(*) AS n FROM Pessoa", false},
        CasoAtualizavel{"SELECT a.Nome FROM Pessoa AS a, Pessoa AS b", false},
        CasoAtualizavel{"SELECT a.Nome FROM Pessoa AS a, (SELECT Codigo FROM Pessoa) AS d", false}));

} // namespace
} // namespace zov::engine
