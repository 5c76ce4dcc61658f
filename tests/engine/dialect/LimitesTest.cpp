// Hostile criteria: deep nesting, chains of tens of thousands of terms, patterns that would make a
// backtracking matcher run without end. The only time limits here are hang guards: an exponential
// return would not end in any test's lifetime; bench_dialeto gives the figures.
#include "BaseDialeto.h"

#include "apoio/Espera.h"
#include "engine/dialect/Tradutor.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>

namespace zov::engine::dialect::teste {
namespace {

int erroDaTraducao(const QString& sql) {
    try {
        traduz(sql);
    } catch (const DbError& e) {
        return e.numero();
    }
    return 0;
}

QString repete(const QString& s, int n) {
    return s.repeated(n);
}

struct Aninhamento {
    const char* nome;
    std::function<QString(int)> sql; // a statement nested n levels deep
};

void PrintTo(const Aninhamento& a, std::ostream* os) {
    *os << a.nome;
}

class Aninhamentos : public ::testing::TestWithParam<Aninhamento> {};

// Shallow nesting translates and runs; deep nesting is refused with 3075 before it can use up
// the stack, however deep (a hundred thousand levels is the same quick refusal).
TEST_P(Aninhamentos, RasoRodaFundoERecusado) {
    BaseDialeto base;
    const QString raso = GetParam().sql(8);
    EXPECT_FALSE(base.consulta(raso).startsWith(QLatin1String("<erro"))) << raso.toStdString();
    for (int n : {65, 1000, 100000})
        EXPECT_EQ(erroDaTraducao(GetParam().sql(n)), Erro::SintaxeConsulta) << n << " levels";
}

INSTANTIATE_TEST_SUITE_P(
    Dialeto, Aninhamentos,
    ::testing::Values(
        Aninhamento{"parenteses",
                    [](int n) {
                        return QStringLiteral("SELECT Placa FROM Veiculo WHERE ") +
                               repete(QStringLiteral("("), n) + QStringLiteral("Valor > 1") +
                               repete(QStringLiteral(")"), n);
                    }},
        Aninhamento{"funcoes",
                    [](int n) {
                        return QStringLiteral("SELECT ") + repete(QStringLiteral("Abs("), n) +
                               QStringLiteral("-1") + repete(QStringLiteral(")"), n);
                    }},
        Aninhamento{"subconsultas",
                    [](int n) {
                        return QStringLiteral("SELECT Placa FROM Veiculo WHERE Codigo_v IN ") +
                               repete(QStringLiteral("(SELECT Codigo_v FROM Veiculo WHERE Codigo_v IN "), n) +
                               QStringLiteral("('V1')") + repete(QStringLiteral(")"), n);
                    }},
        Aninhamento{"not",
                    [](int n) {
                        return QStringLiteral("SELECT Placa FROM Veiculo WHERE ") +
                               repete(QStringLiteral("NOT "), n) + QStringLiteral("Valor > 1");
                    }},
        Aninhamento{"sinais",
                    [](int n) { return QStringLiteral("SELECT ") + repete(QStringLiteral("- "), n) + u'1'; }},
        Aninhamento{"juncoes",
                    [](int n) {
                        return QStringLiteral("SELECT Placa FROM ") + repete(QStringLiteral("("), n) +
                               QStringLiteral("Veiculo") + repete(QStringLiteral(")"), n);
                    }},
        Aninhamento{"comparacoes",
                    [](int n) { return QStringLiteral("SELECT 1") + repete(QStringLiteral(" = 1"), n); }},
        Aninhamento{
            "multiplicacoes",
            [](int n) { return QStringLiteral("SELECT 1") + repete(QStringLiteral(" * 1 / 1"), n / 2 + 1); }},
        Aninhamento{"potencia com sinal",
                    [](int n) { return QStringLiteral("SELECT 1") + repete(QStringLiteral(" ^ -1"), n); }}));

// The deepest statements the translator accepts, and far deeper ones it refuses, translated on a
// thread with a small stack (2 MiB, a quarter of the usual; the translator needs about 300 KiB): the nesting
// limit bounds the stack the translator uses, whatever the input.
TEST(Limites, AninhamentoCabeEmPilhaPequena) {
    std::atomic<int> traduzidas = 0, recusadas = 0;
    QThread* t = QThread::create([&] {
        for (int n : {20, 40, 64, 100000})
            for (const QString& sql :
                 {QStringLiteral("SELECT ") + QStringLiteral("IIf(1 = 1, ").repeated(n) + u'1' +
                      QStringLiteral(", 0)").repeated(n),
                  QStringLiteral("SELECT ") + QStringLiteral("-(NOT (").repeated(n) + u'1' +
                      QStringLiteral("))").repeated(n),
                  QStringLiteral("SELECT * FROM Veiculo WHERE Codigo_v IN ") +
                      QStringLiteral("(SELECT Codigo_v FROM (Veiculo) WHERE Codigo_v IN ").repeated(n) +
                      QStringLiteral("('V1')") + QStringLiteral(")").repeated(n)}) {
                try {
                    Tradutor(sql).instrucao();
                    ++traduzidas;
                } catch (const DbError& e) {
                    EXPECT_EQ(e.numero(), Erro::SintaxeConsulta);
                    ++recusadas;
                }
            }
    });
    t->setStackSize(2 * 1024 * 1024);
    t->start();
    ASSERT_TRUE(t->wait(QDeadlineTimer(zov::teste::kGuardaMs)));
    delete t;
    EXPECT_GT(traduzidas, 0);
    EXPECT_GE(recusadas, 3);
}

QString cadeia(const QString& termo, const QString& operador, int n) {
    QStringList termos;
    for (int i = 0; i < n; ++i)
        termos << (termo.contains(QLatin1String("%1")) ? termo.arg(i) : termo);
    return termos.join(operador);
}

struct Cadeia {
    const char* sql;   // %1: the chain
    const char* termo; // %1: the term's index
    const char* operador;
    int termos;
    const char* esperado;
};

void PrintTo(const Cadeia& c, std::ostream* os) {
    *os << c.termo << c.operador << " x" << c.termos;
}

class Cadeias : public ::testing::TestWithParam<Cadeia> {};

// Long chains of AND, OR, +, -, & and ^ reach SQLite in a shape it accepts and keep their
// meaning, left to right.
TEST_P(Cadeias, ChegamAoSqliteComOMesmoSentido) {
    BaseDialeto base;
    const Cadeia& c = GetParam();
    const QString sql = QString::fromUtf8(c.sql).arg(
        cadeia(QString::fromUtf8(c.termo), QString::fromUtf8(c.operador), c.termos));
    EXPECT_EQ(base.consulta(sql).toStdString(), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Dialeto, Cadeias,
    ::testing::Values(
        Cadeia{"SELECT Placa FROM Veiculo WHERE %1 OR Codigo_v = 'V2'", "Codigo_v = 'X%1'", " OR ", 500,
               "XYZ9876"},
        Cadeia{"SELECT Placa FROM Veiculo WHERE %1 OR Codigo_v = 'V2'", "Codigo_v = 'X%1'", " OR ", 5000,
               "XYZ9876"},
        Cadeia{"SELECT Placa FROM Veiculo WHERE %1 ORDER BY 1", "Valor <> %1.5", " AND ", 5000,
               "DEF2222;XYZ9876"},
        Cadeia{"SELECT %1", "1", " + ", 64000, "64000"}, Cadeia{"SELECT %1", "2", " - ", 3, "-2"},
        Cadeia{"SELECT Len(%1)", "'ab'", " + ", 3000, "6000"},
        Cadeia{"SELECT Len(%1)", "'ab'", " & ", 64000, "128000"},
        Cadeia{"SELECT 2 ^ %1", "1", " ^ ", 200, "2"},
        Cadeia{"SELECT Count(*) FROM Veiculo WHERE 2 ^ %1 > 1", "2", " ^ ", 200, "<erro: zov:0006 Estouro.>"},
        Cadeia{"SELECT Data + 1 - 1 + %1 FROM Veiculo WHERE Codigo_v = 'V1'", "0", " + ", 300, "2003-01-02"},
        // left to right: "1" + "2" concatenates, then "12" + 3 adds
        Cadeia{"SELECT %1 + 3", "'%1'", " + ", 3, "15"},
        Cadeia{"SELECT Data + %1 FROM Veiculo WHERE Codigo_v = 'V1'", "1", " - ", 200, "2002-06-18"}));

// 64,000 terms translate whole. How fast is bench_dialeto's to measure: a wall-clock bound here
// would fail on a loaded machine.
TEST(Limites, SessentaEQuatroMilTermosTraduzem) {
    for (const char* operador : {" OR ", " AND ", " + ", " & ", " ^ "}) {
        const QString termo = QLatin1String(operador).trimmed().size() > 1 ? QStringLiteral("[Valor] = %1")
                                                                           : QStringLiteral("%1");
        const QString criterio = cadeia(termo, QLatin1String(operador), 64000);
        const QString sql = traduzExpressao(criterio);
        EXPECT_GT(sql.size(), criterio.size() / 2) << operador;
    }
}

// The pattern that sends a backtracking matcher into billions of steps, over 10,000 rows of 255
// characters: answered at once, and right.
TEST(Limites, LikeSemRetrocessoExplosivo) {
    BaseDialeto base;
    base.executaDireto("CREATE TABLE Longo (Texto TEXT COLLATE PTBR)");
    base.executaDireto("BEGIN");
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(base.db(), "INSERT INTO Longo VALUES (?)", -1, &s, nullptr), SQLITE_OK);
    for (int i = 0; i < 10000; ++i) {
        const QByteArray texto = QByteArray(254, 'a') + (i == 7 ? "b" : "a");
        sqlite3_bind_text(s, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    base.executaDireto("COMMIT");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(
        base.consulta(QStringLiteral("SELECT Count(*) FROM Longo WHERE Texto Like '*a*a*a*a*a*a*a*a*ab'"))
            .toStdString(),
        "1");
    // Backtracking over the eight '*' would not end in any test's lifetime; the guard only stops a hang.
    EXPECT_LT(t.elapsed(), zov::teste::kGuardaMs);
}

struct Padrao {
    const char* texto;
    const char* padrao;
    bool casa;
};

class Padroes : public ::testing::TestWithParam<Padrao> {};

TEST_P(Padroes, CasamComoOMotor) {
    BaseDialeto base;
    const QString sql = QStringLiteral("SELECT '%1' Like '%2'")
                            .arg(QString::fromUtf8(GetParam().texto), QString::fromUtf8(GetParam().padrao));
    EXPECT_EQ(base.consulta(sql), GetParam().casa ? QStringLiteral("-1") : QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Dialeto, Padroes,
    ::testing::Values(Padrao{"", "*", true}, Padrao{"", "", true}, Padrao{"a", "", false},
                      Padrao{"abc", "a**c", true}, Padrao{"abcbc", "*bc", true},
                      Padrao{"abcbd", "*bc", false}, Padrao{"aXbXc", "a*b*c", true},
                      Padrao{"acb", "a*b*c", false}, Padrao{"Ação", "AÇ?O", true},
                      Padrao{"acao", "ação", false}, Padrao{"a1", "?#", true}, Padrao{"ab", "?#", false},
                      Padrao{"x*", "x[*]", true}, Padrao{"xy", "x[*]", false}, Padrao{"b", "[a-c]", true},
                      Padrao{"b", "[!a-c]", false}, Padrao{"]", "[]]", true}, Padrao{"-", "[a-]", true},
                      Padrao{"abc", "a[bc", false}, Padrao{"abc", "*[", false},
                      Padrao{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "*a*a*a*a*b", false},
                      Padrao{"zzabcabd", "*ab?", true}));

} // namespace
} // namespace zov::engine::dialect::teste
