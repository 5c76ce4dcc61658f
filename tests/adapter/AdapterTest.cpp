/*
 * Adapts a small database of an older structure, end to end in a temporary folder, and checks what
 * comes out: the rows, the log, the questions put to the user and the files left in the folder.
 * The fixture builds the old database and keeps its digest; the tests then script the user's
 * answers, a failing disk step, a kill or a change made by another tool, run the adaptation and
 * compare. A run that does not finish must leave the database with the same digest. The last test
 * needs no database: it passes single values through the converter that supplies the log's
 * reasons.
 */
#include "AplicacaoTeste.h"
#include "CenarioAdapta.h"
#include "apoio/Espera.h"

#include "adapter/AdaptaBanco.h"
#include "adapter/ConverteValor.h"
#include "core/base/Embaralha.h"
#include "engine/DBEngine.h"
#include "engine/Decimal.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Relation.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"
#include "engine/disco/Costuras.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

using zov::adapter::AdaptaBanco;
using zov::adapter::ConverteValor;
namespace engine = zov::engine;


namespace {

// The text indexes use the engine's collation; the tests change only number fields, so any order
// of the texts serves sqlite3 here.
void RegistraColacaoDeTeste(sqlite3* db) {
    // SQLite looks a collation up by name on the connection in use and refuses a statement that
    // needs one it does not know, so this has to run before any SQL that touches the text indexes.
    sqlite3_create_collation(db, "PTBR", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
        // The texts come with their lengths and no ending zero, so only the shorter length is
        // compared. When that part is equal the shorter text goes first: "Gol" against "Gola"
        // gives 3 - 4 = -1.
        const int c = std::memcmp(a, b, size_t(std::min(n1, n2)));
        return c != 0 ? c : n1 - n2;
    });
}

// Every test gets its own folder, engine and answers. The folder is declared before the engine and
// so is destroyed after it: the directory is removed only once the engine has gone.
class Adaptacao : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        // A fatal failure in SetUp keeps the test body from running, so the bodies may count on a
        // database that was created and filled.
        ASSERT_TRUE(pasta.isValid());
        QString falha;
        ASSERT_TRUE(cenario::Cria(pasta.path(), motor.Workspaces(0), &falha)) << falha.toStdString();
        mdb = pasta.filePath(QStringLiteral("VEICULO.MDB"));
        // Taken after Cria has let go of its connection, so it covers the finished file. Resumo
        // gives an empty array for a file it cannot read; the check below keeps two failed reads
        // from passing later as equal digests.
        resumoAntes = cenario::Resumo(mdb);
        ASSERT_FALSE(resumoAntes.isEmpty());
    }
    // Runs one adaptation with respostas in the user's place. The adapter lives only in this call,
    // so adaptador points to it just while Executa runs: that is how the aoProcessar callback
    // reaches it to cancel, and why the pointer goes back to null before the object dies.
    AdaptaBanco::Resultado Adapta() {
        AdaptaBanco adapta(motor.Workspaces(0), respostas);
        adaptador = &adapta;
        const auto r = adapta.Executa({pasta.path(), mdb, cenario::kSenha, cenario::kChave});
        adaptador = nullptr;
        return r;
    }
    // Opens the database with the scenario's password. Tests that go on to use the file release
    // this handle first, since a run can fail while the database is open elsewhere.
    std::unique_ptr<engine::Database> Abre() {
        return motor.Workspaces(0).OpenDatabase(mdb, false, true, QStringLiteral(";PWD=") + cenario::kSenha);
    }
    // Runs sql on the file as another tool (the sqlite3 shell) would; empty, or SQLite's message.
    std::string ExecutaComoOutraFerramenta(const char* sql) {
        sqlite3* db = nullptr;
        if (sqlite3_open(QFile::encodeName(mdb).constData(), &db) != SQLITE_OK) return "não abriu";
        RegistraColacaoDeTeste(db);
        char* erro = nullptr;
        // The statements run in order and stop at the first that fails. Only a failure sets erro,
        // to memory that must go back through sqlite3_free, so the message is copied into a
        // std::string before it is freed.
        sqlite3_exec(db, sql, nullptr, nullptr, &erro);
        const std::string mensagem = erro ? erro : "";
        sqlite3_free(erro);
        sqlite3_close(db);
        return mensagem;
    }
    // The log's lines after its heading (the last one empty: the file ends its lines).
    QStringList LinhasDoLog() {
        QFile log(pasta.filePath(QStringLiteral("VEICULO.LOG")));
        // A log that cannot be opened gives a text no expected list holds, so the comparison fails
        // and shows the cause.
        if (!log.open(QIODevice::ReadOnly)) return {QStringLiteral("sem VEICULO.LOG")};
        // Skips the four heading lines, indexes 0 to 3: the title is at 0 and the column names are
        // at 2.
        return QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n")).mid(4);
    }
    // Gives one text per record, its fields joined by "|", so that a whole result compares in one
    // check. Null is written as "<nulo>" to keep it apart from an empty text, which leaves nothing
    // between the bars.
    static QStringList Linhas(engine::Database& db, const QString& sql) {
        QStringList linhas;
        auto rs = db.OpenRecordset(sql);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs->Fields().Count(); ++i) {
                const QVariant v = rs->Fields(i).Value();
                campos << (v.isValid() ? v.toString() : QStringLiteral("<nulo>"));
            }
            linhas << campos.join(QLatin1Char('|'));
        }
        return linhas;
    }
    // The folder holds the database and its schema texts, and nothing a run leaves behind.
    QStringList Restos() const {
        // The .PAK is the adapted file before it takes the database's name, and the .ANT.novo the
        // copy of the old file before it becomes the .ANT. The finished .ANT is not counted,
        // because a completed run is meant to keep it.
        QStringList restos;
        for (const QString& nome : QDir(pasta.path()).entryList(QDir::Files))
            if (nome.contains(QLatin1String(".adaptando")) || nome.endsWith(QLatin1String(".PAK")) ||
                nome.endsWith(QLatin1String(".novo")))
                restos << nome;
        return restos;
    }

    QTemporaryDir pasta;
    engine::DBEngine motor;
    cenario::Respostas respostas;
    AdaptaBanco* adaptador = nullptr;
    QString mdb;
    QByteArray resumoAntes;
};

