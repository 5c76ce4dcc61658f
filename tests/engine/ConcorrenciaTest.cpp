#include "BancoDeTeste.h"

#include "apoio/Espera.h"
#include "apoio/LeitorDoArquivo.h"
#include "engine/AguardaArquivo.h"
#include "engine/Comando.h"
#include "engine/Conexao.h"
#include "engine/ConexaoSeparada.h"
#include "engine/Costuras.h"
#include "engine/DbError.h"
#include "engine/ErroDoSqlite.h"
#include "engine/LeituraEmEtapas.h"
#include "engine/LeituraSeparada.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "engine/dialect/Dialeto.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <sqlite3.h>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>

namespace zov::engine {
namespace {

using teste::BancoDeTeste;
using teste::erroDe;

// Another station: a separate process driven line by line.
class Estacao {
public:
    Estacao() {
        p_.setProgram(QStringLiteral(ZOV_TEST_BIN_DIR "/engine_estacao"));
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start();
        EXPECT_TRUE(p_.waitForStarted(zov::teste::kGuardaMs));
        EXPECT_EQ(resposta(), QStringLiteral("pronto"));
    }
    ~Estacao() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.closeWriteChannel();
        if (!p_.waitForFinished(zov::teste::kGuardaMs)) p_.kill();
    }
    QString operator()(const QString& comando) {
        p_.write(comando.toUtf8() + '\n');
        p_.waitForBytesWritten(zov::teste::kGuardaMs);
        return resposta();
    }
    void mataComSigkill() {
        p_.kill(); // SIGKILL on Linux
        p_.waitForFinished(zov::teste::kGuardaMs);
    }

private:
    // Waits as long as the station runs: its work (30 MB in one transaction) takes what the
    // machine gives it. A station that ended without a line has no answer.
    QString resposta() {
        while (!p_.canReadLine()) {
            if (p_.state() == QProcess::NotRunning) return QStringLiteral("sem resposta");
            p_.waitForReadyRead(zov::teste::kGuardaMs);
        }
        return QString::fromUtf8(p_.readLine()).trimmed();
    }
    QProcess p_;
};

class DuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* s : {"A", "B", "C"})
            b.inserePessoa(QString::fromLatin1(s), QStringLiteral("x"));
        ASSERT_EQ(outra(QStringLiteral("abre ") + b.arquivo), QStringLiteral("ok"));
    }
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
    EXPECT_EQ(erroDe([&] { rs->Edit(); }), Erro::TravaRegistro);
    EXPECT_EQ(erroDe([&] { rs->Delete(); }), Erro::TravaRegistro);
    auto otimista = tabelaEm(QStringLiteral("A"), dbOptimistic);
    otimista->Edit();
    otimista->Fields(QStringLiteral("Idade")).setValue(3);
    EXPECT_EQ(erroDe([&] { otimista->Update(); }), Erro::TravaAtualizar);
    otimista->CancelUpdate();
    auto outroRegistro = tabelaEm(QStringLiteral("B"));
    EXPECT_NO_THROW(outroRegistro->Edit());
    EXPECT_EQ(outra(QStringLiteral("trava B")), QStringLiteral("erro 3260"));
    outroRegistro->CancelUpdate();

    ASSERT_EQ(outra(QStringLiteral("solta A")), QStringLiteral("ok"));
    rs->Edit();
    EXPECT_EQ(outra(QStringLiteral("trava A")), QStringLiteral("erro 3260"));
    rs->Fields(QStringLiteral("Idade")).setValue(5);
    rs->Update();
    ASSERT_EQ(outra(QStringLiteral("trava A")), QStringLiteral("ok"));
    EXPECT_EQ(erroDe([&] { rs->Edit(); }), Erro::TravaRegistro);
    outra.mataComSigkill();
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
    EXPECT_EQ(outra(QStringLiteral("trava A")), QStringLiteral("erro 3260"));
    ws.CommitTrans();
    EXPECT_EQ(outra(QStringLiteral("trava A")), QStringLiteral("ok"));
}

// The engine reads a database's definitions once per read and reuses its prepared statements:
// what another station creates in between must still be seen by the next statement, the same
// text included.
TEST_F(DuasEstacoes, DefinicoesCriadasPeloOutroValemNaLeituraSeguinte) {
    const QString todos = QStringLiteral("SELECT * FROM Pessoa WHERE Sobrenome = ?");
    auto antes = b.db->OpenRecordset(todos, Parametros{QStringLiteral("A")}, dbOpenSnapshot);
    EXPECT_FALSE(antes->Fields().Contem(QStringLiteral("Apelido")));
    ASSERT_EQ(outra(QStringLiteral("cria-campo Apelido")), QStringLiteral("ok"));
    ASSERT_EQ(outra(QStringLiteral("cria-tabela Placa")), QStringLiteral("ok"));
    // A saved query may bear a name shaped like a statement.
    ASSERT_EQ(outra(QStringLiteral("cria-consulta Select_Seguintes SELECT Sobrenome FROM Pessoa WHERE Sobrenome > 'A'")),
              QStringLiteral("ok"));

    auto depois = b.db->OpenRecordset(todos, Parametros{QStringLiteral("A")}, dbOpenSnapshot);
    ASSERT_TRUE(depois->Fields().Contem(QStringLiteral("Apelido")));
    EXPECT_EQ(depois->Fields(QStringLiteral("Apelido")).Type, dbText);
    EXPECT_EQ(depois->Fields(QStringLiteral("Apelido")).Size, 30);
    EXPECT_EQ(depois->Fields(QStringLiteral("Sobrenome")).Value(), QVariant(QStringLiteral("A")));
    EXPECT_EQ(depois->Fields(QStringLiteral("Apelido")).Value(), QVariant());
    EXPECT_EQ(b.db->OpenRecordset(QStringLiteral("Placa"), dbOpenTable)->Fields(0).Name, QStringLiteral("Numero"));
    auto salva = b.db->OpenRecordset(QStringLiteral("Select Seguintes"), dbOpenSnapshot);
    salva->MoveLast();
    EXPECT_EQ(salva->RecordCount(), 2);
}

