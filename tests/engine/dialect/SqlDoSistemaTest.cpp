/*
 * Checks that a fixed list of statements gets through the dialect translator and then through
 * SQLite, against database files built for the purpose. The suite setup builds three databases in
 * a temporary folder, opens the first as the main connection and attaches the other two to it.
 * Each case then translates one text, prepares the result and steps it to its end. The cases share
 * one connection and one folder, so rows that an INSERT adds or a DELETE removes stay that way for
 * the cases after it. A case looks only for errors; it does not compare the rows returned.
 */
#include "core/schema/CriaBanco.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "engine/dialect/Dialeto.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zov::engine::dialect::teste {
namespace {

// Each name is used as the stem of a .DEF schema text and of the .MDB file built from it. The last
// two are also repeated in SetUpTestSuite as the names of the attached databases, so a change here
// has to be made there too.
const char* const kBancos[] = {"VEICULO", "CLIENTES", "XAL"};

// The three databases built from the delivered schema texts, as a missing database is built.
bool criaBancos(const QDir& pasta) {
    // While the databases are built, every failure reported becomes a test failure that gives the
    // schema text and its line, which the plain bool result could not tell. The handler that was
    // in place is kept so it can be put back at the end.
    const auto anterior = core::DefineRelatoCriaBanco([](const core::FalhaCriaBanco& f) {
        ADD_FAILURE() << f.arquivoDef.toStdString() << " linha " << f.linha << ": "
                      << f.descricao.toStdString();
    });
    // Local on purpose of order: the engine is gone when this function returns, before the suite
    // opens the same files directly with SQLite.
    DBEngine engine;
    bool criados = true;
    // Once one database fails, the && skips the building of those that follow, so the reports
    // concern the first one that went wrong.
    for (const char* banco : kBancos)
        criados = criados && core::CriaBanco(pasta.filePath(QLatin1String(banco) + QStringLiteral(".MDB")),
                                             QStringLiteral(ZOV_SOURCE_DIR "/data/") + QLatin1String(banco) +
                                                 QStringLiteral(".DEF"),
                                             {}, engine.Workspaces(0));
    // The report handler outlives this function, so without this line later code in the same test
    // program would go on reporting through ADD_FAILURE.
    core::DefineRelatoCriaBanco(anterior);
    return criados;
}

// GoogleTest makes a new fixture object for each case, but the databases are costly to build, so
// they are held in static members and built once for the suite. The parameter is the statement
// itself, as UTF-8 text.
class SqlDoSistema : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        // Held by pointer because the folder must outlive this function: QTemporaryDir removes its
        // directory when destroyed, which here happens in TearDownTestSuite.
        pasta_ = new QTemporaryDir;
        const QDir pasta(pasta_->path());
        ASSERT_TRUE(criaBancos(pasta));
        ASSERT_EQ(sqlite3_open(pasta.filePath(QStringLiteral("VEICULO.MDB")).toUtf8().constData(), &db_),
                  SQLITE_OK);
        // SQLite keeps functions and collations per connection, so registration has to be done on
        // db_ itself and before any case prepares a translated statement.
        registra(db_);
        // The list of units and the third database answer under their own table names.
        for (const char* banco : {"CLIENTES", "XAL"}) {
            // Both markers are filled by a single arg call, so a "%2" that happened to be in the
            // path would not be replaced in turn. For XAL the text ends in "/XAL.MDB' AS XAL".
            const QString anexa =
                QStringLiteral("ATTACH '%1' AS %2")
                    .arg(pasta.filePath(QLatin1String(banco) + QStringLiteral(".MDB")), QLatin1String(banco));
            // An unqualified table name is looked up in the main database before the attached
            // ones, and in these by order of attachment. A table present in both VEICULO and
            // CLIENTES would therefore be read from VEICULO.
            ASSERT_EQ(sqlite3_exec(db_, anexa.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db_);
        }
    }
    static void TearDownTestSuite() {
        // The connection is closed before the folder is deleted, so the files are no longer open
        // when they are removed. sqlite3_close refuses to close while a statement is still alive,
        // which is why each case has to finalize its own. Both calls accept the null pointers left
        // by a setup that stopped early.
        sqlite3_close(db_);
        delete pasta_;
    }
    static inline sqlite3* db_ = nullptr;
    static inline QTemporaryDir* pasta_ = nullptr;
};

