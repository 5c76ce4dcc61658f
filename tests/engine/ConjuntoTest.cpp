// A workspace transaction over two database files commits in both or in neither, also when the
// station dies at any point inside CommitTrans.
#include "BancoDeTeste.h"

#include "apoio/Espera.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "engine/disco/Costuras.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cerrno>

namespace zov::engine {
namespace {

using teste::erroDe;

const QString kSenha = QStringLiteral("s3nh@");

class TransacaoConjunta : public ::testing::Test {
protected:
    void SetUp() override {
        Workspace& ws = engine.Workspaces(0);
        for (const QString& arquivo : {a, b}) {
            auto db = ws.CreateDatabase(arquivo, arquivo == a ? QStringLiteral(";PWD=") + kSenha : QString());
            db->TableDefs().Append(teste::tabelaPessoa());
            db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome) VALUES ('Fixo', 'x')"));
        }
    }
    std::unique_ptr<Database> abre(const QString& arquivo) {
        return engine.Workspaces(0).OpenDatabase(arquivo, false, false,
                                                 arquivo == a ? QStringLiteral(";PWD=") + kSenha : QString());
    }
    // Rows of the transaction marked `marca` in the file (opening it rolls back what must be).
    int linhas(const QString& arquivo, const QString& marca) {
        auto db = abre(arquivo);
        return db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa WHERE Sobrenome = ?"), {marca})->RecordCount();
    }
    // Files of the commit left beside the databases.
    QString restos() const {
        return QDir(pasta.path())
            .entryList({QStringLiteral("*-mj*"), QStringLiteral("*-journal")}, QDir::Files)
            .join(QStringLiteral(", "));
    }
    // Runs the station; true when it reached the end of CommitTrans, false when it died inside.
    bool estacao(const QString& marca, int morteNaOperacao) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(ZOV_TEST_BIN_DIR "/engine_commit_conjunto"),
                {a, kSenha, b, marca, QString::number(morteNaOperacao)});
        EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
        const QString saida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        if (p.exitStatus() == QProcess::CrashExit) return false;
        EXPECT_EQ(saida, QStringLiteral("confirmado"));
        return true;
    }

    QTemporaryDir pasta;
    DBEngine engine;
    const QString a = pasta.filePath(QStringLiteral("VEICULO.MDB"));
    const QString b = pasta.filePath(QStringLiteral("XAL.MDB"));
};

// The station dies at each file operation of the commit in turn (sweeping the whole commit several
// times): each transaction is then in both files or in neither, the files are sound, the record
// lock it held is free and the password still guards the first file.
TEST_F(TransacaoConjunta, MorteDentroDoCommitNuncaDeixaMetade) {
    int mortes = 0, inteiras = 0, desfeitas = 0, varreduras = 0;
    for (int operacao = 1, n = 0; mortes < 100 || varreduras < 2; ++n) {
        const QString marca = QStringLiteral("T%1").arg(n);
        const bool terminou = estacao(marca, operacao);
        const int emA = linhas(a, marca), emB = linhas(b, marca);
        ASSERT_EQ(emA, emB) << "transação " << marca.toStdString() << " morta na operação " << operacao;
        if (terminou) {
            ASSERT_EQ(emA, 1);
            ++varreduras;
            operacao = 1;
            continue;
        }
        ++mortes;
        ++(emA == 1 ? inteiras : desfeitas);
        ASSERT_LT(++operacao, 1000) << "the commit never ends";
    }
    // The deaths fell on both sides of the commit point.
    EXPECT_GT(inteiras, 0);
    EXPECT_GT(desfeitas, 0);
    for (const QString& arquivo : {a, b})
        EXPECT_TRUE(engine.VerificaIntegridade(arquivo, arquivo == a ? QStringLiteral(";PWD=") + kSenha : QString())
                        .isEmpty());
    EXPECT_EQ(erroDe([&] { engine.Workspaces(0).OpenDatabase(a); }), Erro::SenhaInvalida);
    auto db = abre(a);
    auto rs = db->OpenRecordset(QStringLiteral("Pessoa"), dbOpenTable);
    rs->setIndex(QStringLiteral("NomeCompleto"));
    rs->Seek(QStringLiteral("="), {QStringLiteral("Fixo")});
    EXPECT_EQ(erroDe([&] { rs->Edit(); }), 0);
    // Nothing of the protocol is left beside the files.
    EXPECT_EQ(restos(), QString());
}