// A statement held while the connection learns that another station changed the schema (a
// reading nested in another, say) was prepared under the old schema: asked again by the same text
// afterwards, it is never handed out with the old column list.
TEST_F(DuasEstacoes, ComandoPreparadoAntesDaMudancaDeEsquemaNaoVolta) {
    const QString todos = QStringLiteral("SELECT * FROM Pessoa ORDER BY Sobrenome");
    const QString traduzido = dialect::traducao(todos).sql;
    Conexao& con = b.db->conexao();
    int antes = 0;
    {
        Comando emUso = con.comandoDoEsquemaAtual(traduzido);
        antes = emUso.colunas();
        ASSERT_EQ(outra(QStringLiteral("cria-campo Apelido")), QStringLiteral("ok"));
        con.versaoEsquema(); // the change is seen while the statement is held
    }
    EXPECT_EQ(con.comandoDoEsquemaAtual(traduzido).colunas(), antes + 1);
    auto rs = b.db->OpenRecordset(todos, dbOpenSnapshot);
    ASSERT_TRUE(rs->Fields().Contem(QStringLiteral("Apelido")));
    EXPECT_EQ(rs->Fields().Count(), antes + 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("Sobrenome")).Value(), QVariant(QStringLiteral("A")));
    EXPECT_EQ(rs->Fields(QStringLiteral("Apelido")).Value(), QVariant());
}

TEST_F(DuasEstacoes, OtimistaDetectaAlteracaoEExclusaoDoOutro) {
    auto rs = b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa ORDER BY Sobrenome"), dbOpenDynaset, 0,
                                  dbOptimistic);
    rs->Edit();
    rs->Fields(QStringLiteral("Idade")).setValue(5);
    ASSERT_EQ(outra(QStringLiteral("altera A 9")), QStringLiteral("ok"));
    EXPECT_EQ(erroDe([&] { rs->Update(); }), Erro::AlteradoPorOutro);
    rs->CancelUpdate();
    rs->MoveNext(); // B read, then changed by the other station before Edit
    ASSERT_EQ(outra(QStringLiteral("altera B 4")), QStringLiteral("ok"));
    EXPECT_EQ(erroDe([&] { rs->Edit(); }), Erro::AlteradoPorOutro);
    EXPECT_EQ(rs->Fields(QStringLiteral("Idade")).Value(), QVariant(4));
    rs->Edit();
    rs->Fields(QStringLiteral("Idade")).setValue(6);
    rs->Update();
    ASSERT_EQ(outra(QStringLiteral("exclui C")), QStringLiteral("ok"));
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
    for (const char* c : {"insere 0", "insere Z", "exclui B", "altera C 77"})
        ASSERT_EQ(outra(QString::fromLatin1(c)), QStringLiteral("ok"));
    for (Recordset* rs : {dyn.get(), tab.get()}) {
        const auto& marcas = rs == dyn.get() ? marcasDyn : marcasTab;
        rs->setBookmark(marcas[0]);
        EXPECT_EQ(rs->Fields(QStringLiteral("Sobrenome")).Value(), QVariant(QStringLiteral("A")));
        rs->setBookmark(marcas[2]);
        EXPECT_EQ(rs->Fields(QStringLiteral("Sobrenome")).Value(), QVariant(QStringLiteral("C")));
        EXPECT_EQ(rs->Fields(QStringLiteral("Idade")).Value(), QVariant(77));
        EXPECT_EQ(erroDe([&] { rs->setBookmark(marcas[1]); }), Erro::RegistroExcluido);
    }
    tab->MoveFirst();
    EXPECT_EQ(tab->Fields(QStringLiteral("Sobrenome")).Value(), QVariant(QStringLiteral("0")));
    EXPECT_EQ(tab->RecordCount(), 4);
}

TEST_F(DuasEstacoes, TransacaoDoProcessoMortoSomeEArquivoFicaIntegro) {
    const qint64 antes = QFileInfo(b.arquivo).size();
    // About 30 MB of rows of 1,000 characters: more than a connection's 16 MiB page cache holds,
    // so SQLite must write pages of the open transaction to the file before it commits.
    ASSERT_EQ(outra(QStringLiteral("transacao 30000")), QStringLiteral("ok"));
    outra.mataComSigkill();
    // The uncommitted pages reached the file: the next opener must roll them back from the journal.
    EXPECT_TRUE(QFile::exists(b.arquivo + QStringLiteral("-journal")));
    EXPECT_GT(QFileInfo(b.arquivo).size(), antes);
    b.db->Close();
    auto db = b.engine.Workspaces(0).OpenDatabase(b.arquivo);
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("Pessoa"))->RecordCount(), 3);
    db->Close();
    EXPECT_TRUE(b.engine.VerificaIntegridade(b.arquivo).isEmpty());
}

