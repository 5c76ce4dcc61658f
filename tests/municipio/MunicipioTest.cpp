// The generated municipality, read back with the sqlite3 tool and through the program's own
// services: what the windows and reports rely on holds in every row.

#include "apoio/Espera.h"
#include "apoio/MunicipioDeTeste.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/Sequencial.h"
#include "core/base/Numeros.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"
#include "engine/dialect/Dialeto.h"
#include "municipio/Aleatorio.h"
#include "municipio/Documentos.h"
#include "municipio/GeraMunicipio.h"
#include "postings/base/ContadorDiario.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace zov::municipio {
namespace {

constexpr double kEscala = 0.01;
constexpr int kExercicio = 2025;

// The first column of a query's rows, one a line, read with SQLite itself (the program's collation
// registered, as the text columns declare it).
QString Sqlite(const QString& banco, const QString& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    engine::dialect::registra(db);
    sqlite3_stmt* st = nullptr;
    QStringList linhas;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " em " << sql.toStdString();
    } else {
        while (sqlite3_step(st) == SQLITE_ROW)
            linhas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return linhas.join(u'\n');
}

// Output of the sqlite3 tool on the file, trimmed.
QString Ferramenta(const QString& banco, const QString& comando) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), banco, comando});
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

int Numero(const QString& banco, const QString& sql) {
    bool ok = false;
    const int n = Sqlite(banco, sql).toInt(&ok);
    EXPECT_TRUE(ok) << sql.toStdString();
    return n;
}

// Queries that count the rows breaking a rule: none may find any. "{ANO}" stands for the working year.
void SemViolacoes(const QString& banco, std::initializer_list<const char*> consultas) {
    for (const char* c : consultas) {
        const QString sql = QString::fromUtf8(c).replace(QStringLiteral("{ANO}"), QString::number(kExercicio));
        EXPECT_EQ(Numero(banco, sql), 0) << c;
    }
}

// The data of every table of the system (the engine's own catalogue tables left out), as SQL text.
QString Dados(const QString& banco) {
    const QStringList tabelas = Sqlite(banco, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                             "AND name NOT LIKE 'MSys%' AND name NOT LIKE 'sqlite%' "
                                                             "ORDER BY name"))
                                    .split(u'\n');
    QString tudo;
    for (const QString& t : tabelas) tudo += Ferramenta(banco, QStringLiteral(".dump '%1'").arg(t));
    return tudo;
}

// One digest of the rows of every table of the system (the engine's own catalogue tables left
// out), each table by name and its rows in the order they lie, every value with its storage class.
// The schema's statements are not part of it: an index added to the schema text leaves it as it is.
QString ResumoDasLinhas(const QString& banco) {
    const QStringList tabelas = Sqlite(banco, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                             "AND name NOT LIKE 'MSys%' AND name NOT LIKE 'sqlite%' "
                                                             "ORDER BY name"))
                                    .split(u'\n');
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QCryptographicHash resumo(QCryptographicHash::Sha256);
    for (const QString& t : tabelas) {
        resumo.addData(t.toUtf8() + '\n');
        const QByteArray sql = "SELECT * FROM [" + t.toUtf8() + "] ORDER BY rowid";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db) << " em " << sql.constData();
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const int tipo = sqlite3_column_type(st, c);
                const char* valor = static_cast<const char*>(sqlite3_column_blob(st, c));
                resumo.addData(QByteArray::number(tipo) + ':' + QByteArray(valor, sqlite3_column_bytes(st, c)) + '|');
            }
            resumo.addData("\n");
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return QString::fromLatin1(resumo.result().toHex());
}

class MunicipioTest : public ::testing::Test {
protected:
    static QString banco() { return core::teste::MunicipioGerado(kEscala, 7, kExercicio); }
};