TEST_F(Adaptacao, CopiesGoodRowsLogsBadOnesReseedsSequencesAndKeepsTheOldFile) {
    const QString consultas = pasta.filePath(QStringLiteral("ZOV VIEW.INI"));
    {
        // The inner block closes the file before the run, which is expected to delete it.
        QFile ini(consultas);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    }
    respostas.apagaConsultas = true;
    ASSERT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido) << respostas.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(respostas.erros.isEmpty()) << respostas.erros.join(QLatin1Char('\n')).toStdString();
    // The old file, exactly as it was, under .ANT.
    EXPECT_EQ(cenario::Resumo(pasta.filePath(QStringLiteral("VEICULO.ANT"))), resumoAntes);
    EXPECT_TRUE(Restos().isEmpty()) << Restos().join(QLatin1Char(' ')).toStdString();
    // Combustivel kept its structure: no question; the two others were asked about.
    ASSERT_EQ(respostas.perguntas.size(), 2);
    // PW~Grupos has the same structure in both schemas and SYS~Sequencial exists only in the new
    // one, so neither adds a question to the two.
    EXPECT_EQ(respostas.perguntas[0],
              QStringLiteral("Conversão da Tabela VEICULO. Relacione os campos da tabela anterior."));
    EXPECT_EQ(respostas.progresso.last(), 100);
    EXPECT_FALSE(QFileInfo::exists(consultas)); // the user said Yes

    // Five old vehicles become four: the new primary index refuses the second 002 and the first
    // one read stays. Obsoleto has no field in the new structure and is dropped; Secretaria has
    // none in the old one and gets the fixed "07" of the scripted answer.
    auto db = Abre();
    // Every value is the old one, or its line in the log says what it became and why.
    EXPECT_EQ(Linhas(*db, QStringLiteral("SELECT [Codigo_v], [Placa], [Descricao], [Ano], [Odometro], [Secretaria], "
                                         "CStr([Valor]), [Media], [Observacao] FROM [Veiculo] ORDER BY [Codigo_v]")),
              (QStringList{QStringLiteral("001|ABC1234|Gol|2010|12345.6|07|4,39|71|") + cenario::kObservacao55.left(40),
                           QStringLiteral("002|DEF5678|Uno|0|0|07|0|12|Curta"),
                           QStringLiteral("004|GHI9012|Palio|0|7|07|0|8|"),
                           QStringLiteral("005|JKL3456|Strada|1998|1234.5|07|1234,56|8|Sem perdas")}));
    // Nome is filled from the old Nome_mot, as the scripted answer maps it. A text that is not a
    // date costs only its value, which becomes Null, while the repeated 0001 costs its whole row.
    EXPECT_EQ(Linhas(*db, QStringLiteral("SELECT [Codigo_m], [Nome], [Admissao] FROM [Motorista] ORDER BY [Codigo_m]")),
              (QStringList{QStringLiteral("0001|José da Silva|2020-12-31"), QStringLiteral("0002|Maria Souza|<nulo>"),
                           QStringLiteral("0003|Ana Lima|<nulo>"), QStringLiteral("0004|Rui Costa|<nulo>")}));
    EXPECT_EQ(Linhas(*db, QStringLiteral("SELECT * FROM [Combustivel]")),
              (QStringList{QStringLiteral("01|Gasolina"), QStringLiteral("02|Diesel")}));
    // Each sequence restarts from the highest code copied, not from the number of rows: Veiculo
    // has four rows and its value is 005. The value keeps the zeros of the code, since it is a
    // text. PW~Grupos has no index and gets no sequence.
    EXPECT_EQ(Linhas(*db, QStringLiteral("SELECT [Tabela], [Campo], [Valor] FROM [SYS~Sequencial] ORDER BY [Tabela]")),
              (QStringList{QStringLiteral("Combustivel|Codigo_c|02"), QStringLiteral("Motorista|Codigo_m|0004"),
                           QStringLiteral("Veiculo|Codigo_v|005")}));
    // The two names differ in one letter, Ã against Â, and are stored scrambled with the
    // scenario's key, so the expected values are scrambled the same way. The scenario writes the
    // wrong name twice, to show that the run corrects one row and leaves the other.
    const QString certo = zov::core::CriptoNome(QStringLiteral("ADMINISTRAÇÃO"), cenario::kChave);
    const QString errado = zov::core::CriptoNome(QStringLiteral("ADMINISTRAÇÂO"), cenario::kChave);
    const QStringList grupos = Linhas(*db, QStringLiteral("SELECT [Nome] FROM [PW~Grupos]"));
    ASSERT_EQ(grupos.size(), 3);
    EXPECT_EQ(grupos[0], certo);
    EXPECT_EQ(grupos[1], errado); // only the first row changes
    EXPECT_EQ(db->Relations().Count(), 1);
    // The handle is released before the integrity check opens the file on its own. An empty answer
    // from the check means that it found no problem.
    db.reset();
    EXPECT_TRUE(motor.VerificaIntegridade(mdb, QStringLiteral(";PWD=") + cenario::kSenha).isEmpty());

    // Every refused row or value has its line with its reason.
    QFile log(pasta.filePath(QStringLiteral("VEICULO.LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    // Asserted, not just expected, because the checks below index the heading's lines.
    ASSERT_GE(linhas.size(), 4);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("ERROS ENCONTRADOS NA ADAPTAÇÃO DO BANCO DE DADOS em ")));
    EXPECT_EQ(linhas[2], QStringLiteral("REG   ORIGEM                     DESTINO                    # ERRO MENSAGEM"));
    // The source and destination tables, padded to the widths of the heading's columns. The spaces
    // are part of the comparison.
    const QString v = QStringLiteral("Veiculo                    Veiculo                    ");
    const QString m = QStringLiteral("Motorista                  Motorista                  ");
    // The lines follow the order of the copy: table by table, row by row, and within a row field
    // by field. The first column is the row's position in the old table, so the refused 002 is row
    // 3 and vehicle 004 is row 4. Values that lose nothing have no line, such as the empty
    // Odometro of row 2, which became 0.
    EXPECT_EQ(linhas.mid(4),
              (QStringList{
                  QStringLiteral("1     ") + v + QStringLiteral("3163   Placa: \"ABC1234X\" cortado em 7 caracteres (tinha 8)"),
                  QStringLiteral("1     ") + v + QStringLiteral("3421   Media: 70,6 gravado como 71 (arredondado)"),
                  QStringLiteral("1     ") + v + QStringLiteral("3163   Observacao: \"") + cenario::kObservacao55 +
                      QStringLiteral("\" cortado em 40 caracteres (tinha 55)"),
                  QStringLiteral("2     ") + v + QStringLiteral("3421   Ano: \"abc\" gravado como 0 (não é um número)"),
                  QStringLiteral("2     ") + v + QStringLiteral("3421   Valor: \"grátis\" gravado como 0 (não é um número)"),
                  QStringLiteral("3     ") + v + QStringLiteral("3022   UNIQUE constraint failed: Veiculo.Codigo_v"),
                  QStringLiteral("4     ") + v + QStringLiteral("3349   O valor 99999 não cabe no campo Ano."),
                  QStringLiteral("4     ") + v + QStringLiteral("3421   Valor: \"R$ 5,99\" gravado como 0 (não é um número)"),
                  QStringLiteral("4     ") + v + QStringLiteral("3421   Media: 7,5 gravado como 8 (arredondado)"),
                  QStringLiteral("2     ") + m + QStringLiteral("3421   Admissao: \"32/13/2020\" gravado como Nulo (não é uma data)"),
                  QStringLiteral("3     ") + m + QStringLiteral("3022   UNIQUE constraint failed: Motorista.Codigo_m"),
                  QStringLiteral("4     ") + m + QStringLiteral("3421   Admissao: \"31/02/1980\" gravado como Nulo (não é uma data)"),
                  QStringLiteral("5     ") + m + QStringLiteral("3421   Admissao: \"amanhã\" gravado como Nulo (não é uma data)"),
                  QString()}));
    // The first refused row is told while the run goes on; the notice about the log comes at the
    // end.
    EXPECT_TRUE(respostas.avisos.first().startsWith(QLatin1String("ERRO DE INTEGRIDADE ao apendar registro.")));
    EXPECT_TRUE(respostas.avisos.last().startsWith(QLatin1String("Ocorreram erros de integridade!")));

    // A second run starts from the adapted file and replaces the .ANT.
    respostas = {};
    ASSERT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido);
    EXPECT_NE(cenario::Resumo(pasta.filePath(QStringLiteral("VEICULO.ANT"))), resumoAntes);
}