// A workspace transaction over two files whose commit meets another station still reading one of
// them past the wait. On the first file nothing was written yet: the transaction stays open and a
// second CommitTrans commits both. On the second file the first was already written: both are
// rolled back and the transaction ends. Either way no file keeps half of it, and the other
// stations can write to both afterwards.
TEST_F(DuasEstacoes, CommitQueEsbarraNumLeitorFicaTodoOuNada) {
    struct Caso {
        bool leitorNoPrimeiro;
        const char* linhas; // rows of the transaction in each file at the end
    };
    for (const Caso& caso : {Caso{false, "0"}, Caso{true, "1"}}) {
        SCOPED_TRACE(caso.leitorNoPrimeiro ? "leitor no primeiro" : "leitor no segundo");
        Workspace& ws = b.engine.Workspaces(0);
        const QString segundo = b.pasta.filePath(caso.leitorNoPrimeiro ? QStringLiteral("SEGUNDO2.MDB")
                                                                       : QStringLiteral("SEGUNDO1.MDB"));
        const QString marca = caso.leitorNoPrimeiro ? QStringLiteral("E") : QStringLiteral("D");
        b.engine.defineEsperaMs(200);
        auto db2 = ws.CreateDatabase(segundo);
        db2->TableDefs().Append(teste::tabelaPessoa());
        ws.BeginTrans();
        b.inserePessoa(marca, QStringLiteral("x"));
        db2->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome) VALUES (?)"), {marca});
        QProcess leitor; // another station in the middle of a long read
        leitor.start(QStringLiteral("sqlite3"), {caso.leitorNoPrimeiro ? b.arquivo : segundo});
        ASSERT_TRUE(leitor.waitForStarted(zov::teste::kGuardaMs));
        leitor.write("BEGIN;\nSELECT count(*) FROM sqlite_master;\n");
        while (!leitor.canReadLine())
            ASSERT_TRUE(leitor.waitForReadyRead(zov::teste::kGuardaMs));
        EXPECT_EQ(erroDe([&] { ws.CommitTrans(); }), Erro::TravaTabela);
        EXPECT_EQ(ws.nivelTransacao(), caso.leitorNoPrimeiro ? 1 : 0);
        leitor.write("COMMIT;\n.quit\n");
        leitor.closeWriteChannel();
        leitor.waitForFinished(zov::teste::kGuardaMs);
        if (caso.leitorNoPrimeiro) {
            EXPECT_EQ(erroDe([&] { ws.CommitTrans(); }), 0);
        }
        EXPECT_EQ(ws.nivelTransacao(), 0);

        for (const QString& arquivo : {b.arquivo, segundo}) {
            ASSERT_EQ(outra(QStringLiteral("fecha")), QStringLiteral("ok"));
            ASSERT_EQ(outra(QStringLiteral("abre ") + arquivo), QStringLiteral("ok"));
            EXPECT_EQ(outra(QStringLiteral("insere Z") + marca), QStringLiteral("ok"));
        }
        ASSERT_EQ(outra(QStringLiteral("fecha")), QStringLiteral("ok"));
        db2.reset();
        for (const QString& arquivo : {b.arquivo, segundo}) {
            QProcess conta;
            conta.start(QStringLiteral("sqlite3"),
                        {arquivo, QStringLiteral("SELECT count(*) FROM Pessoa WHERE Sobrenome = '%1' COLLATE BINARY")
                                      .arg(marca)});
            conta.waitForFinished(zov::teste::kGuardaMs);
            EXPECT_EQ(QString::fromUtf8(conta.readAllStandardOutput()).trimmed(), QLatin1String(caso.linhas))
                << arquivo.toStdString() << conta.readAllStandardError().toStdString();
        }
        ASSERT_EQ(outra(QStringLiteral("abre ") + b.arquivo), QStringLiteral("ok"));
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
    std::thread aqui([&] {
        erroAqui = erroDe([&] {
            UnidadeTrabalho u(ws);
            b.db->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Pessoa"));
            b.db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome) VALUES (?)"), {QStringLiteral("Daqui")});
            u.commit();
        });
    });
    const QString resposta = outra(QStringLiteral("grava-e-confirma Dali"));
    aqui.join();
    if (resposta != QStringLiteral("ok")) outra(QStringLiteral("desfaz"));
    EXPECT_EQ(resposta, QStringLiteral("ok"));
    EXPECT_EQ(erroAqui, 0);
    EXPECT_EQ(b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa WHERE Sobrenome IN ('Daqui', 'Dali')"))
                  ->RecordCount(),
              2);
}

// The note a station shows while a save waits, as a test plays it: ends the reader, or gives up,
// at its first call.
class NotaDeTeste : public AguardaArquivo {
public:
    NotaDeTeste(zov::teste::LeitorDoArquivo& leitor, bool desiste) : leitor_(leitor), desiste_(desiste) {
        DefineAguardaArquivo(this);
    }
    ~NotaDeTeste() override { DefineAguardaArquivo(nullptr); }
    bool Continua(const QString& arquivo) override {
        ++chamadas;
        arquivoVisto = arquivo;
        nivelVisto = nivel ? nivel() : -1;
        if (desiste_) return false;
        leitor_.Termina();
        return true;
    }
    void Terminou() override { ++terminadas; }
    bool Recusa() const override { return recusa; }
    int chamadas = 0;
    int terminadas = 0;
    QString arquivoVisto;
    int nivelVisto = -1;
    std::function<int()> nivel;
    bool recusa = false; // as the station's note after the user gave a wait up

private:
    zov::teste::LeitorDoArquivo& leitor_;
    bool desiste_;
};