TEST_F(MunicipioTest, ContagensSaoAsDaEscala) {
    struct Caso {
        const char* tabela;
        int linhas;
    };
    // 1% of the full municipality; registries keep their small minimums.
    const Caso casos[] = {{"Secretaria", 2}, {"Veiculo", 10}, {"Motorista", 5}, {"Fornecedor", 3},
                          {"Contrato", 2},   {"Abastecimento", 2000}, {"Veiculo_contrato", 10}, {"Usuario", 1},
                          {"Reposicao", 200}, {"Servicos", 100}, {"Orcamento", 30}};
    for (const Caso& c : casos)
        EXPECT_EQ(Numero(banco(), QStringLiteral("SELECT count(*) FROM [%1]").arg(QLatin1String(c.tabela))), c.linhas)
            << c.tabela;
    EXPECT_GE(Numero(banco(), QStringLiteral("SELECT count(*) FROM [Item abastece]")), 2000);
    // Every maintenance header has at least one item, and no item hangs without its header.
    SemViolacoes(banco(), {
        "SELECT count(*) FROM Reposicao h WHERE NOT EXISTS (SELECT 1 FROM [Item reposicao] i WHERE "
        "i.[Data reposicao] = h.[Data reposicao] AND i.[Numero reposicao] = h.[Numero reposicao] AND i.Veiculo = h.Veiculo)",
        "SELECT count(*) FROM [Item reposicao] i WHERE NOT EXISTS (SELECT 1 FROM Reposicao h WHERE "
        "i.[Data reposicao] = h.[Data reposicao] AND i.[Numero reposicao] = h.[Numero reposicao] AND i.Veiculo = h.Veiculo)",
        "SELECT count(*) FROM Servicos h WHERE NOT EXISTS (SELECT 1 FROM [Item servico] i WHERE "
        "i.[Data servico] = h.[Data servico] AND i.[Numero servico] = h.[Numero servico] AND i.Veiculo = h.Veiculo)",
        "SELECT count(*) FROM [Item servico] i WHERE NOT EXISTS (SELECT 1 FROM Servicos h WHERE "
        "i.[Data servico] = h.[Data servico] AND i.[Numero servico] = h.[Numero servico] AND i.Veiculo = h.Veiculo)",
        "SELECT count(*) FROM Orcamento h WHERE NOT EXISTS (SELECT 1 FROM Orcamento_item i WHERE "
        "i.Numero_orcamento = h.Numero_orcamento)",
    });
    EXPECT_EQ(Sqlite(banco(), QStringLiteral("SELECT Exercicio FROM Usuario")), QString::number(kExercicio));
}

// Every vehicle has its kind, which the vehicles list prints from its fifth character on.
TEST_F(MunicipioTest, VeiculosTemTipo) {
    EXPECT_EQ(Numero(banco(), QStringLiteral("SELECT count(*) FROM Veiculo WHERE coalesce(Tipo, '') NOT IN "
                                             "('1 - PASSEIO', '2 - EQUIPAMENTO')")), 0);
    EXPECT_GT(Numero(banco(), QStringLiteral("SELECT count(*) FROM Veiculo WHERE Tipo = '1 - PASSEIO'")), 0);
}

TEST_F(MunicipioTest, PlacasUnicasECodigosComZeros) {
    EXPECT_EQ(Numero(banco(), QStringLiteral("SELECT count(DISTINCT Placa) FROM Veiculo")),
              Numero(banco(), QStringLiteral("SELECT count(*) FROM Veiculo")));
    EXPECT_EQ(Numero(banco(), QStringLiteral("SELECT count(*) FROM Veiculo WHERE Placa NOT GLOB '[A-Z][A-Z][A-Z]-[0-9][0-9][0-9][0-9]'")), 0);
    struct Caso {
        const char* tabela;
        const char* campo;
        int largura;
    };
    const Caso casos[] = {{"Veiculo", "Codigo_v", 3},         {"Motorista", "Codigo_m", 4}, {"Fornecedor", "Codigo", 5},
                          {"Secretaria", "Codigo secretaria", 2}, {"Combustivel", "Codigo_c", 3}, {"Pecas", "Codigo_p", 4},
                          {"Abastecimento", "Autorizacao", 10}};
    for (const Caso& c : casos) {
        const QString sql = QStringLiteral("SELECT count(*) FROM [%1] WHERE length([%2]) <> %3 OR [%2] GLOB '*[^0-9]*'")
                                .arg(QLatin1String(c.tabela), QLatin1String(c.campo))
                                .arg(c.largura);
        EXPECT_EQ(Numero(banco(), sql), 0) << c.tabela << "." << c.campo;
    }
    EXPECT_EQ(Numero(banco(), QStringLiteral("SELECT count(DISTINCT Autorizacao) FROM Abastecimento")), 2000);
}