// The log is put on the disk when the run closes it: a flush the system refuses is told at the
// end, with the log's name and the cause, in place of the offer to show a log that is not whole.
TEST_F(Adaptacao, ALogNotConfirmedOnTheDiskIsToldInsteadOfOffered) {
    const QString log = pasta.filePath(QStringLiteral("VEICULO.LOG"));
    // The seam's function gets the path being flushed and returns the errno to simulate, or 0 to
    // let the flush go on. Only the log fails here, so the database itself is written as usual.
    // The lambda keeps a reference to log, which therefore has to be declared before it.
    const auto falha = engine::costuras::FalhaAoGravarNoDisco.EmTeste(
        [&](const QString& caminho) { return caminho == log ? EIO : 0; });
    ASSERT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido);
    // The run still counts as done, since the rows were copied and the swap was made. Comparing
    // the whole list also shows that no other error was told.
    EXPECT_EQ(respostas.erros, QStringList{QStringLiteral("Ocorreram erros de integridade, mas o arquivo que os descreve "
                                                          "não foi gravado por inteiro. Não foi possível gravar o arquivo "
                                                          "\"%1\": %2.")
                                               .arg(log, engine::MotivoDoErrno(EIO))});
    EXPECT_FALSE(respostas.avisos.last().startsWith(QLatin1String("Ocorreram erros de integridade!")));
}