// A write asked while this station holds a read of the file, with another station's commit waiting
// behind that read: SQLite answers it busy at once (a wait would never end, each station waiting for
// the other). The write is no wait given up: it fails at once with the lock error, without the note,
// so that the unit rolls back and lets the read go; the other station commits, and the unit begun
// again is stored once.
TEST_F(DuasEstacoes, EscritaSobreLeituraPropriaRecomecaAUnidade) {
    Workspace& ws = b.engine.Workspaces(0);
    zov::teste::LeitorDoArquivo semLeitor(b.arquivo); // no reader of its own: ended at the note's first call
    semLeitor.Termina();
    NotaDeTeste nota(semLeitor, true);
    std::optional<Comando> leitura(std::in_place, b.db->conexao().comando(QStringLiteral("SELECT Sobrenome FROM Pessoa")));
    ASSERT_TRUE(leitura->passo()); // this station's read, its shared lock held
    zov::teste::CommitAtrasDoLeitor outraEstacao(
        b.arquivo, QStringLiteral("BEGIN IMMEDIATE; INSERT INTO Pessoa (Sobrenome, Nome) VALUES ('Dali', 'x'); COMMIT"));
    const auto fimDaLeitura = qScopeGuard([&leitura] { leitura.reset(); });
    ASSERT_TRUE(outraEstacao.Aguardando()) << outraEstacao.Erros().toStdString();
    auto grava = [&] {
        UnidadeTrabalho u(ws);
        b.inserePessoa(QStringLiteral("Daqui"), QStringLiteral("x"));
        u.commit();
    };
    EXPECT_EQ(erroDe(grava), Erro::TravaTabela) << "the write waited on its own read, or was taken for a wait given up";
    EXPECT_EQ(nota.chamadas, 0) << "the note was shown for a wait that could not end";
    EXPECT_EQ(ws.nivelTransacao(), 0);
    leitura.reset();
    EXPECT_TRUE(outraEstacao.Gravou()) << "the other station's commit failed";
    EXPECT_EQ(erroDe(grava), 0);
    for (const char* sobrenome : {"Daqui", "Dali"})
        EXPECT_EQ(teste::sqlite3(b.arquivo, QStringLiteral("SELECT count(*) FROM Pessoa WHERE Sobrenome = '%1' COLLATE BINARY")
                                                .arg(QString::fromLatin1(sobrenome))),
                  QStringLiteral("1"))
            << sobrenome;
}

// A save whose commit meets another station's read transaction does not fail: past a moment the
// station's note is called between the tries, and the commit goes through once the reader ends,
// however long it reads. Given up, the unit ends with nothing written and says so (3059, not a
// lock error that the windows would try again).
TEST_F(DuasEstacoes, GravacaoEsperaOLeitorOuDesisteSemGravarNada) {
    struct Caso {
        bool desiste;
        int erro;
        const char* linhas;
    };
    Workspace& ws = b.engine.Workspaces(0);
    // Shorter than the wait for the reader below: without the note, the commit would fail.
    b.engine.defineEsperaMs(300);
    b.db.reset();
    b.db = ws.OpenDatabase(b.arquivo);
    for (const Caso& caso : {Caso{false, 0, "1"}, Caso{true, Erro::OperacaoCancelada, "0"}}) {
        SCOPED_TRACE(caso.desiste ? "desiste" : "espera o leitor");
        const QString marca = caso.desiste ? QStringLiteral("Desistida") : QStringLiteral("Esperada");
        zov::teste::LeitorDoArquivo leitor(b.arquivo);
        NotaDeTeste nota(leitor, caso.desiste);
        nota.nivel = [&] { return ws.nivelTransacao(); };
        QString descricao;
        const int erro = erroDe([&] {
            try {
                UnidadeTrabalho u(ws);
                b.inserePessoa(marca, QStringLiteral("x"));
                u.commit();
            } catch (const DbError& e) {
                descricao = e.descricao();
                throw;
            }
        });
        EXPECT_EQ(erro, caso.erro) << descricao.toStdString();
        EXPECT_GE(nota.chamadas, 1);
        EXPECT_EQ(nota.terminadas, 1);
        EXPECT_EQ(nota.arquivoVisto, b.arquivo);
        EXPECT_EQ(nota.nivelVisto, 1) << "the commit waits with its unit open, holding the file's pending lock";
        EXPECT_EQ(ws.nivelTransacao(), 0);
        if (caso.desiste) {
            EXPECT_TRUE(descricao.contains(QStringLiteral("nada foi gravado"))) << descricao.toStdString();
        }
        leitor.Termina();
        EXPECT_EQ(teste::sqlite3(b.arquivo, QStringLiteral("SELECT count(*) FROM Pessoa WHERE Sobrenome = '%1' COLLATE BINARY")
                                         .arg(marca)),
                  QLatin1String(caso.linhas));
    }
    // Without the note the busy timeout is the whole wait, as before.
    zov::teste::LeitorDoArquivo leitor(b.arquivo);
    EXPECT_EQ(erroDe([&] {
                  UnidadeTrabalho u(ws);
                  b.inserePessoa(QStringLiteral("SemNota"), QStringLiteral("x"));
                  u.commit();
              }),
              Erro::TravaTabela);
    b.engine.defineEsperaMs(3000);
}