TEST_F(MunicipioTest, TotaisDosCabecalhosSaoASomaDosItens) {
    struct Caso {
        const char* cabecalho;
        const char* total;
        const char* itens;
        const char* data;
        const char* numero;
    };
    const Caso casos[] = {{"Abastecimento", "Total abastece", "Item abastece", "Data abastece", "Numero abastece"},
                          {"Reposicao", "Total reposicao", "Item reposicao", "Data reposicao", "Numero reposicao"},
                          {"Servicos", "Total servico", "Item servico", "Data servico", "Numero servico"}};
    for (const Caso& c : casos) {
        const QString sql =
            QStringLiteral("SELECT count(*) FROM [%1] h WHERE abs(h.[%2] - ifnull((SELECT sum(i.Total) FROM [%3] i "
                           "WHERE i.[%4] = h.[%4] AND i.[%5] = h.[%5] AND i.Veiculo = h.Veiculo), -1)) > 0.00005")
                .arg(QLatin1String(c.cabecalho), QLatin1String(c.total), QLatin1String(c.itens), QLatin1String(c.data),
                     QLatin1String(c.numero));
        EXPECT_EQ(Numero(banco(), sql), 0) << c.cabecalho;
        EXPECT_GT(Numero(banco(), QStringLiteral("SELECT count(*) FROM [%1]").arg(QLatin1String(c.cabecalho))), 0);
    }
    // Each item's total is its litres times its price, rounded once to cents (a rounding to four
    // places first would be off by up to 0,00502 on some halves).
    EXPECT_EQ(Numero(banco(), QStringLiteral("SELECT count(*) FROM [Item abastece] WHERE abs(Total - Qtd_posta * Valor_litro) > 0.005001 "
                                             "OR abs(Total - round(Total, 2)) > 0.00001 OR Qtd_posta <= 0")),
              0);
    EXPECT_EQ(Numero(banco(), QStringLiteral("SELECT count(*) FROM [Item abastece] i JOIN Veiculo v ON v.Codigo_v = i.Veiculo "
                                             "WHERE i.[Tipo combustivel] = '1 - COMBUSTÍVEL' AND (i.Qtd_posta > v.Tanque "
                                             "OR i.Codigo_c <> v.Codigo_c OR i.[Codigo secretaria] <> v.[Codigo secretaria])")),
              0);
    EXPECT_EQ(Numero(banco(), QStringLiteral("SELECT count(*) FROM [Item servico] i JOIN Tipo_servico t ON "
                                             "t.[Codigo servico] = i.[Codigo servico] WHERE abs(i.Total - i.Qtd_hora * t.Valor_hora) > 0.005001")),
              0);
}