// In one process: both files get the transaction, or, when the unit of work is not committed,
// neither; a file the transaction only read is left as it was.
TEST_F(TransacaoConjunta, DoisArquivosConfirmadosOuDesfeitosJuntos) {
    Workspace& ws = engine.Workspaces(0);
    auto da = abre(a), db = abre(b);
    {
        UnidadeTrabalho u(ws);
        da->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome) VALUES ('Um')"));
        db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome) VALUES ('Um')"));
    }
    {
        UnidadeTrabalho u(ws);
        da->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome) VALUES ('Dois')"));
        db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome) VALUES ('Dois')"));
        u.commit();
    }
    da.reset();
    db.reset();
    for (const QString& arquivo : {a, b}) {
        EXPECT_EQ(linhas(arquivo, QStringLiteral("Um")), 0);
        EXPECT_EQ(linhas(arquivo, QStringLiteral("Dois")), 1);
    }
    EXPECT_EQ(restos(), QString());
}

// A flush the system refuses inside the commit (through the program's one flush): the
// super-journal's own or its folder's before the commit point, the journal's pointer to it, or the
// folder after the commit point. Before the commit point the commit fails, the transaction in
// neither file; after it the commit is a commit (no error: a caller that took it for a failure
// would save again), the transaction in both files as another process reads them, and its warning
// waits, once, for the caller to tell. Nothing of the commit is left beside the files.
TEST_F(TransacaoConjunta, FlushQueFalhaNoCommitEDitoENuncaDeixaMetade) {
    struct Caso {
        const char* nome;
        bool pasta;          // a folder's flush, else a file's
        const char* final;   // the end of the file's name ("" for a folder)
        int vez;             // which call of that kind fails
        bool gravada;
    };
    const Caso casos[] = {
        {"SuperDiario", false, "", 1, false},
        {"PastaDoSuperDiario", true, "", 1, false},
        {"PonteiroDoDiario", false, "-journal", 1, false},
        {"PastaNoPontoDeConfirmacao", true, "", 2, true},
    };
    Workspace& ws = engine.Workspaces(0);
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString marca = QStringLiteral("F%1").arg(++n);
        QString dito;
        bool falhou = false;
        {
            auto da = abre(a), db = abre(b);
            int chamadas = 0;
            const auto falha = costuras::FalhaAoGravarNoDisco.EmTeste([&](const QString& caminho) {
                const bool doTipo = QFileInfo(caminho).isDir() == c.pasta &&
                                    (c.pasta || caminho.contains(QStringLiteral("-mj")) == !*c.final) &&
                                    caminho.endsWith(QString::fromLatin1(c.final));
                return doTipo && ++chamadas == c.vez ? EIO : 0;
            });
            try {
                UnidadeTrabalho u(ws);
                da->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome) VALUES (?)"), {marca});
                db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome) VALUES (?)"), {marca});
                u.commit();
                dito = ws.TomaAvisoDeGravacao();
            } catch (const DbError& e) {
                falhou = true;
                dito = e.descricao();
            }
            EXPECT_EQ(chamadas >= c.vez, true) << "the flush was not reached";
            EXPECT_EQ(falhou, !c.gravada) << dito.toStdString();
            EXPECT_EQ(ws.nivelTransacao(), 0);
            EXPECT_EQ(ws.TomaAvisoDeGravacao(), QString()) << "the warning is told once";
        }
        // SQLite's own failure of a journal's sync carries no errno: its words say the same.
        EXPECT_TRUE(dito.contains(QStringLiteral("erro de leitura ou gravação no disco"))) << dito.toStdString();
        EXPECT_EQ(dito.startsWith(QStringLiteral("A transação foi gravada em todos os bancos de dados, mas o sistema não "
                                                 "confirmou a gravação da pasta '%1' no disco")
                                      .arg(pasta.path())),
                  c.gravada)
            << dito.toStdString();
        for (const QString& arquivo : {a, b}) {
            EXPECT_EQ(teste::sqlite3(arquivo, QStringLiteral("SELECT count(*) FROM Pessoa WHERE Sobrenome = '%1' COLLATE BINARY").arg(marca)),
                      c.gravada ? QStringLiteral("1") : QStringLiteral("0"))
                << arquivo.toStdString();
            EXPECT_EQ(linhas(arquivo, marca), c.gravada ? 1 : 0) << arquivo.toStdString();
        }
        EXPECT_EQ(restos(), QString());
    }
}

} // namespace
} // namespace zov::engine