// Another tool (sqlite3) put a number too big for its short integer field into a file already of
// the new structure: the field keeps its default and the log names the field and the value, as
// for a number that changes type.
TEST_F(Adaptacao, ANumberTooBigForTheFieldItKeepsIsLoggedAsTooBig) {
    // The first run brings the file to the new structure, in which Ano is a short integer; before
    // it, Ano is a text and the case would be another.
    ASSERT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido) << respostas.erros.join(QLatin1Char('\n')).toStdString();
    // SQLite does not limit an integer to the field's 16 bits, so it stores 99999 although the
    // engine's field ends at 32767.
    ASSERT_EQ(ExecutaComoOutraFerramenta("UPDATE Veiculo SET Ano = 99999 WHERE Codigo_v = '005'"), "");
    respostas = {};
    ASSERT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido) << respostas.erros.join(QLatin1Char('\n')).toStdString();
    auto db = Abre();
    EXPECT_EQ(Linhas(*db, QStringLiteral("SELECT [Codigo_v], [Ano] FROM [Veiculo] WHERE [Codigo_v] = '005'")),
              QStringList{QStringLiteral("005|0")});
    db.reset();
    const QString v = QStringLiteral("Veiculo                    Veiculo                    ");
    // Vehicle 005 is now row 4, not 5: the first run already dropped the repeated 002. The single
    // line also shows that the rows adapted before lose nothing the second time.
    EXPECT_EQ(LinhasDoLog(),
              (QStringList{QStringLiteral("4     ") + v + QStringLiteral("3349   O valor 99999 não cabe no campo Ano."),
                           QString()}));
}

// Another tool (sqlite3) put texts into a number field whose type the schema text keeps: each
// value that does not carry over exactly has its log line.
TEST_F(Adaptacao, TextsInANumberFieldThatKeepsItsTypeAreLogged) {
    // The older schema becomes the current one, so Media stays a double on both sides. QFile::copy
    // does not overwrite a file, so the current text has to be removed first.
    ASSERT_TRUE(QFile::remove(pasta.filePath(QStringLiteral("VEICULO.DEF"))));
    ASSERT_TRUE(QFile::copy(pasta.filePath(QStringLiteral("ANTIGO.DEF")), pasta.filePath(QStringLiteral("VEICULO.DEF"))));
    // SQLite keeps a text that is not a number as a text even in a number column, which is how
    // such values can be in the file.
    ASSERT_EQ(ExecutaComoOutraFerramenta("UPDATE Veiculo SET Media = 'R$ 5,99' WHERE Codigo_v = '001';"
                                         "UPDATE Veiculo SET Media = '12,5 kg' WHERE Codigo_v = '005';"),
              "");
    ASSERT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido) << respostas.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(respostas.perguntas.isEmpty()); // the same structure: nothing to ask

    auto db = Abre();
    // The value read back is a double turned to text, with a point: 12.5. The log below writes the
    // same number with a comma, as users do.
    EXPECT_EQ(Linhas(*db, QStringLiteral("SELECT [Codigo_v], [Media] FROM [Veiculo] WHERE [Codigo_v] IN ('001', '005')"
                                         " ORDER BY [Codigo_v]")),
              (QStringList{QStringLiteral("001|0"), QStringLiteral("005|12.5")}));
    db.reset();
    const QString v = QStringLiteral("Veiculo                    Veiculo                    ");
    // Here 005 is row 5, because the older structure has no primary index on Codigo_v: both rows
    // with 002 are kept and neither gets a line.
    EXPECT_EQ(LinhasDoLog(),
              (QStringList{QStringLiteral("1     ") + v + QStringLiteral("3421   Media: \"R$ 5,99\" gravado como 0 (não é um número)"),
                           QStringLiteral("5     ") + v +
                               QStringLiteral("3421   Media: \"12,5 kg\" gravado como 12,5 (só o número do início foi lido)"),
                           QString()}));
    EXPECT_TRUE(respostas.avisos.last().startsWith(QLatin1String("Ocorreram erros de integridade!")))
        << respostas.avisos.join(QLatin1Char('\n')).toStdString();
}

