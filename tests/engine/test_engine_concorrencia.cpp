/*
 * Checks how two stations share database files, one being this process and the other a child
 * process that takes commands over a pipe. Each command blocks until its answer arrives, so a test
 * fixes the interleaving step by step; only the test of waiting transactions runs its own side on
 * a thread. The fixture fills three rows before the child opens the same file, and each test then
 * alternates between its own record sets and commands to the child. Error numbers are compared on
 * both sides, since the kind of refusal matters as much as the refusal. One test also needs the
 * sqlite3 command-line tool.
 */
#include "BancoDeTeste.h"

#include "engine/DbError.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace zov::engine {
namespace {

using teste::BancoDeTeste;
using teste::erroDe;

// Another station: a separate process driven line by line.
class Estacao {
public:
    // Reads "pronto" here so that it is not taken for the answer to the first command. The child's
    // stderr goes to the test's own, which shows the error texts without mixing them with the
    // answers. EXPECT is used because ASSERT cannot return from a constructor.
    Estacao() {
        p_.setProgram(QStringLiteral(ZOV_TEST_BIN_DIR "/engine_estacao"));
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start();
        EXPECT_TRUE(p_.waitForStarted(5000));
        EXPECT_EQ(resposta(), QStringLiteral("pronto"));
    }
    // Closing the channel gives the child end of input, so it leaves its loop and closes its files
    // in the normal way. The kill is for a child that has not ended after 5 seconds.
    ~Estacao() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.closeWriteChannel();
        if (!p_.waitForFinished(5000)) p_.kill();
    }
    // Sends one line and reads one answer. The command must not be blank, since the child answers
    // nothing to a blank line.
    QString operator()(const QString& comando) {
        p_.write(comando.toUtf8() + '\n');
        p_.waitForBytesWritten(5000);
        return resposta();
    }
    // The child gets no chance to clean up. The wait matters: the system gives up a process's file
    // locks when it ends, and the tests go on to count on that.
    void mataComSigkill() {
        p_.kill(); // SIGKILL on Linux
        p_.waitForFinished(5000);
    }

private:
    // Data may arrive in pieces, so it waits until a whole line is buffered. A timeout or a dead
    // child gives a text that equals no expected answer, so the test fails instead of hanging.
    QString resposta() {
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(10000)) return QStringLiteral("sem resposta");
        return QString::fromUtf8(p_.readLine()).trimmed();
    }
    QProcess p_;
};

// outra is declared after b and so is destroyed first: the child has left before b goes away.
class DuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* s : {"A", "B", "C"})
            b.inserePessoa(QString::fromLatin1(s), QStringLiteral("x"));
        ASSERT_EQ(outra(QStringLiteral("abre ") + b.arquivo), QStringLiteral("ok"));
    }
    // Each call opens a record set of its own, so a test can hold several positions and lock modes
    // on the same table. A surname not found fails the test but still returns the record set.
    std::unique_ptr<Recordset> tabelaEm(const QString& sobrenome, int lock = dbPessimistic) {
        auto rs = b.db->OpenRecordset(QStringLiteral("Pessoa"), dbOpenTable, 0, lock);
        rs->setIndex(QStringLiteral("NomeCompleto"));
        rs->Seek(QStringLiteral("="), {sobrenome});
        EXPECT_FALSE(rs->NoMatch());
        return rs;
    }
    BancoDeTeste b;
    Estacao outra;
};

TEST_F(DuasEstacoes, TravaPessimistaRecusadaAOutroAteSoltarOuMorrer) {
    ASSERT_EQ(outra(QStringLiteral("trava A")), QStringLiteral("ok"));
    auto rs = tabelaEm(QStringLiteral("A"));
    // A pessimistic Edit asks for the lock at once, so the refusal comes here and not at Update;
    // Delete needs the same lock.
    EXPECT_EQ(erroDe([&] { rs->Edit(); }), Erro::TravaRegistro);
    EXPECT_EQ(erroDe([&] { rs->Delete(); }), Erro::TravaRegistro);
    auto otimista = tabelaEm(QStringLiteral("A"), dbOptimistic);
    // An optimistic Edit takes no lock, so it passes although the other station holds A. The
    // conflict appears at Update, under a different error.
    otimista->Edit();
    otimista->Fields(QStringLiteral("Idade")).setValue(3);
    EXPECT_EQ(erroDe([&] { otimista->Update(); }), Erro::TravaAtualizar);
    otimista->CancelUpdate();
    // The lock covers one record: B can be edited while A is held, and then it is the other
    // station that is refused.
    auto outroRegistro = tabelaEm(QStringLiteral("B"));
    EXPECT_NO_THROW(outroRegistro->Edit());
    EXPECT_EQ(outra(QStringLiteral("trava B")), QStringLiteral("erro 3260"));
    outroRegistro->CancelUpdate();

    ASSERT_EQ(outra(QStringLiteral("solta A")), QStringLiteral("ok"));
    // The refused Edit and Delete left the record set on A, so it can try again without a new
    // Seek.
    rs->Edit();
    EXPECT_EQ(outra(QStringLiteral("trava A")), QStringLiteral("erro 3260"));
    rs->Fields(QStringLiteral("Idade")).setValue(5);
    rs->Update();
    ASSERT_EQ(outra(QStringLiteral("trava A")), QStringLiteral("ok"));
    EXPECT_EQ(erroDe([&] { rs->Edit(); }), Erro::TravaRegistro);
    outra.mataComSigkill();
    // The lock ends with the process that held it, with no recovery step here.
    EXPECT_NO_THROW(rs->Edit());
    rs->CancelUpdate();
}