// Every fixed statement the system runs (values filled in where it pastes them) translates and
// runs against the databases built from the schema texts. "?:" marks a criteria expression.
TEST_P(SqlDoSistema, TraduzERodaSemErro) {
    // The list holds accented and other non-ASCII characters, such as 'COMBUSTÍVEL', so it has to
    // be decoded as UTF-8.
    QString texto = QString::fromUtf8(GetParam());
    QString sql;
    try {
        // A criteria expression is not a statement and goes through traduzExpressao, with the
        // two-character mark cut off. "?:[Codigo_v] = '001'" becomes "SELECT * FROM Veiculo WHERE
        // " plus the translated condition; the fixed head is never translated, so it must already
        // be valid SQLite.
        if (texto.startsWith(QLatin1String("?:")))
            sql = QStringLiteral("SELECT * FROM Veiculo WHERE ") + traduzExpressao(texto.mid(2));
        else
            sql = traduz(texto);
    } catch (const DbError& e) {
        FAIL() << e.what();
    }
    sqlite3_stmt* s = nullptr;
    // Preparing is where SQLite resolves names, so a table or column absent from the three schemas
    // fails here. The message shows the translated text, since the original is already the test's
    // parameter.
    ASSERT_EQ(sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_) << "\n"
        << sql.toStdString();
    int passo;
    // Rows are computed one step at a time, so an error raised while evaluating a later row
    // appears only if all of them are fetched. INSERT and DELETE return no rows and do their work
    // in the first step.
    while ((passo = sqlite3_step(s)) == SQLITE_ROW) {
    }
    EXPECT_EQ(passo, SQLITE_DONE) << sqlite3_errmsg(db_);
    sqlite3_finalize(s);
}

