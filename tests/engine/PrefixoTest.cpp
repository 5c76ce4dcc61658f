// A LIKE pattern with a literal start ("123*", "ABC*") is read through the column's index: the rows
// must be exactly those a test of every row gives, whatever the case, accents, wildcards and kind of
// column, and the plain prefix must really reach the index.
#include "BancoDeTeste.h"

#include "engine/dialect/Dialeto.h"

#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zov::engine::teste {
namespace {

// Texts at the edges of the order and of LIKE's letter matching: case and accents, decomposed
// accents, letters whose case variants the order weighs apart (Angstrom and Kelvin signs, sharp s,
// the Dz digraphs), the wildcard characters themselves, digits, signs, the highest letters.
const char16_t* const kTextos[] = {
    u"abc",
    u"ABC",
    u"Abç",
    u"ábc",
    u"ÁBC",
    u"abd",
    u"ab",
    u"a",
    u"",
    u"b",
    u"ab*c",
    u"ab?c",
    u"ab#c",
    u"ab[c",
    u"[abc",
    u"*abc",
    u"?x",
    u"#1",
    u"123",
    u"1234",
    u"12",
    u"124",
    u"12.5",
    u"-5",
    u"1e5",
    u"\u212Bngstr",
    u"ångstr",
    u"Ångstr",
    u"\u212Aelvin",
    u"kelvin",
    u"ß",
    u"\u1E9Eigma",
    u"ss",
    u"\u01C4x",
    u"\u01C5x",
    u"\u01C6x",
    u"a\u0301bc",
    u"\u0301",
    u"z",
    u"zz",
    u"zé",
    u"ÿ",
    u"\uFFDCa",
    u"\uFFDC",
    u"İstanbul",
    u"istanbul",
    u"ﬀ",
    u"ff",
    u"Ωmega",
    u"\u2126mega",
    u"ωmega",
    u"σς",
    u"ΣΣ",
    u"0001",
    u"0001/2024",
    u"9",
    u"a b",
    u"a-b",
    u"ab\U00010400",
    u"ab\U00010428",
};

// Patterns as a filter writes them and as users type them.
const char16_t* const kPadroes[] = {
    u"abc*",
    u"ABC*",
    u"ábc*",
    u"Á*",
    u"ab[*]*",
    u"ab[?]*",
    u"ab[#]*",
    u"ab[[]*",
    u"[[]*",
    u"[*]*",
    u"ab?*",
    u"ab#*",
    u"a*c",
    u"*",
    u"",
    u"12*",
    u"123*",
    u"1*",
    u"-*",
    u"1.*",
    u"12.*",
    u"1e*",
    u"å*",
    u"\u212B*",
    u"Å*",
    u"k*",
    u"\u212A*",
    u"K*",
    u"ß*",
    u"\u1E9E*",
    u"s*",
    u"\u01C5*",
    u"\u01C4*",
    u"a\u0301*",
    u"\u0301*",
    u"z*",
    u"zz*",
    u"ÿ*",
    u"\uFFDC*",
    u"\uFFDCa*",
    u"İ*",
    u"i*",
    u"ﬀ*",
    u"Ω*",
    u"\u2126*",
    u"σ*",
    u"Σ*",
    u"ς*",
    u"0001*",
    u"9*",
    u"[!a]*",
    u"[a-c]*",
    u"ab",
    u"abc",
    u"a b*",
    u"a-*",
    u"ab\U00010400*",
    u"ab\U00010428*",
    u"[]]*",
    u"ab[",
    u"2024*",
};

// A table with the texts in an indexed text column, a memo without index, numbers in an indexed
// long and a double (some stored as the text another tool left there), and dates.
struct Tabela : BancoDeTeste {
    Tabela() {
        TableDef t("Prefixo");
        t.Fields.Append(Field(QStringLiteral("Id"), dbLong));
        t.Fields.Append(Field(QStringLiteral("Nome"), dbText, 40));
        t.Fields.Append(Field(QStringLiteral("Obs"), dbMemo));
        t.Fields.Append(Field(QStringLiteral("Numero"), dbLong));
        t.Fields.Append(Field(QStringLiteral("Valor"), dbDouble));
        t.Fields.Append(Field(QStringLiteral("Quando"), dbDate));
        t.Indexes.Append(Index(QStringLiteral("Nome"), QStringLiteral("Nome")));
        t.Indexes.Append(Index(QStringLiteral("Numero"), QStringLiteral("Numero")));
        t.Indexes.Append(Index(QStringLiteral("Quando"), QStringLiteral("Quando")));
        db->TableDefs().Append(t);
        auto rs = db->OpenRecordset(QStringLiteral("Prefixo"));
        int id = 0;
        for (const char16_t* texto : kTextos) {
            rs->AddNew();
            rs->Fields(QStringLiteral("Id")).setValue(++id);
            rs->Fields(QStringLiteral("Nome")).setValue(QString::fromUtf16(texto));
            rs->Fields(QStringLiteral("Obs")).setValue(QString::fromUtf16(texto));
            rs->Fields(QStringLiteral("Numero")).setValue(id * 61 - 1000);
            rs->Fields(QStringLiteral("Valor")).setValue(id * 1.25 - 7);
            rs->Fields(QStringLiteral("Quando")).setValue(QDate(2024, 1 + id % 12, 1 + id % 28));
            rs->Update();
        }
        rs->AddNew(); // every field Null
        rs->Fields(QStringLiteral("Id")).setValue(++id);
        rs->Update();
        // Values of another kind than the column's, as another program may leave them.
        db->Execute(QStringLiteral("INSERT INTO Prefixo (Id, Numero, Valor) VALUES (1001, 'abc', '123x')"));
        db->Execute(QStringLiteral("INSERT INTO Prefixo (Id, Numero, Valor) VALUES (1002, '123abc', 'x12')"));
        db->Execute(QStringLiteral("INSERT INTO Prefixo (Id, Nome, Obs) VALUES (1003, 123, 12.5)"));
    }