TEST_F(DuasEstacoes, TravaDeRegistroGravadoNaTransacaoDuraAteOCommit) {
    Workspace& ws = b.engine.Workspaces(0);
    ws.BeginTrans();
    auto rs = tabelaEm(QStringLiteral("A"));
    rs->Edit();
    rs->Fields(QStringLiteral("Idade")).setValue(8);
    rs->Update();
    // Outside a transaction Update frees the record, as the previous test shows. Here it stays
    // locked, because the new value could still be rolled back.
    EXPECT_EQ(outra(QStringLiteral("trava A")), QStringLiteral("erro 3260"));
    ws.CommitTrans();
    EXPECT_EQ(outra(QStringLiteral("trava A")), QStringLiteral("ok"));
}

TEST_F(DuasEstacoes, OtimistaDetectaAlteracaoEExclusaoDoOutro) {
    auto rs = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa ORDER BY Sobrenome"), dbOpenDynaset, 0,
                                  dbOptimistic);
    rs->Edit();
    rs->Fields(QStringLiteral("Idade")).setValue(5);
    ASSERT_EQ(outra(QStringLiteral("altera A 9")), QStringLiteral("ok"));
    // Idade became 9 after this side's Edit, so Update refuses to put 5 over it.
    EXPECT_EQ(erroDe([&] { rs->Update(); }), Erro::AlteradoPorOutro);
    rs->CancelUpdate();
    rs->MoveNext(); // B read, then changed by the other station before Edit
    ASSERT_EQ(outra(QStringLiteral("altera B 4")), QStringLiteral("ok"));
    EXPECT_EQ(erroDe([&] { rs->Edit(); }), Erro::AlteradoPorOutro);
    // The refused Edit has also read the row again: it shows the other station's 4, and a second
    // Edit is accepted on that basis.
    EXPECT_EQ(rs->Fields(QStringLiteral("Idade")).Value(), QVariant(4));
    rs->Edit();
    rs->Fields(QStringLiteral("Idade")).setValue(6);
    rs->Update();
    ASSERT_EQ(outra(QStringLiteral("exclui C")), QStringLiteral("ok"));
    // C was deleted after the dynaset was opened. MoveNext still stops at its place, and Edit
    // reports the deletion.
    rs->MoveNext();
    EXPECT_EQ(erroDe([&] { rs->Edit(); }), Erro::RegistroExcluido);
}

TEST_F(DuasEstacoes, BookmarksEstaveisComInsercoesEExclusoesDoOutro) {
    auto dyn = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa ORDER BY Sobrenome"));
    auto tab = tabelaEm(QStringLiteral("A"));
    std::vector<QByteArray> marcasDyn, marcasTab;
    for (; !dyn->Eof(); dyn->MoveNext())
        marcasDyn.push_back(dyn->Bookmark());
    for (tab->MoveFirst(); !tab->Eof(); tab->MoveNext())
        marcasTab.push_back(tab->Bookmark());
    // One row goes in before A and one after C, so a bookmark that was a mere position would now
    // be off by one: A moves from place 0 to place 1.
    for (const char* c : {"insere 0", "insere Z", "exclui B", "altera C 77"})
        ASSERT_EQ(outra(QString::fromLatin1(c)), QStringLiteral("ok"));
    for (Recordset* rs : {dyn.get(), tab.get()}) {
        const auto& marcas = rs == dyn.get() ? marcasDyn : marcasTab;
        rs->setBookmark(marcas[0]);
        EXPECT_EQ(rs->Fields(QStringLiteral("Sobrenome")).Value(), QVariant(QStringLiteral("A")));
        rs->setBookmark(marcas[2]);
        EXPECT_EQ(rs->Fields(QStringLiteral("Sobrenome")).Value(), QVariant(QStringLiteral("C")));
        EXPECT_EQ(rs->Fields(QStringLiteral("Idade")).Value(), QVariant(77));
        // The bookmark of the deleted B is refused and does not land on a neighbour.
        EXPECT_EQ(erroDe([&] { rs->setBookmark(marcas[1]); }), Erro::RegistroExcluido);
    }
    tab->MoveFirst();
    EXPECT_EQ(tab->Fields(QStringLiteral("Sobrenome")).Value(), QVariant(QStringLiteral("0")));
    // 3 rows, plus 0 and Z, less B.
    EXPECT_EQ(tab->RecordCount(), 4);
}