struct Interrupcao {
    // Also the last part of the test's name, where Google Test takes only letters, digits and
    // underscores.
    const char* nome;
    bool noDialogo; // the mapping dialog's "Cancela", else the window's cancel during the rows
};

// Joins the fixture to the parameter, so that TEST_P has both the scenario and GetParam().
class AdaptacaoCancelada : public Adaptacao, public ::testing::WithParamInterface<Interrupcao> {};

TEST_P(AdaptacaoCancelada, LeavesTheOldDatabaseAsItWas) {
    if (GetParam().noDialogo) {
        respostas.cancelaMapa = true;
    } else {
        // Cancels when the callback's count is 6, and only if a run is then copying rows. If the
        // copy has not begun or is over at that count, nothing is cancelled and the test fails on
        // the result below, so it cannot pass without having cancelled.
        respostas.aoProcessar = [this](int eventos) {
            if (eventos == 6 && adaptador && adaptador->Copiando()) adaptador->Cancela();
        };
    }
    // A cancelled run is not an error: it has its own result, tells no error, keeps no .ANT and
    // clears its working files.
    EXPECT_EQ(Adapta(), AdaptaBanco::Resultado::Cancelado);
    EXPECT_TRUE(respostas.erros.isEmpty());
    EXPECT_EQ(cenario::Resumo(mdb), resumoAntes);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("VEICULO.ANT"))));
    EXPECT_TRUE(Restos().isEmpty()) << Restos().join(QLatin1Char(' ')).toStdString();
    // The program goes on: the next run adapts.
    respostas = {};
    // Emptying respostas also drops the cancelling answer or callback, which would otherwise stop
    // this run too.
    EXPECT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido);
}

INSTANTIATE_TEST_SUITE_P(Casos, AdaptacaoCancelada,
                         ::testing::Values(Interrupcao{"NoDialogo", true}, Interrupcao{"DuranteACopia", false}),
                         [](const auto& caso) { return caso.param.nome; });

// The copy runs in another process because only a real kill skips every destructor and cleanup; in
// this process the adapter would always get to unwind.
TEST_F(Adaptacao, AProcessKilledMidCopyLeavesTheOldDatabaseUsable) {
    QProcess outro;
    outro.start(QStringLiteral(ZOV_TEST_BIN_DIR "/adapta_estacao"), {pasta.path()});
    ASSERT_TRUE(outro.waitForStarted(zov::teste::kGuardaMs));
    QByteArray saida;
    // Output can arrive in pieces, so it is gathered until the whole word is there. A wait that
    // times out, or a program that has ended, leaves the loop, and the assertion then shows what
    // the program wrote to its error output.
    while (!saida.contains("copiando") && outro.waitForReadyRead(zov::teste::kGuardaMs))
        saida += outro.readAllStandardOutput();
    ASSERT_TRUE(saida.contains("copiando")) << outro.readAllStandardError().toStdString();
    outro.kill(); // SIGKILL
    // Once the process has ended, the system has closed its files and released its locks, so the
    // checks below see the state it left.
    ASSERT_TRUE(outro.waitForFinished(zov::teste::kGuardaMs));

    EXPECT_EQ(cenario::Resumo(mdb), resumoAntes);
    EXPECT_TRUE(motor.VerificaIntegridade(mdb, QStringLiteral(";PWD=") + cenario::kSenha).isEmpty());
    // All five old rows, both 002 among them: the copy never touched the original. The temporary
    // database closes at the end of the statement, before the next run needs the file.
    EXPECT_EQ(Linhas(*Abre(), QStringLiteral("SELECT [Codigo_v] FROM [Veiculo]")).size(), 5);
    // What the killed run left is cleared by the next, which adapts.
    ASSERT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido) << respostas.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Restos().isEmpty()) << Restos().join(QLatin1Char(' ')).toStdString();
}

// The swap at the end, one step failing (a flush the disk refuses, a rename the system refuses): the
// run stops naming the file and the cause, and the database is the file it was.
struct PassoDaTroca {
    const char* nome;
    const char* arquivo; // the file whose flush or rename fails: "ANT.novo" or "PAK"
    bool renomeia;       // its rename fails, else its flush
    const char* texto;   // %1 that file, %2 its destination
    bool restaAnt;       // the old file's copy is in place (it fails only after its rename)
};

// The same scenario, run once for each step of the swap that can fail.
class TrocaDaAdaptacao : public Adaptacao, public ::testing::WithParamInterface<PassoDaTroca> {};