    // The Ids of the rows a criterion selects, in ascending order.
    QList<int> ids(const QString& criterio, const Parametros& valores = {}) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Id FROM Prefixo WHERE ") + criterio +
                                        QStringLiteral(" ORDER BY Id"),
                                    valores, dbOpenSnapshot);
        QList<int> r;
        for (; !rs->Eof(); rs->MoveNext())
            r << rs->Fields(0).Value().toInt();
        return r;
    }
};

QString literal(const QString& texto) {
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The pattern written into the statement (read through the index where it can be) selects the
// same rows as the same pattern bound as a value (each row tested by LIKE alone).
TEST(Prefixo, MesmasLinhasQueOTesteDeCadaLinha) {
    Tabela t;
    int comLinhas = 0;
    for (const char* coluna : {"Nome", "Obs", "Numero", "Valor", "Quando"})
        for (const char16_t* p : kPadroes) {
            const QString padrao = QString::fromUtf16(p);
            const QString col = QStringLiteral("[%1]").arg(QLatin1String(coluna));
            const QList<int> esperado = t.ids(col + QStringLiteral(" Like ?"), {padrao});
            EXPECT_EQ(t.ids(col + QStringLiteral(" Like ") + literal(padrao)), esperado)
                << coluna << " Like '" << padrao.toStdString() << "'";
            // Inside NOT and as a value, the result stays LIKE's, Null included.
            EXPECT_EQ(t.ids(QStringLiteral("Not ") + col + QStringLiteral(" Like ") + literal(padrao)),
                      t.ids(QStringLiteral("Not ") + col + QStringLiteral(" Like ?"), {padrao}))
                << coluna << " Not Like '" << padrao.toStdString() << "'";
            EXPECT_EQ(t.ids(QStringLiteral("IIf(") + col + QStringLiteral(" Like ") + literal(padrao) +
                            QStringLiteral(", 1, 0) = 1")),
                      esperado)
                << coluna << " IIf '" << padrao.toStdString() << "'";
            comLinhas += esperado.isEmpty() ? 0 : 1;
        }
    EXPECT_GT(comLinhas, 100); // the table of cases really selects rows
}

// The query plan SQLite makes of the translated statement.
QString plano(const QString& arquivo, const QString& sql) {
    ::sqlite3* db = nullptr;
    sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    dialect::registra(db);
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = (QStringLiteral("EXPLAIN QUERY PLAN ") + dialect::traduz(sql)).toUtf8();
    QStringList linhas;
    if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            linhas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    else
        linhas << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return linhas.join(u'\n');
}

TEST(Prefixo, PrefixoSimplesLidoPeloIndice) {
    Tabela t;
    const struct {
        const char* criterio;
        bool indice;
    } casos[] = {
        {"[Nome] Like 'ab*'", true},    {"[Nome] Like '12*'", true}, {"Prefixo.Nome Like 'ÁB[*]*'", true},
        {"[Nome] Like 'ab?c*'", true},  // the part before "?" still narrows the read
        {"[Nome] Like '*ab'", false},   // nothing to narrow: every row is read
        {"[Numero] Like '12*'", false}, // a number's text is no range of numbers
    };
    for (const auto& c : casos) {
        const QString p =
            plano(t.arquivo, QStringLiteral("SELECT * FROM Prefixo WHERE ") + QString::fromUtf8(c.criterio));
        EXPECT_EQ(p.contains(QStringLiteral("USING INDEX")), c.indice) << c.criterio << '\n'
                                                                       << p.toStdString();
        EXPECT_EQ(p.contains(QStringLiteral("SCAN")), !c.indice) << c.criterio << '\n' << p.toStdString();
    }
}

} // namespace
} // namespace zov::engine::teste