TEST_F(DuasEstacoes, TransacaoDoProcessoMortoSomeEArquivoFicaIntegro) {
    const qint64 antes = QFileInfo(b.arquivo).size();
    ASSERT_EQ(outra(QStringLiteral("transacao 6000")), QStringLiteral("ok"));
    outra.mataComSigkill();
    // The uncommitted pages reached the file: the next opener must roll them back from the journal.
    EXPECT_TRUE(QFile::exists(b.arquivo + QStringLiteral("-journal")));
    EXPECT_GT(QFileInfo(b.arquivo).size(), antes);
    // Closing and opening again makes this process the next opener, which has to find the journal.
    // Only A, B and C must remain.
    b.db->Close();
    auto db = b.engine.Workspaces(0).OpenDatabase(b.arquivo);
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("Pessoa"))->RecordCount(), 3);
    db->Close();
    EXPECT_TRUE(b.engine.VerificaIntegridade(b.arquivo).isEmpty());
}

// A workspace transaction over two files whose commit fails on the second (another station keeps
// reading it past the wait) has already committed the first. Whatever the program does next,
// Rollback or CommitTrans again, must end the transaction on both files and leave the second free
// for the other stations.
TEST_F(DuasEstacoes, CommitQueFalhaNoSegundoBancoNaoDeixaTransacaoAberta) {
    struct Caso {
        bool tentaDeNovo; // CommitTrans again rather than Rollback
        const char* linhasNoSegundo;
    };
    for (const Caso& caso : {Caso{false, "0"}, Caso{true, "1"}}) {
        SCOPED_TRACE(caso.tentaDeNovo ? "CommitTrans de novo" : "Rollback");
        Workspace& ws = b.engine.Workspaces(0);
        // A new second file for each case, so that rows of the first case are not counted in the
        // next.
        const QString segundo = b.pasta.filePath(caso.tentaDeNovo ? QStringLiteral("SEGUNDO2.MDB")
                                                                  : QStringLiteral("SEGUNDO1.MDB"));
        // A short wait lets the commit give up quickly. It is set before CreateDatabase because it
        // applies to databases opened afterwards.
        b.engine.defineEsperaMs(200);
        auto db2 = ws.CreateDatabase(segundo);
        db2->TableDefs().Append(teste::tabelaPessoa());
        ws.BeginTrans();
        // The first case leaves D committed in the first file, so inserting D again would be a
        // duplicate key.
        b.inserePessoa(caso.tentaDeNovo ? QStringLiteral("E") : QStringLiteral("D"), QStringLiteral("x"));
        {
            auto rs = db2->OpenRecordset(QStringLiteral("Pessoa"));
            rs->AddNew();
            rs->Fields(QStringLiteral("Sobrenome")).setValue(QStringLiteral("Y"));
            rs->Update();
        }
        QProcess leitor; // another station in the middle of a long read of the second file
        leitor.start(QStringLiteral("sqlite3"), {segundo});
        ASSERT_TRUE(leitor.waitForStarted(5000));
        leitor.write("BEGIN;\nSELECT count(*) FROM Pessoa;\n");
        // The printed count proves that the read has happened. In SQLite a plain BEGIN locks
        // nothing; the first SELECT takes the shared lock, which then lasts until COMMIT.
        while (!leitor.canReadLine())
            ASSERT_TRUE(leitor.waitForReadyRead(5000));
        EXPECT_NE(erroDe([&] { ws.CommitTrans(); }), 0);
        leitor.write("COMMIT;\n.quit\n");
        leitor.closeWriteChannel();
        leitor.waitForFinished(5000);

        if (caso.tentaDeNovo)
            EXPECT_EQ(erroDe([&] { ws.CommitTrans(); }), 0);
        else
            EXPECT_EQ(erroDe([&] { ws.Rollback(); }), 0);
        EXPECT_EQ(ws.nivelTransacao(), 0);
        // The child still has the first file open. Its insert into the second shows that no lock
        // was left there.
        ASSERT_EQ(outra(QStringLiteral("fecha")), QStringLiteral("ok"));
        ASSERT_EQ(outra(QStringLiteral("abre ") + segundo), QStringLiteral("ok"));
        EXPECT_EQ(outra(QStringLiteral("insere Z")), QStringLiteral("ok"));
        db2.reset();
        QProcess conta;
        // Counted by a separate program, so the result does not depend on the engine's own state.
        // COLLATE BINARY replaces the column's collation, which the tool would lack if a program
        // had to register it.
        conta.start(
            QStringLiteral("sqlite3"),
            {segundo, QStringLiteral("SELECT count(*) FROM Pessoa WHERE Sobrenome = 'Y' COLLATE BINARY")});
        conta.waitForFinished(5000);
        EXPECT_EQ(QString::fromUtf8(conta.readAllStandardOutput()).trimmed(),
                  QLatin1String(caso.linhasNoSegundo))
            << conta.readAllStandardError().toStdString();
        b.engine.defineEsperaMs(3000);
    }
}