// The note of a station that opens a file, as a test plays it: ends the other station's hold, or
// gives up, at its first call, and records whether the giving up was told as a read.
class NotaDaAbertura : public AguardaArquivo {
public:
    NotaDaAbertura(std::optional<zov::teste::LeitorDoArquivo>& outra, bool desiste) : outra_(outra), desiste_(desiste) {
        DefineAguardaArquivo(this);
    }
    ~NotaDaAbertura() override { DefineAguardaArquivo(nullptr); }
    bool Continua(const QString&) override {
        ++chamadas;
        if (desiste_) return false;
        if (outra_) outra_->Termina();
        return true;
    }
    void Terminou() override {}
    QString Desistiu(bool leitura, const QString& arquivo) override {
        return QStringLiteral("desistiu da %1 de %2").arg(leitura ? QStringLiteral("leitura") : QStringLiteral("gravação"), arquivo);
    }
    int chamadas = 0;

private:
    std::optional<zov::teste::LeitorDoArquivo>& outra_;
    bool desiste_;
};

// An opening meets another station that took the file once the schema was read (the sqlite3 shell
// holding its exclusive lock, as a writer in the middle of its commit does). Nothing is being saved:
// whatever the opening still reads of the file, in the system's own journal mode or in a write-ahead
// log another tool left (put back to the rollback journal at the opening, which needs the file to
// itself), waits for the other station as a read waits, is told as a read when that wait is given
// up or runs out, and once the file is free the opening ends with the file in its mode.
TEST(AberturaComOutraEstacao, EsperaComoLeituraNuncaComoGravacao) {
    struct Caso {
        const char* nome;
        bool registroDeEscrita; // the file in write-ahead-log mode
        int nota;               // 0 none, 1 waits (the other station then ends), 2 gives up
        int erro;
        const char* palavras;   // in the error's description
    };
    const char* semEspera = "por mais tempo do que esta estação pode esperar para lê-lo: nada foi lido";
    const Caso casos[] = {
        {"DiarioSemNota", false, 0, Erro::TravaTabela, semEspera},
        {"DiarioComNotaQueEspera", false, 1, 0, ""},
        {"DiarioComNotaDesistida", false, 2, Erro::OperacaoCancelada, "desistiu da leitura de TESTE.MDB"},
        {"LogSemNota", true, 0, Erro::TravaTabela, semEspera},
        {"LogComNotaQueEspera", true, 1, 0, ""},
        {"LogComNotaDesistida", true, 2, Erro::OperacaoCancelada, "desistiu da leitura de TESTE.MDB"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        teste::BancoDeTeste b;
        b.inserePessoa(QStringLiteral("A"), QStringLiteral("x"));
        b.db.reset();
        b.engine.defineEsperaMs(300);
        if (caso.registroDeEscrita) {
            ASSERT_EQ(teste::sqlite3(b.arquivo, QStringLiteral("PRAGMA journal_mode=WAL")), QStringLiteral("wal"));
        }
        std::optional<zov::teste::LeitorDoArquivo> outra;
        std::optional<NotaDaAbertura> nota;
        if (caso.nota) nota.emplace(outra, caso.nota == 2);
        bool presa = false;
        const auto tomada = costuras::EsquemaLidoNaAbertura.EmTeste([&](const QString& arquivo) {
            if (outra) return;
            outra.emplace(arquivo, zov::teste::Trava::Exclusiva);
            presa = outra->Preso();
        });
        QString descricao;
        const int erro = erroDe([&] {
            try {
                b.db = b.engine.Workspaces(0).OpenDatabase(b.arquivo);
            } catch (const DbError& e) {
                descricao = e.descricao();
                throw;
            }
        });
        EXPECT_TRUE(presa) << "the other station did not take the file";
        EXPECT_EQ(erro, caso.erro) << descricao.toStdString();
        EXPECT_TRUE(descricao.contains(QString::fromUtf8(caso.palavras))) << descricao.toStdString();
        EXPECT_FALSE(descricao.contains(QStringLiteral("gravad"))) << descricao.toStdString();
        if (nota) {
            EXPECT_GT(nota->chamadas, 0);
        }
        outra.reset();
        if (b.db) {
            EXPECT_EQ(b.db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa"))->RecordCount(), 1);
            b.db.reset();
            EXPECT_EQ(teste::sqlite3(b.arquivo, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
        }
    }
}

// Counts the sleeps of SQLite's busy timeout on the connections opened while it lives: SQLite's
// default file system with its sleep counted. The counting file system stays registered for the
// process (a connection opened under it may outlive the test); the default comes back.
class SonoDoSqlite {
public:
    SonoDoSqlite() : base_(sqlite3_vfs_find(nullptr)) {
        static sqlite3_vfs contado = [this] {
            s_base = base_;
            sqlite3_vfs v = *base_;
            v.zName = "zov-sono-contado";
            v.xSleep = &Dorme;
            return v;
        }();
        sqlite3_vfs_register(&contado, 1);
    }
    ~SonoDoSqlite() { sqlite3_vfs_register(base_, 1); }
    SonoDoSqlite(const SonoDoSqlite&) = delete;
    SonoDoSqlite& operator=(const SonoDoSqlite&) = delete;
    static int Sonos() { return s_sonos; }
    static void Zera() { s_sonos = 0; }

private:
    static int Dorme(sqlite3_vfs*, int microssegundos) {
        ++s_sonos;
        return s_base->xSleep(s_base, microssegundos);
    }
    static inline std::atomic<int> s_sonos{0};
    static inline sqlite3_vfs* s_base = nullptr;
    sqlite3_vfs* base_;
};

// A read outside a unit of work (a window's opening, a move, a save's first count) that meets
// another station's commit waiting behind a reader (the commit's pending lock keeps every new reader
// out, here far longer than the busy timeout) does not fail: past a moment the station's note is
// called between the tries, and the read goes on once the reader ends, after the other station's
// commit, whose row it sees. Given up, it ends with 3059 saying so. Without the note the busy
// timeout is the whole wait, and 3218 says in words that another station kept the file busy and
// nothing was read. While
// the note refuses every wait (the user gave one up and has done nothing since), the read fails
// at once, without a moment's wait inside SQLite.
TEST_F(DuasEstacoes, LeituraEsperaOCommitDeOutraEstacaoQueAguardaUmLeitor) {
    struct Caso {
        const char* marca;
        bool comNota;
        bool desiste;
        int erro;
        bool recusa = false;
    };
    SonoDoSqlite sono;
    Workspace& ws = b.engine.Workspaces(0);
    b.engine.defineEsperaMs(300);
    b.db.reset();
    b.db = ws.OpenDatabase(b.arquivo);
    const Caso casos[] = {{"Esperada", true, false, 0},
                          {"Desistida", true, true, Erro::OperacaoCancelada},
                          {"Recusada", true, true, Erro::OperacaoCancelada, true},
                          {"SemNota", false, false, Erro::TravaTabela}};
    for (const Caso& caso : casos) {
        const QString marca = QString::fromLatin1(caso.marca);
        SCOPED_TRACE(caso.marca);
        zov::teste::LeitorDoArquivo leitor(b.arquivo);
        zov::teste::CommitAtrasDoLeitor outraEstacao(
            b.arquivo, QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome) VALUES ('%1', 'y')").arg(marca));
        ASSERT_TRUE(outraEstacao.Aguardando())
            << "the other station's commit did not wait behind the reader: " << outraEstacao.Erros().toStdString();
        std::optional<NotaDeTeste> nota;
        if (caso.comNota) nota.emplace(leitor, caso.desiste);
        if (nota) nota->recusa = caso.recusa;
        QString descricao;
        int contagem = -1;
        SonoDoSqlite::Zera();
        const int erro = erroDe([&] {
            try {
                auto rs = b.db->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Pessoa WHERE Sobrenome = ?"), {marca});
                contagem = rs->Fields(0).Value().toInt();
            } catch (const DbError& e) {
                descricao = e.descricao();
                throw;
            }
        });
        EXPECT_EQ(erro, caso.erro) << descricao.toStdString();
        if (nota) {
            EXPECT_GE(nota->chamadas, 1);
            EXPECT_EQ(nota->terminadas, 1);
            EXPECT_EQ(nota->arquivoVisto, b.arquivo);
        }
        if (caso.erro == 0) {
            EXPECT_EQ(contagem, 1) << "the read went before the other station's commit";
        }
        if (caso.comNota) {
            EXPECT_EQ(SonoDoSqlite::Sonos() == 0, caso.recusa) << SonoDoSqlite::Sonos() << " sleeps inside SQLite";
        }
        if (caso.desiste) {
            EXPECT_TRUE(descricao.startsWith(QStringLiteral("A leitura foi cancelada enquanto aguardava outra estação")))
                << descricao.toStdString();
            EXPECT_TRUE(descricao.contains(QStringLiteral("nada foi gravado"))) << descricao.toStdString();
        }
        if (!caso.comNota) {
            // A read kept out says that nothing was read, not that nothing was written.
            EXPECT_EQ(descricao.toStdString(), TextoLeituraOcupada(QFileInfo(b.arquivo).absoluteFilePath()).toStdString());
        }
        nota.reset();
        leitor.Termina();
        EXPECT_TRUE(outraEstacao.Gravou());
    }
    b.engine.defineEsperaMs(3000);
}

// A reading thread of the layer (a report's staged reading, a clerk's query) that meets another
// station's commit waiting behind a reader (its pending lock keeps every new reader out, here far
// longer than the busy timeout) does not fail either: its wait is shown by the thread that started
// it, with that thread's note (called there, never on the reading thread), while the reading thread
// tries again; the reading ends after the reader, with the other station's row. Given up, it ends
// with 3059 saying so. Without the note the busy timeout is the whole wait (3218 in words). A
// starting thread that holds the file itself (the page frame's read transaction around a report's
// opening) lets its reading thread in at once: the other station's commit waits for both. The
// other station comes either before the reading thread opens its connection (the opening waits) or
// once it has opened it, before its statement's first step (the step waits and runs again).
struct CasoLeituraEmThread {
    const char* nome;
    bool etapas; // LeituraEmEtapas, else LeituraSeparada
    bool comNota;
    bool desiste;
    bool donoLe; // the starting thread holds a read transaction on the file meanwhile
    int erro;
    int contagem; // the other station's rows the reading saw
    bool noPasso = false; // the other station comes after the reading thread's connection opened
};

// The note of the thread that starts a reading, as a test plays it: ends the reader (started later)
// or gives up, and counts the calls made on another thread.
class NotaDaThreadQueIniciou : public AguardaArquivo {
public:
    NotaDaThreadQueIniciou(std::optional<zov::teste::LeitorDoArquivo>& leitor, bool desiste)
        : leitor_(leitor), desiste_(desiste) {}
    bool Continua(const QString& arquivo) override {
        ++chamadas;
        if (std::this_thread::get_id() != thread_) ++emOutraThread;
        arquivoVisto = arquivo;
        if (desiste_) return false;
        if (leitor_) leitor_->Termina();
        return true;
    }
    void Terminou() override { ++terminadas; }
    int chamadas = 0;
    int emOutraThread = 0;
    int terminadas = 0;
    QString arquivoVisto;

private:
    std::optional<zov::teste::LeitorDoArquivo>& leitor_;
    bool desiste_;
    std::thread::id thread_ = std::this_thread::get_id();
};

void PrintTo(const CasoLeituraEmThread& c, std::ostream* os) {
    *os << c.nome;
}

class LeituraEmThread : public DuasEstacoes, public ::testing::WithParamInterface<CasoLeituraEmThread> {};

TEST_P(LeituraEmThread, EsperaOCommitDeOutraEstacaoComANotaDaThreadQueAIniciou) {
    const CasoLeituraEmThread caso = GetParam();
    const QString marca = QString::fromLatin1(caso.nome).left(20); // the column's width
    Workspace& ws = b.engine.Workspaces(0);
    b.engine.defineEsperaMs(300);
    b.db.reset();
    b.db = ws.OpenDatabase(b.arquivo);

    // The other station's reader and commit begin once the starting thread has described the
    // statements (its read ended): the reading thread's opening meets them. Or they begin once the
    // reading thread has opened its connection, which waits there (before its first statement)
    // until they do: the first step of its statement meets them.
    std::optional<zov::teste::LeitorDoArquivo> leitor;
    std::optional<zov::teste::CommitAtrasDoLeitor> outraEstacao;
    bool aguardando = false;
    const auto outraComeca = [&] { // on this thread, whose events the processes belong to
        leitor.emplace(b.arquivo);
        outraEstacao.emplace(b.arquivo,
                             QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome) VALUES ('%1', 'y')").arg(marca));
        aguardando = outraEstacao->Aguardando();
    };
    Conexao& conexao = b.db->conexao();
    const auto aposLeitura = conexao.aposLeitura.EmTeste([&] {
        if (!leitor && !caso.noPasso) outraComeca();
    });
    std::mutex mutexAberta;
    std::condition_variable cvAberta;
    // Atomic as well as under mutexAberta, as zov::teste::Sinal's (apoio/Sinal.h).
    std::atomic<bool> aberta = false;
    std::atomic<bool> liberada = false;
    using Observador = decltype(costuras::ObservadorConexaoSeparada)::Funcao;
    const auto observador =
        costuras::ObservadorConexaoSeparada.EmTeste(caso.noPasso ? Observador([&](sqlite3*, const QString&) {
            std::unique_lock trava(mutexAberta);
            aberta = true;
            cvAberta.notify_all();
            cvAberta.wait(trava, [&] { return liberada.load(); });
        })
                                                                 : Observador());
    const auto libera = [&] {
        std::lock_guard trava(mutexAberta);
        liberada = true;
        cvAberta.notify_all();
    };
    const auto fim = qScopeGuard([&] {
        libera();
        if (leitor) leitor->Termina();
    });
    // Once the reading thread has opened its connection: the other station comes, then the thread goes on.
    const auto noPasso = [&] {
        if (!caso.noPasso) return;
        {
            std::unique_lock trava(mutexAberta);
            EXPECT_TRUE(cvAberta.wait_for(trava, std::chrono::milliseconds(zov::teste::kGuardaMs), [&] { return aberta.load(); }))
                << "the reading thread opened no connection";
        }
        outraComeca();
        libera();
    };
    std::optional<LeituraUnica> doDono;
    if (caso.donoLe) {
        doDono.emplace(conexao);
        conexao.comando(QStringLiteral("SELECT count(*) FROM Pessoa")).passo();
        conexao.reiniciaComandos();
    }
    // Installed before the reading starts, as the program's is.
    NotaDaThreadQueIniciou notaAdiada(leitor, caso.desiste);
    if (caso.comNota) DefineAguardaArquivo(&notaAdiada);
    const auto semNota = qScopeGuard([] { DefineAguardaArquivo(nullptr); });

    QString descricao;
    int contagem = -1;
    const int erro = erroDe([&] {
        try {
            if (caso.etapas) {
                LeituraEmEtapas leitura(*b.db, {{{QStringLiteral("SELECT Count(*) AS n FROM Pessoa WHERE Sobrenome = ?"),
                                                  {marca}}}});
                noPasso();
                leitura.Espera(0);
                contagem = leitura.Resultado(0, 0)->Fields(0).Value().toInt();
            } else {
                LeituraSeparada leitura(
                    *b.db, QStringLiteral("SELECT Count(*) AS n FROM Pessoa WHERE Sobrenome = '%1'").arg(marca),
                    dbOpenSnapshot);
                noPasso();
                contagem = leitura.Resultado()->Fields(0).Value().toInt();
            }
        } catch (const DbError& e) {
            descricao = e.descricao();
            throw;
        }
    });
    ASSERT_TRUE(aguardando) << "the other station's commit did not wait behind the reader: "
                            << (outraEstacao ? outraEstacao->Erros().toStdString() : std::string("not started"));
    EXPECT_EQ(erro, caso.erro) << descricao.toStdString();
    EXPECT_EQ(contagem, caso.erro == 0 ? caso.contagem : -1);
    if (caso.comNota && !caso.donoLe) {
        EXPECT_GE(notaAdiada.chamadas, 1) << "the reading thread's wait was not shown";
        EXPECT_EQ(notaAdiada.emOutraThread, 0) << "the note was called on the reading thread";
        EXPECT_EQ(notaAdiada.terminadas, 1);
        EXPECT_EQ(notaAdiada.arquivoVisto, b.arquivo);
    } else {
        EXPECT_EQ(notaAdiada.chamadas, 0);
    }
    if (caso.desiste) {
        EXPECT_TRUE(descricao.startsWith(QStringLiteral("A leitura foi cancelada enquanto aguardava outra estação")))
            << descricao.toStdString();
    }
    if (!caso.comNota) {
        // A reading kept out says that nothing was read, not that nothing was written.
        EXPECT_EQ(descricao.toStdString(), TextoLeituraOcupada(QFileInfo(b.arquivo).absoluteFilePath()).toStdString());
    }
    doDono.reset();
    leitor->Termina();
    EXPECT_TRUE(outraEstacao->Gravou()) << "the other station's save failed";
    b.engine.defineEsperaMs(3000);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LeituraEmThread,
    ::testing::Values(CasoLeituraEmThread{"EtapasEspera", true, true, false, false, 0, 1},
                      CasoLeituraEmThread{"EtapasDesiste", true, true, true, false, Erro::OperacaoCancelada, 0},
                      CasoLeituraEmThread{"EtapasSemNota", true, false, false, false, Erro::TravaTabela, 0},
                      CasoLeituraEmThread{"EtapasComLeituraDoDono", true, true, false, true, 0, 0},
                      CasoLeituraEmThread{"SeparadaEspera", false, true, false, false, 0, 1},
                      CasoLeituraEmThread{"SeparadaDesiste", false, true, true, false, Erro::OperacaoCancelada, 0},
                      CasoLeituraEmThread{"SeparadaSemNota", false, false, false, false, Erro::TravaTabela, 0},
                      CasoLeituraEmThread{"EtapasEsperaNoPasso", true, true, false, false, 0, 1, true},
                      CasoLeituraEmThread{"SeparadaEsperaNoPasso", false, true, false, false, 0, 1, true},
                      CasoLeituraEmThread{"SeparadaDesisteNoPasso", false, true, true, false, Erro::OperacaoCancelada, 0, true}),
    [](const ::testing::TestParamInfo<CasoLeituraEmThread>& p) { return std::string(p.param.nome); });

// A clerk's query that takes long never keeps the other stations from saving: past its time bound
// on the shared file it goes on over a private copy, and another station (whose busy timeout is
// far longer than the bound) commits while the query still runs.
TEST_F(DuasEstacoes, ConsultaLongaNaoImpedeAOutraEstacaoDeGravar) {
    {
        UnidadeTrabalho u(b.engine.Workspaces(0));
        for (int i = 0; i < 253; ++i)
            b.inserePessoa(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("x"));
        u.commit();
    }
    ASSERT_EQ(outra(QStringLiteral("fecha")), QStringLiteral("ok"));
    ASSERT_EQ(outra(QStringLiteral("espera 60000")), QStringLiteral("ok"));
    ASSERT_EQ(outra(QStringLiteral("abre ") + b.arquivo), QStringLiteral("ok"));
    // 256 rows at once, then a count over 256^4 combinations that takes minutes: the query holds
    // the file from its first rows on.
    LeituraSeparada leitura(*b.db,
                            QStringLiteral("SELECT Sobrenome FROM Pessoa UNION ALL SELECT Count(*) FROM Pessoa AS a, "
                                           "Pessoa AS b, Pessoa AS c, Pessoa AS d"),
                            dbOpenSnapshot);
    ASSERT_TRUE(zov::teste::EsperaQue([&] { return leitura.LinhasLidas() >= 256 || leitura.Terminada(); }));
    ASSERT_FALSE(leitura.Terminada());
    EXPECT_EQ(outra(QStringLiteral("insere DuranteAConsulta")), QStringLiteral("ok"));
    EXPECT_FALSE(leitura.Terminada()) << "the query ended before the commit: it proves nothing";
    EXPECT_TRUE(leitura.NaCopia());
    leitura.Interrompe();
    ASSERT_TRUE(leitura.Espera(zov::teste::kGuardaMs));
    EXPECT_EQ(erroDe([&] { leitura.Resultado(); }), Erro::OperacaoCancelada);
    EXPECT_EQ(teste::sqlite3(b.arquivo, QStringLiteral("SELECT count(*) FROM Pessoa WHERE Sobrenome = 'DuranteAConsulta' "
                                                "COLLATE BINARY")),
              QStringLiteral("1"));
}

TEST_F(DuasEstacoes, AberturaExclusivaECompactacaoComOutroAberto) {
    b.db->Close();
    Workspace& ws = b.engine.Workspaces(0);
    const QString pak = b.pasta.filePath(QStringLiteral("TESTE.PAK"));
    EXPECT_EQ(erroDe([&] { ws.OpenDatabase(b.arquivo, true); }), Erro::AbertoExclusivo);
    EXPECT_EQ(erroDe([&] { b.engine.CompactDatabase(b.arquivo, pak); }), Erro::AbertoExclusivo);
    ASSERT_EQ(outra(QStringLiteral("fecha")), QStringLiteral("ok"));
    {
        auto sozinho = ws.OpenDatabase(b.arquivo, true);
        EXPECT_EQ(outra(QStringLiteral("abre ") + b.arquivo), QStringLiteral("erro 3196"));
    }
    ASSERT_EQ(outra(QStringLiteral("exclusivo ") + b.arquivo), QStringLiteral("ok"));
    EXPECT_EQ(erroDe([&] { ws.OpenDatabase(b.arquivo); }), Erro::BancoEmUso);
    ASSERT_EQ(outra(QStringLiteral("fecha")), QStringLiteral("ok"));
    b.engine.CompactDatabase(b.arquivo, pak);
    EXPECT_TRUE(b.engine.VerificaIntegridade(pak).isEmpty());
}

} // namespace
} // namespace zov::engine