// The cases follow the order of the swap: the copy of the old file is flushed and renamed to .ANT,
// and only then is the adapted .PAK flushed and renamed over the database. The database's name is
// therefore touched last, and a failure at any of these steps finds the old file still under it.
TEST_P(TrocaDaAdaptacao, FalhaDizACausaEDeixaOBanco) {
    const PassoDaTroca& c = GetParam();
    const QString ant = pasta.filePath(QStringLiteral("VEICULO.ANT"));
    const QString arquivo = pasta.filePath(QStringLiteral("VEICULO.") + QString::fromLatin1(c.arquivo));
    // The .PAK takes the database's own name; the .ANT.novo becomes the .ANT.
    const QString destino = QString::fromLatin1(c.arquivo) == QLatin1String("PAK") ? mdb : ant;
    // Both seams are set in every case, but c.renomeia lets only one of them fail, and only for
    // the case's file: EIO for a flush, EPERM for a rename. Each cause has its own words in the
    // message.
    auto grava = engine::costuras::FalhaAoGravarNoDisco.EmTeste(
        [&](const QString& caminho) { return !c.renomeia && caminho == arquivo ? EIO : 0; });
    auto renomeia = engine::costuras::FalhaAoRenomear.EmTeste(
        [&](const QString& de, const QString&) { return c.renomeia && de == arquivo ? EPERM : 0; });
    EXPECT_EQ(Adapta(), AdaptaBanco::Resultado::Falhou);
    ASSERT_EQ(respostas.erros.size(), 1);
    // The marks are filled by replace because the texts of a failed flush have no %2, which arg
    // with two values would complain about.
    EXPECT_EQ(respostas.erros[0].toStdString(), QString::fromUtf8(c.texto).replace(QStringLiteral("%1"), arquivo).replace(QStringLiteral("%2"), destino).toStdString());
    EXPECT_EQ(cenario::Resumo(mdb), resumoAntes);
    EXPECT_TRUE(motor.VerificaIntegridade(mdb, QStringLiteral(";PWD=") + cenario::kSenha).isEmpty());
    // When the .PAK fails, the .ANT is already in place and stays, as a second whole copy of the
    // old file.
    EXPECT_EQ(QFileInfo::exists(ant), c.restaAnt);
    if (c.restaAnt) {
        EXPECT_EQ(cenario::Resumo(ant), resumoAntes);
    }
    // A failed swap clears both working files, including the one whose flush or rename was
    // refused.
    EXPECT_TRUE(Restos().isEmpty()) << Restos().join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TrocaDaAdaptacao,
    ::testing::Values(
        PassoDaTroca{"CopiaDoAnteriorNaoGrava", "ANT.novo", false,
                     "Não foi possível gravar no disco o arquivo '%1': erro de leitura ou gravação no disco (falha do "
                     "disco ou da conexão com a pasta de rede). O banco de dados continua como estava.",
                     false},
        PassoDaTroca{"CopiaDoAnteriorNaoRenomeia", "ANT.novo", true,
                     "Não foi possível renomear o arquivo '%1' para '%2': o sistema não tem permissão de acesso ao "
                     "arquivo ou à pasta. O banco de dados continua como estava.",
                     false},
        PassoDaTroca{"AdaptadoNaoGrava", "PAK", false,
                     "Não foi possível gravar no disco o arquivo '%1': erro de leitura ou gravação no disco (falha do "
                     "disco ou da conexão com a pasta de rede). O banco de dados continua como estava.",
                     true},
        PassoDaTroca{"AdaptadoNaoRenomeia", "PAK", true,
                     "Não foi possível renomear o arquivo '%1' para '%2': o sistema não tem permissão de acesso ao "
                     "arquivo ou à pasta. O banco de dados continua como estava.",
                     true}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Adaptacao, ADatabaseOpenElsewhereOrAMissingSchemaChangesNothing) {
    {
        // This handle plays the other user. It has to live through the run and be closed at the
        // end of the block, before the digest is read and the second part runs.
        auto aberto = motor.Workspaces(0).OpenDatabase(mdb, false, false, QStringLiteral(";PWD=") + cenario::kSenha);
        EXPECT_EQ(Adapta(), AdaptaBanco::Resultado::Falhou);
    }
    ASSERT_EQ(respostas.erros.size(), 1);
    EXPECT_EQ(respostas.erros[0], QStringLiteral("Arquivo ou diretório não pode ser acessado. Falta permissão ou "
                                                 "existe outro usuário acessando o arquivo!"));
    EXPECT_EQ(cenario::Resumo(mdb), resumoAntes);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("VEICULO.ANT"))));

    respostas = {};
    // Without the current schema there is no structure to adapt to. The result differs from the
    // one for a busy database, and the message names the missing file.
    ASSERT_TRUE(QFile::remove(pasta.filePath(QStringLiteral("VEICULO.DEF"))));
    EXPECT_EQ(Adapta(), AdaptaBanco::Resultado::FaltaArquivo);
    ASSERT_EQ(respostas.erros.size(), 1);
    EXPECT_EQ(respostas.erros[0], QStringLiteral("Arquivo não existe no diretório informado!\r\n(%1)")
                                      .arg(pasta.filePath(QStringLiteral("VEICULO.DEF"))));
    EXPECT_EQ(cenario::Resumo(mdb), resumoAntes);
}