// Two stations whose transactions read and then write: the second waits for the first's commit
// (the write lock is taken when the transaction begins) instead of failing at once with 3218, and
// both postings are kept, whichever station reaches the file first.
TEST_F(DuasEstacoes, TransacoesQueLeemEDepoisGravamEsperamUmaPelaOutra) {
    Workspace& ws = b.engine.Workspaces(0);
    ASSERT_EQ(outra(QStringLiteral("inicia-e-le")), QStringLiteral("ok"));
    std::atomic<int> erroAqui{-1};
    // A thread is needed because this side may block until the other commits, and the command that
    // makes it commit is sent from the main thread. The initial -1 differs from 0, the value for
    // no error.
    std::thread aqui([&] {
        erroAqui = erroDe([&] {
            UnidadeTrabalho u(ws);
            b.db->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Pessoa"));
            b.db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome) VALUES (?)"), {QStringLiteral("Daqui")});
            u.commit();
        });
    });
    const QString resposta = outra(QStringLiteral("grava-e-confirma Dali"));
    // Joined before b.db is used again or the result is read.
    aqui.join();
    // After a failure the child may still hold its transaction, which would get in the way of the
    // count below.
    if (resposta != QStringLiteral("ok")) outra(QStringLiteral("desfaz"));
    EXPECT_EQ(resposta, QStringLiteral("ok"));
    EXPECT_EQ(erroAqui, 0);
    EXPECT_EQ(b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa WHERE Sobrenome IN ('Daqui', 'Dali')"))
                  ->RecordCount(),
              2);
}

TEST_F(DuasEstacoes, AberturaExclusivaECompactacaoComOutroAberto) {
    // With this side closed, the child is the only other holder of the file.
    b.db->Close();
    Workspace& ws = b.engine.Workspaces(0);
    const QString pak = b.pasta.filePath(QStringLiteral("TESTE.PAK"));
    EXPECT_EQ(erroDe([&] { ws.OpenDatabase(b.arquivo, true); }), Erro::AbertoExclusivo);
    EXPECT_EQ(erroDe([&] { b.engine.CompactDatabase(b.arquivo, pak); }), Erro::AbertoExclusivo);
    ASSERT_EQ(outra(QStringLiteral("fecha")), QStringLiteral("ok"));
    {
        // The block closes the exclusive database at its end; otherwise the child's own exclusive
        // open would be refused.
        auto sozinho = ws.OpenDatabase(b.arquivo, true);
        EXPECT_EQ(outra(QStringLiteral("abre ") + b.arquivo), QStringLiteral("erro 3196"));
    }
    ASSERT_EQ(outra(QStringLiteral("exclusivo ") + b.arquivo), QStringLiteral("ok"));
    // An ordinary open of a file held exclusively has its own error, not the one for an exclusive
    // open that finds others there.
    EXPECT_EQ(erroDe([&] { ws.OpenDatabase(b.arquivo); }), Erro::BancoEmUso);
    ASSERT_EQ(outra(QStringLiteral("fecha")), QStringLiteral("ok"));
    b.engine.CompactDatabase(b.arquivo, pak);
    EXPECT_TRUE(b.engine.VerificaIntegridade(pak).isEmpty());
}

} // namespace
} // namespace zov::engine