TEST_F(MunicipioTest, NumerosDiariosUnicosEIguaisAoContador) {
    struct Caso {
        const char* tabela;
        const char* data;
        const char* numero;
        const char* contador;
    };
    const Caso casos[] = {{"Abastecimento", "Data abastece", "Numero abastece", "Contador_abastece"},
                          {"Reposicao", "Data reposicao", "Numero reposicao", "Contador_reposicao"},
                          {"Servicos", "Data servico", "Numero servico", "Contador_servico"},
                          {"Viagem", "Dt_saida", "Numero saida", "Contador_saida"}};
    const QString b = banco();
    for (const Caso& c : casos) {
        const auto sql = [&c](const char* modelo) {
            return QString::fromLatin1(modelo)
                .replace(QStringLiteral("{T}"), QLatin1String(c.tabela))
                .replace(QStringLiteral("{D}"), QLatin1String(c.data))
                .replace(QStringLiteral("{N}"), QLatin1String(c.numero))
                .replace(QStringLiteral("{C}"), QLatin1String(c.contador));
        };
        const int linhas = Numero(b, sql("SELECT count(*) FROM [{T}]"));
        EXPECT_GT(linhas, 0) << c.tabela;
        EXPECT_EQ(Numero(b, sql("SELECT count(DISTINCT [{N}]) FROM [{T}]")), linhas) << c.tabela;
        // MM.DD of the date, NNN from 001 with no gap, at most 999; every date inside the working year.
        EXPECT_EQ(Numero(b, sql("SELECT count(*) FROM [{T}] WHERE substr([{N}], 1, 5) <> substr([{D}], 6, 2) || '.' || "
                                "substr([{D}], 9, 2) OR [{N}] NOT GLOB '[0-9][0-9].[0-9][0-9].[0-9][0-9][0-9]' "
                                "OR substr([{N}], 7) = '000'")),
                  0)
            << c.tabela;
        EXPECT_EQ(Numero(b, sql("SELECT count(*) FROM (SELECT [{D}] d, count(*) n, max(CAST(substr([{N}], 7) AS INTEGER)) m "
                                "FROM [{T}] GROUP BY d) WHERE n <> m")),
                  0)
            << c.tabela;
        EXPECT_EQ(Numero(b, sql("SELECT count(*) FROM [{T}] WHERE [{D}] NOT LIKE '") + QString::number(kExercicio) +
                                QStringLiteral("-%'")),
                  0)
            << c.tabela;
        // One counter row per posting day holding that day's last number, and none for other days.
        EXPECT_EQ(Numero(b, sql("SELECT count(*) FROM [{C}] c WHERE [NUMERO CONTADOR] IS NOT (SELECT max([{N}]) FROM [{T}] "
                                "WHERE substr([{N}], 1, 5) = c.[Mes contador])")),
                  0)
            << c.contador;
        EXPECT_EQ(Numero(b, sql("SELECT count(*) FROM [{C}]")), Numero(b, sql("SELECT count(DISTINCT [{D}]) FROM [{T}]")))
            << c.contador;
    }
    // Order numbers run 0001, 0002, ... with no gap, in the order of their dates.
    EXPECT_EQ(Numero(b, QStringLiteral("SELECT count(*) FROM (SELECT CAST(substr(Numero_orcamento, 1, 4) AS INTEGER) n, "
                                       "Data d, lag(Data) OVER (ORDER BY Numero_orcamento) antes, row_number() OVER "
                                       "(ORDER BY Numero_orcamento) r FROM Orcamento) WHERE n <> r OR antes > d")),
              0);
    EXPECT_EQ(Numero(b, QStringLiteral("SELECT count(DISTINCT Numero_orcamento) FROM Orcamento")),
              Numero(b, QStringLiteral("SELECT count(*) FROM Orcamento WHERE Numero_orcamento GLOB '[0-9][0-9][0-9][0-9]/%1'")
                            .arg(kExercicio)));
}

TEST_F(MunicipioTest, OdometrosSobemPorVeiculo) {
    SemViolacoes(banco(), {
        // Fill-ups of a vehicle in the order of their dates and numbers.
        "SELECT count(*) FROM (SELECT Kmrodados k, lag(Kmrodados) OVER (PARTITION BY Veiculo "
        "ORDER BY [Data abastece], [Numero abastece]) antes FROM Abastecimento) WHERE antes >= k",
        // A trip leaves below and returns above every fill-up of its vehicle that day; the return is the trip's.
        "SELECT count(*) FROM Viagem v JOIN Retorno r ON r.[Numero retorno] = v.[Numero saida] "
        "AND r.Dt_retorno = v.Dt_saida WHERE r.Veiculo <> v.Veiculo OR r.Kmretorno <= v.Kmsaida "
        "OR EXISTS (SELECT 1 FROM Abastecimento a WHERE a.Veiculo = v.Veiculo AND a.[Data abastece] = "
        "v.Dt_saida AND (a.Kmrodados <= v.Kmsaida OR a.Kmrodados >= r.Kmretorno))",
        "SELECT count(*) FROM Retorno r WHERE NOT EXISTS (SELECT 1 FROM Viagem v WHERE v.[Numero saida] = r.[Numero retorno])",
        // The vehicle keeps its last odometer; the first fill-up is above the registered one.
        "SELECT count(*) FROM Veiculo v WHERE v.Km_rodados < (SELECT max(Kmretorno) FROM Retorno WHERE Veiculo = v.Codigo_v)",
        "SELECT count(*) FROM Veiculo v WHERE v.Km_rodados < (SELECT max(Kmrodados) FROM Abastecimento WHERE "
        "Veiculo = v.Codigo_v) OR v.Odometro >= (SELECT min(Kmrodados) FROM Abastecimento WHERE Veiculo = v.Codigo_v) "
        "OR v.Cadastro >= '{ANO}-01-01'",
    });
}