// --- Value conversion --------------------------------------------------------------------------

struct Conversao {
    QVariant valor;
    // The type declared for the old field, which may not be the type of valor: some cases have a
    // text in a field declared as a number.
    int tipoOrigem;
    bool constante;
    int tipoDestino;
    // The limit in characters of a text field; 0 for the other types.
    int tamanho;
    const char* nome;
    // An invalid QVariant stands for Null. QString() is a valid one, so it expects an empty text
    // instead.
    QVariant esperado;
    int erro;             // 0: carried over exactly, no log line
    const char* motivo;   // the log line's message (nullptr: not checked)
};

// A value as text to compare: numbers by their value, whatever type holds them.
QString Comparavel(const QVariant& v) {
    // Decimal gets its type number at run time, so it cannot be a case label and is tested before
    // the switch.
    if (v.userType() == qMetaTypeId<zov::Decimal>()) return QString::number(v.value<zov::Decimal>().toDouble(), 'g', 10);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // Ten digits hide the difference between a Decimal and a double, both "4.39", but still
        // show a single: 0.1f reads "0.1000000015" and 0.1 reads "0.1".
        return QString::number(v.toDouble(), 'g', 10);
    default:
        return v.toString();
    }
}

// 55 characters, each accented letter counting as one although UTF-8 uses two bytes for it. The
// first 40 end in the space after "saúde", so a cut that trimmed its result would not match.
const QString k55 = QStringLiteral("Veículo cedido pela secretaria de saúde ao conselho tut");