// To cover another statement, add its text here with sample values in place of the variable parts.
// Conditions such as (1 = 2) match no row, so those cases mainly prove that the names resolve and
// the syntax is accepted.
INSTANTIATE_TEST_SUITE_P(
    Dialeto, SqlDoSistema,
    ::testing::Values(
        "SELECT * FROM FIRMA ORDER BY FIRMA_NOME", "SELECT * FROM FIRMA WHERE FIRMA_NOME='PREFEITURA'",
        "SELECT [PW~Grupos].[Nome] As Grupo FROM [PW~Grupos] Left Join (SELECT [PW~Tabelas].[Grupo], "
        "[PW~Tabelas].[Nome] FROM [PW~Tabelas] WHERE [PW~Tabelas].[BD] = 'ÿ¡' AND [PW~Tabelas].[Nome] = "
        "'Ÿx') "
        "AS TAB1 ON [PW~Grupos].[Nome] = TAB1.[Grupo] WHERE TAB1.[Nome] IS NULL",
        "INSERT INTO [PW~Tabelas] ([Grupo], [BD] , [Nome], [Permissoes]) VALUES ('g', 'b', 'n', 'p')",
        "SELECT * FROM [PW~Tabelas] WHERE [PW~Tabelas].[Grupo] = 'g' AND [BD] = ''",
        "SELECT Ativo FROM VEICULO WHERE ATIVO=''",
        "SELECT * FROM Veiculo WHERE Year([Data_final]) = Val('2003') AND [Data_final] - Date() BETWEEN 1 "
        "AND 30",
        "SELECT * FROM Veiculo WHERE (Ativo = 'SIM') And ([Placa] LIKE 'AB*')",
        "SELECT * FROM Veiculo WHERE [Descricao_v] = 'it''s' And [Cadastro] = CDate('01/02/2003') And "
        "[Odometro] = 1.5 And [Dtseguro] = Null",
        "SELECT * FROM Veiculo WHERE [Descricao_v] LIKE 'AB*' And [Cadastro] = CDate('01/02/2003 10:20:30') "
        "And "
        "[Odometro] LIKE '123*' And [Capacidade] <> 0 And [Tanque] = 0",
        "SELECT * FROM Veiculo WHERE (Ativo = 'SIM') And ([Codigo_v]='001') ORDER BY [Placa], [Codigo_v] "
        "DESC",
        "SELECT * FROM Veiculo WHERE TRIM(STR([Odometro])) LIKE '7*' ORDER BY [Odometro]",
        "SELECT * FROM Veiculo WHERE [Cadastro] LIKE CDate('01/02/2003')",
        "?:[Placa] >= 'it''s' AND [Cadastro] = CDate('01/02/2003') AND [Odometro] = 1.5",
        "?:([Placa] = 'x') AND ([Cadastro] >= CDate('01/02/2003') OR [Odometro] = 2)",
        "?:[Cadastro] Is Null AND [Dtseguro] Is Not Null AND [Cadastro] = Null", "?:[Codigo_v] = '001'",
        "SELECT Descricao, Codigo_c FROM Combustivel WHERE [Tipo combustivel] = '1 - COMBUSTÍVEL' OR "
        "[Tipo combustivel] = '3 - FLEX' ORDER BY Descricao",
        "SELECT TOP 1 Descricao, Codigo_c FROM Combustivel ORDER BY Descricao",
        "SELECT Placa, Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v",
        "SELECT TOP 1 Placa, Descricao_v, Codigo_v FROM Veiculo ORDER BY Descricao_v",
        "select * from veiculo", "select * from veiculo where [codigo secretaria] = '01'",
        "select * from veiculo_contrato where codigo_v = '001' and Numero_contrato = '12'",
        "SELECT * FROM ESCALA_ITEM WHERE NUMERO_ESCALA = '01' AND Codigo_v = '001' ORDER BY ESCALA_ORDEM "
        "DESC",
        "SELECT * FROM ESCALA_ITEM WHERE NUMERO_ESCALA = '01' AND Codigo_v = '001' AND ESCALA_ORDEM > 2 "
        "ORDER BY ESCALA_ORDEM",
        "delete FROM ESCALA_ITEM WHERE NUMERO_ESCALA = '01' AND Codigo_v = '001' and escala_ordem > 3",
        "SELECT * FROM Escala_item WHERE Numero_escala = '01' And Codigo_v = '001' ORDER BY Escala_ordem, "
        "Data_inicio, Hora, Hora1",
        "SELECT * FROM Escala_item WHERE Numero_escala = '01' And Codigo_v = '001' And (1 = 2)",
        "SELECT * FROM Escala_item WHERE (1 = 2)", "SELECT TOP 1 * FROM Escala_item",
        "SELECT * FROM ABASTECIMENTO ORDER BY AUTORIZACAO DESC",
        "SELECT * FROM ABASTECIMENTO WHERE CODIGO_TRAVA='0102'",
        "SELECT * FROM ABASTECIMENTO WHERE VEICULO = '001' ORDER BY Kmrodados DESC",
        "SELECT * FROM Abastecimento", "SELECT * FROM Contador_abastece WHERE [MES CONTADOR] = '01'",
        "SELECT * FROM Contador_reposicao WHERE [MES CONTADOR] = '01'",
        "SELECT * FROM Contador_saida WHERE [MES CONTADOR] = '01'",
        "SELECT * FROM Contador_servico WHERE [MES CONTADOR] = '01'",
        "SELECT * FROM DISTRIBUI_CARROS WHERE MES='01' AND [CODIGO SECRETARIA]='01' AND CODIGO_C='01' "
        "ORDER BY CODIGO_V, DATA",
        "delete from distribui_carros WHERE MES = '01' AND [CODIGO SECRETARIA] = '01' AND CODIGO_C = '01'",
        "delete from distribui_carros2", "delete from tempo_km", "delete from tempo_pneu",
        "SELECT * FROM MOTORISTA WHERE CODIGO_M='0001'", "SELECT * FROM Orcamento", "SELECT * FROM Tempo_km",
        "SELECT * FROM Tempo_pneu", "SELECT * FROM VEICULO WHERE CODIGO_V ='001'",
        "SELECT * FROM VEICULO WHERE CODIGO_V='001'",
        "SELECT * FROM VEICULO WHERE Odometro_troca > 0 ORDER BY [Codigo secretaria], PLACA",
        "SELECT * FROM VEICULO WHERE Odometro_troca_pneu > 0 ORDER BY [Codigo secretaria], PLACA",
        "SELECT * FROM VEICULO WHERE [CODIGO SECRETARIA] = '01'",
        "SELECT * FROM VEICULO WHERE [Codigo secretaria] = '01'",
        "SELECT * FROM [Item abastece] WHERE VEICULO='001'",
        "SELECT * FROM [Item servico] WHERE [Data servico] = CDate('01/02/2003') And [Numero servico] = '01' "
        "And "
        "Veiculo = '001'",
        "SELECT * FROM [Item servico]", "SELECT TOP 1 * FROM [Item servico]",
        "SELECT * FROM [Item servico] WHERE [Numero servico] = '01' And (1 = 2)",
        "SELECT * FROM combustivel WHERE CODIGO_c ='01'",
        "SELECT Descricao, Codigo_p FROM Pecas WHERE [Tipo pecas] = '1' ORDER BY Descricao",
        "SELECT Responsavel FROM Secretaria", "select * from [Item abastece] where [Numero abastece]='01'",
        "select * from [item abastece] where [numero abastece]='01'",
        "select * from [item abastece] where numero_contrato = '1'",
        "select * from [item abastece] where veiculo = '1'",
        "select * from [item contrato] where numero_contrato = '1'",
        "select * from [item contrato] where numero_contrato='1'",
        "select * from abastecimento where Autorizacao='1'", "select * from abastecimento where veiculo='1'",
        "select * from contrato where numero_contrato = '1'", "select * from fornecedor where codigo='00001'",
        "select * from motorista where codigo_m='1'",
        "select * from orcamento where year(data) = 2003 order by Numero_orcamento DESC",
        "select * from veiculo where Codigo_v = '001'", "select * from veiculo where Placa='ABC1234'",
        "select * from veiculo where placa='ABC1234'", "select * from veiculo_saldo2 where Codigo_v = '001'",
        "select * from viagem where [numero saida]='1'",
        "select * from veiculo WHERE ATIVO='SIM' order by descricao_v",
        "select * from veiculo where left(tipo_carro,1)='1' AND ATIVO='SIM' order by descricao_v",
        "SELECT * FROM MOTORISTA WHERE MOTO_TIPO='1' ORDER BY Nome"));

} // namespace
} // namespace zov::engine::dialect::teste