// The drivers' and suppliers' texts in the shape their boxes show and the exports take: the
// mobile "99999-9999", the telephones "(999)#999-9999", and a licence dated before its validity.
TEST_F(MunicipioTest, MotoristasEFonesNoFormatoDasCaixas) {
    SemViolacoes(banco(), {
        "SELECT count(*) FROM Motorista WHERE Celular NOT GLOB '[0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]'",
        "SELECT count(*) FROM Motorista WHERE Dthabilita IS NULL OR Dt_expedi IS NULL OR Dthabilita >= Dt_expedi "
        "OR Dthabilita > '{ANO}-01-01'",
        "SELECT count(*) FROM (SELECT Fone FROM Usuario UNION ALL SELECT Fone FROM Fornecedor UNION ALL SELECT Fone "
        "FROM Contrato) WHERE Fone NOT GLOB '([0-9][0-9][0-9])[0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]'",
    });
}

TEST_F(MunicipioTest, ContratosELimitesComportamOsAbastecimentos) {
    const QString b = banco();
    EXPECT_GT(Numero(b, QStringLiteral("SELECT count(*) FROM Veiculo_saldo2")), 0);
    EXPECT_GT(Numero(b, QStringLiteral("SELECT count(*) FROM Distribui")), 0);
    SemViolacoes(b, {
        // Every item is on the vehicle's contract, and the contract holds more litres than all its items.
        "SELECT count(*) FROM [Item abastece] i WHERE NOT EXISTS (SELECT 1 FROM Veiculo_contrato vc WHERE "
        "vc.Codigo_v = i.Veiculo AND vc.Numero_contrato = i.Numero_contrato)",
        "SELECT count(*) FROM (SELECT Numero_contrato n, Codigo_c c, sum(Qtd_posta) q FROM [Item abastece] GROUP BY n, c) u "
        "LEFT JOIN [Item contrato] ic ON ic.Numero_contrato = u.n AND ic.Codigo_c = u.c WHERE ic.Litros IS NULL OR ic.Litros < u.q",
        "SELECT count(*) FROM Contrato WHERE Data_inicio > '{ANO}-01-01' OR Data_final < '{ANO}-12-31'",
        // Monthly value limits stand above each month's fuel items.
        "SELECT count(*) FROM Veiculo_saldo2 s WHERE s.Valor_mensal < (SELECT ifnull(sum(Total), 0) FROM [Item abastece] i "
        "WHERE i.Veiculo = s.Codigo_v AND i.[Tipo combustivel] LIKE '1%' AND substr(i.[Data abastece], 6, 2) || '/' || "
        "substr(i.[Data abastece], 1, 4) = s.Mes_saldo)",
        "SELECT count(*) FROM Veiculo_saldo1 s JOIN Veiculo v ON v.Codigo_v = s.Codigo_v WHERE s.Placa <> v.Placa",
        // Each monthly distribution is what the secretariat's vehicles took of that fuel that month.
        "SELECT count(*) FROM Distribui d WHERE abs(d.Qtd_posta - (SELECT sum(Qtd_posta) FROM [Item abastece] i WHERE "
        "substr(i.[Data abastece], 6, 2) = d.Mes AND i.[Codigo secretaria] = d.[Codigo secretaria] AND i.Codigo_c = d.Codigo_c))"
        " > 0.0005 OR d.N_carros <> (SELECT count(DISTINCT Veiculo) FROM [Item abastece] i WHERE substr(i.[Data abastece], 6, 2)"
        " = d.Mes AND i.[Codigo secretaria] = d.[Codigo secretaria] AND i.Codigo_c = d.Codigo_c)",
    });
}