TEST(ConverteValor, CarriesEveryValueOverExactlyOrSaysWhatItLost) {
    const int C = ConverteValor::kCortado;
    const int X = ConverteValor::kConvertido;
    // A comma makes the points before it thousands separators, so "1.234,56" is 1234.56; with no
    // comma the point is the decimal mark, so "12345.6" is 12345.6. An empty or blank text is
    // nothing lost: 0 or Null, and no line. Currency keeps four decimals, which turns 1,23456 into
    // 1,2346. For a Null or empty text going to a text field the destination's name matters:
    // "Nome" gets an empty text, while "Cod~lan", in whatever case, stays Null.
    const Conversao casos[] = {
        // Null has nothing to lose.
        {QVariant(), engine::dbText, false, engine::dbText, 10, "Nome", QString(), 0, nullptr},
        {QVariant(), engine::dbText, false, engine::dbText, 10, "Cod~lan", QVariant(), 0, nullptr},
        {QString(), engine::dbText, false, engine::dbText, 10, "cod~LAN", QVariant(), 0, nullptr},
        {QVariant(), engine::dbLong, false, engine::dbDate, 0, "D", QVariant(), 0, nullptr},
        {QVariant(), engine::dbText, false, engine::dbBoolean, 0, "L", false, 0, nullptr},
        {QVariant(), engine::dbText, false, engine::dbCurrency, 0, "V", 0, 0, nullptr},
        // Numbers as users write them, and as stored numbers read.
        {QStringLiteral("4,39"), engine::dbText, false, engine::dbCurrency, 0, "Preco", 4.39, 0, nullptr},
        {QStringLiteral("1.234,56"), engine::dbText, false, engine::dbCurrency, 0, "Preco", 1234.56, 0, nullptr},
        {QStringLiteral("12345.6"), engine::dbText, false, engine::dbDouble, 0, "Km", 12345.6, 0, nullptr},
        {QStringLiteral("-1"), engine::dbText, false, engine::dbBoolean, 0, "L", true, 0, nullptr},
        {QStringLiteral("0"), engine::dbText, true, engine::dbLong, 0, "N", 0, 0, nullptr},
        {QStringLiteral(""), engine::dbText, false, engine::dbCurrency, 0, "Preco", 0, 0, nullptr},
        {QStringLiteral("  "), engine::dbText, false, engine::dbDate, 0, "D", QVariant(), 0, nullptr},
        {70.0, engine::dbDouble, false, engine::dbInteger, 0, "Media", 70, 0, nullptr},
        {0.1, engine::dbDouble, false, engine::dbSingle, 0, "S", 0.1f, 0, nullptr},
        {QStringLiteral("05/03/2021"), engine::dbText, false, engine::dbDate, 0, "D", QDate(2021, 3, 5), 0, nullptr},
        {QDate(2021, 3, 5), engine::dbDate, false, engine::dbText, 10, "T", QStringLiteral("05/03/2021"), 0, nullptr},
        {42, engine::dbLong, false, engine::dbText, 10, "T", QStringLiteral("42"), 0, nullptr},
        // Rounded.
        {QStringLiteral("4,39"), engine::dbText, false, engine::dbInteger, 0, "Preco", 4, X,
         "Preco: \"4,39\" gravado como 4 (arredondado)"},
        {70.6, engine::dbDouble, false, engine::dbInteger, 0, "Media", 71, X, "Media: 70,6 gravado como 71 (arredondado)"},
        {7.5, engine::dbDouble, false, engine::dbLong, 0, "Media", 8, X, "Media: 7,5 gravado como 8 (arredondado)"},
        {QStringLiteral("1,23456"), engine::dbText, false, engine::dbCurrency, 0, "Preco", 1.2346, X,
         "Preco: \"1,23456\" gravado como 1,2346 (arredondado)"},
        {1.23456789, engine::dbDouble, false, engine::dbSingle, 0, "S", 1.2345679f, X, nullptr},
        // Not readable: 0, Null or False.
        {QStringLiteral("grátis"), engine::dbText, false, engine::dbCurrency, 0, "Preco", 0, X,
         "Preco: \"grátis\" gravado como 0 (não é um número)"},
        {QStringLiteral("R$ 5,99"), engine::dbText, false, engine::dbCurrency, 0, "Preco", 0, X,
         "Preco: \"R$ 5,99\" gravado como 0 (não é um número)"},
        {QStringLiteral("31/02/1980"), engine::dbText, false, engine::dbDate, 0, "Admissao", QVariant(), X,
         "Admissao: \"31/02/1980\" gravado como Nulo (não é uma data)"},
        {QStringLiteral("amanhã"), engine::dbText, false, engine::dbDate, 0, "Admissao", QVariant(), X,
         "Admissao: \"amanhã\" gravado como Nulo (não é uma data)"},
        {QStringLiteral("sim"), engine::dbText, false, engine::dbBoolean, 0, "L", false, X,
         "L: \"sim\" gravado como Falso (não é um número)"},
        // Read in part.
        {QStringLiteral("12,5 kg"), engine::dbText, false, engine::dbDouble, 0, "Km", 12.5, X,
         "Km: \"12,5 kg\" gravado como 12,5 (só o número do início foi lido)"},
        // A text kept in a number field is read as a text, even when the field keeps its type.
        {QStringLiteral("12,5 kg"), engine::dbDouble, false, engine::dbDouble, 0, "Km_oleo", 12.5, X,
         "Km_oleo: \"12,5 kg\" gravado como 12,5 (só o número do início foi lido)"},
        {QStringLiteral("R$ 5,99"), engine::dbDouble, false, engine::dbDouble, 0, "Odometro", 0.0, X,
         "Odometro: \"R$ 5,99\" gravado como 0 (não é um número)"},
        {QStringLiteral("5"), engine::dbLong, false, engine::dbLong, 0, "N", 5, 0, nullptr},
        {QStringLiteral("2"), engine::dbText, false, engine::dbBoolean, 0, "L", true, X,
         "L: \"2\" gravado como Verdadeiro (valor lógico)"},
        // Cut.
        {k55, engine::dbText, false, engine::dbText, 40, "Observacao", k55.left(40), C,
         "Observacao: \"Veículo cedido pela secretaria de saúde ao conselho tut\" cortado em 40 caracteres (tinha 55)"},
        {12345678, engine::dbLong, false, engine::dbText, 4, "T", QStringLiteral("1234"), C, nullptr},
    };
    for (const Conversao& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString() + " -> " + std::to_string(c.tipoDestino));
        engine::Field destino(QString::fromLatin1(c.nome), c.tipoDestino, c.tamanho);
        const zov::adapter::ValorConvertido r = ConverteValor::Converte(c.valor, c.tipoOrigem, c.constante, destino);
        // Null is checked on its own because Comparavel turns both Null and an empty text into "".
        EXPECT_EQ(r.valor.isValid(), c.esperado.isValid());
        if (c.esperado.isValid()) {
            EXPECT_EQ(Comparavel(r.valor), Comparavel(c.esperado));
        }
        EXPECT_EQ(r.erro, c.erro) << r.motivo.toStdString();
        if (c.motivo) {
            EXPECT_EQ(r.motivo, QString::fromUtf8(c.motivo));
        }
        // No error means no reason either.
        if (c.erro == 0) {
            EXPECT_TRUE(r.motivo.isEmpty());
        }
    }
    // A number that does not fit is thrown, not returned with a reason like the other losses:
    // 99999 is above the 32767 of a short integer. In a whole run the same value leaves the field
    // at 0 and has its own line in the log.
    engine::Field pequeno(QStringLiteral("Ano"), engine::dbInteger);
    try {
        ConverteValor::Converte(QStringLiteral("99999"), engine::dbText, false, pequeno);
        ADD_FAILURE() << "no overflow";
    } catch (const engine::DbError& erro) {
        EXPECT_EQ(erro.numero(), engine::Erro::EstouroNumerico);
    }
}

} // namespace