// Each vehicle's share of a monthly distribution is stored as the distribution window proposes it:
// litres to the thousandth, money to the cent, rounded once from the exact quotient, a half to the
// even digit (3074.475 litres among 6 vehicles: 512.412, not 512.413; 25448.648 among 15: 1696.577,
// not the 1696.576 that four places first would give). Worked here on whole ten-thousandths, apart
// from the program, over this file's municipality and the reports' (a twentieth, 2026), which holds
// a share that a rounding to four places first settles apart (3874.404 litres among 11 vehicles:
// 352.219, not 352.218): the rows must hold one, or a second rounding would pass unseen.
TEST_F(MunicipioTest, DistribuicoesRepartemComOArredondamentoDaJanela) {
    // bruto / (carros * unidade) steps of the last place, half to even, in one rounding.
    const auto meioParaPar = [](qint64 bruto, qint64 divisor) {
        qint64 p = bruto / divisor;
        const qint64 resto = bruto % divisor;
        if (2 * resto > divisor || (2 * resto == divisor && p % 2 != 0)) ++p;
        return p;
    };
    const auto unidade = [](int casas) {
        qint64 u = 1;
        for (int i = casas; i < 4; ++i) u *= 10;
        return u;
    };
    const auto parte = [&](qint64 bruto, int carros, int casas) {
        return meioParaPar(bruto, qint64(carros) * unidade(casas)) * unidade(casas);
    };
    // The share rounded to four places first, then to `casas`: what the single rounding must not give.
    const auto duasVezes = [&](qint64 bruto, int carros, int casas) {
        return meioParaPar(meioParaPar(bruto, carros), unidade(casas)) * unidade(casas);
    };
    int empates = 0;     // exact halves, settled to the even digit
    int desempates = 0;  // shares that a rounding to four places first settles apart
    for (const QString& b : {banco(), core::teste::MunicipioGerado(0.05, 1, 2026)}) {
        ASSERT_FALSE(b.isEmpty());
        const QStringList linhas =
            Sqlite(b, QStringLiteral("SELECT Qtd_posta || '|' || Valor || '|' || N_carros || '|' || Litro_carro || '|' || "
                                     "Valor_carro FROM Distribui"))
                .split(u'\n');
        for (const QString& l : linhas) {
            const QStringList c = l.split(u'|');
            ASSERT_EQ(c.size(), 5) << l.toStdString();
            const int carros = c[2].toInt();
            ASSERT_GT(carros, 0) << l.toStdString();
            const qint64 litros = qRound64(c[0].toDouble() * 10000), valor = qRound64(c[1].toDouble() * 10000);
            EXPECT_EQ(qRound64(c[3].toDouble() * 10000), parte(litros, carros, 3)) << l.toStdString();
            EXPECT_EQ(qRound64(c[4].toDouble() * 10000), parte(valor, carros, 2)) << l.toStdString();
            if (litros % carros == 0 && (litros / carros) % 10 == 5 && (litros / carros / 10) % 2 == 0) ++empates;
            desempates += (duasVezes(litros, carros, 3) != parte(litros, carros, 3)) +
                          (duasVezes(valor, carros, 2) != parte(valor, carros, 2));
        }
    }
    EXPECT_GT(empates, 0);
    EXPECT_GT(desempates, 0) << "no share tells one rounding from two";
}

TEST_F(MunicipioTest, DocumentosComDigitosValidos) {
    const QString b = banco();
    struct Caso {
        const char* sql;
        bool (*valida)(const QString&);
    };
    const Caso casos[] = {{"SELECT Cpf FROM Motorista", core::ValidaCpf},
                          {"SELECT Cpf FROM Responsavel_abastece", core::ValidaCpf},
                          {"SELECT Cnpj FROM Fornecedor", core::ValidaCnpj},
                          {"SELECT Cnpj FROM Contrato", core::ValidaCnpj},
                          {"SELECT Cgc FROM Usuario", core::ValidaCnpj},
                          {"SELECT Renavam FROM Veiculo", ValidaRenavam}};
    for (const Caso& c : casos) {
        const QStringList valores = Sqlite(b, QString::fromLatin1(c.sql)).split(u'\n');
        ASSERT_FALSE(valores.isEmpty());
        for (const QString& v : valores) EXPECT_TRUE(!v.isEmpty() && c.valida(v)) << c.sql << " " << v.toStdString();
    }
}

TEST(Documentos, RenavamConfereODigito) {
    // Digits worked out by hand: weights 3 2 9 8 7 6 5 4 3 2, (sum * 10) mod 11, 10 counts as 0.
    struct Caso {
        const char* renavam;
        bool valido;
    };
    const Caso casos[] = {{"00000000019", true}, {"00000000010", false}, {"12345678900", true},
                          {"12345678901", false}, {"1234567890", false},  {"0000000001A", false}};
    for (const Caso& c : casos) EXPECT_EQ(ValidaRenavam(QString::fromLatin1(c.renavam)), c.valido) << c.renavam;
    Aleatorio a(99);
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(ValidaRenavam(GeraRenavam(a)));
        EXPECT_TRUE(core::ValidaCpf(GeraCpf(a)));
        EXPECT_TRUE(core::ValidaCnpj(GeraCnpj(a)));
    }
}

TEST_F(MunicipioTest, JanelasSorteiamDepoisDosNumerosGerados) {
    core::teste::UnidadeDeTeste u;
    u.usaMunicipio(kEscala, 7, kExercicio);
    ASSERT_TRUE(u.abre());
    struct Caso {
        const char* tabela;
        const char* campo;
        const char* proximo;
    };
    const Caso casos[] = {{"Veiculo", "Codigo_v", "011"},       {"Motorista", "Codigo_m", "0006"},
                          {"Fornecedor", "Codigo", "00004"},    {"Secretaria", "Codigo secretaria", "03"},
                          {"Combustivel", "Codigo_c", "007"}};
    for (const Caso& c : casos)
        EXPECT_EQ(core::ProximoSequencial(0, QString::fromLatin1(c.tabela), QString::fromLatin1(c.campo)).toString(),
                  QString::fromLatin1(c.proximo))
            << c.tabela;
    // The posting windows' daily numbers go on after the day's generated ones, and start a day
    // nothing was posted on at 001.
    struct Diario {
        lancamentos::Contador contador;
        const char* tabela;
        const char* data;
    };
    const Diario diarios[] = {{lancamentos::Contador::Abastece, "Abastecimento", "Data abastece"},
                              {lancamentos::Contador::Reposicao, "Reposicao", "Data reposicao"},
                              {lancamentos::Contador::Servico, "Servicos", "Data servico"},
                              {lancamentos::Contador::Saida, "Viagem", "Dt_saida"}};
    for (const Diario& d : diarios) {
        const QString dia = Sqlite(banco(), QStringLiteral("SELECT min([%1]) FROM [%2]").arg(QLatin1String(d.data), QLatin1String(d.tabela)));
        const int postados = Numero(banco(), QStringLiteral("SELECT count(*) FROM [%1] WHERE [%2] = '%3'")
                                                 .arg(QLatin1String(d.tabela), QLatin1String(d.data), dia));
        const QDate data = QDate::fromString(dia, Qt::ISODate);
        EXPECT_EQ(lancamentos::GeraNumeroLancamento(d.contador, data), lancamentos::NumeroLancamento(data, postados + 1))
            << d.tabela;
        const QDate domingo(kExercicio, 1, 5); // postings fall on working days only at this scale
        EXPECT_EQ(lancamentos::GeraNumeroLancamento(d.contador, domingo), lancamentos::NumeroLancamento(domingo, 1));
    }
}

TEST(GeraMunicipio, MesmaSementeMesmosDados) {
    const QString a = core::teste::MunicipioGerado(kEscala, 11, kExercicio);
    QTemporaryDir pasta;
    const QString outro = pasta.filePath(QStringLiteral("VEICULO.MDB"));
    OpcoesMunicipio opcoes;
    opcoes.escala = kEscala;
    opcoes.semente = 11;
    opcoes.exercicio = kExercicio;
    GeraMunicipio(outro, QStringLiteral(ZOV_SOURCE_DIR "/data/VEICULO.DEF"), core::gSenhaBancos[0], opcoes);
    const QString dados = Dados(a);
    EXPECT_GT(dados.size(), 100000);
    EXPECT_EQ(dados, Dados(outro));
    EXPECT_NE(dados, Dados(core::teste::MunicipioGerado(kEscala, 12, kExercicio)));
}

// Tests and benchmarks count on the rows a seed, scale and year make: a change to how the
// generator writes them (speed, order of work) must leave every row as it was. Should the data be
// changed on purpose, the digest below is the one the new generator prints here.
TEST(GeraMunicipio, LinhasDeUmaSementeNaoMudam) {
    EXPECT_EQ(ResumoDasLinhas(core::teste::MunicipioGerado(kEscala, 7, kExercicio)).toStdString(),
              "e3d0b5a086ffce3a318e9ab3c8dacc637882f7fc6c31b89ae01087134d3ee9a2");
}

TEST(GeraMunicipio, RecusaBancoExistenteEEscalaInvalida) {
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("VEICULO.MDB"));
    core::CarregaChaves(QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI"));
    const QString def = QStringLiteral(ZOV_SOURCE_DIR "/data/VEICULO.DEF");
    OpcoesMunicipio opcoes;
    opcoes.escala = 0;
    EXPECT_THROW(GeraMunicipio(banco, def, core::gSenhaBancos[0], opcoes), engine::DbError);
    EXPECT_FALSE(QFile::exists(banco));
    opcoes.escala = kEscala;
    GeraMunicipio(banco, def, core::gSenhaBancos[0], opcoes);
    try {
        GeraMunicipio(banco, def, core::gSenhaBancos[0], opcoes);
        ADD_FAILURE() << "um banco existente foi aceito";
    } catch (const engine::DbError& e) {
        EXPECT_EQ(e.numero(), 3204);
    }
    EXPECT_EQ(Numero(banco, QStringLiteral("SELECT count(*) FROM Abastecimento")), 2000); // left as it was
}

TEST(GeraMunicipio, FalhaAoPreencherNaoDeixaBanco) {
    // A schema text without the fines' table: the database is built, its filling fails at the end.
    QFile original(QStringLiteral(ZOV_SOURCE_DIR "/data/VEICULO.DEF"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QString texto = QString::fromUtf8(original.readAll());
    const qsizetype inicio = texto.indexOf(QStringLiteral("TABELA Multas"));
    ASSERT_GE(inicio, 0);
    texto.remove(inicio, texto.indexOf(u'}', inicio) + 1 - inicio);
    QTemporaryDir pasta;
    QFile def(pasta.filePath(QStringLiteral("VEICULO.DEF")));
    ASSERT_TRUE(def.open(QIODevice::WriteOnly));
    def.write(texto.toUtf8());
    def.close();
    core::CarregaChaves(QStringLiteral(ZOV_SOURCE_DIR "/data/ZOV.INI"));
    const QString banco = pasta.filePath(QStringLiteral("VEICULO.MDB"));
    OpcoesMunicipio opcoes;
    opcoes.escala = kEscala;
    EXPECT_THROW(GeraMunicipio(banco, def.fileName(), core::gSenhaBancos[0], opcoes), engine::DbError);
    EXPECT_FALSE(QFile::exists(banco));
}

} // namespace
} // namespace zov::municipio
