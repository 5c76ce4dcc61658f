#include "apoio/Espera.h"
#include "apoio/LeitorDoArquivo.h"
#include "apoio/NotaDeEspera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/base/Recursos.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/sessao/Sessao.h"
#include "engine/AguardaArquivo.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"
#include "engine/disco/Costuras.h"
#include "registries/frmFrm00311.h"
#include "shell/entrada/Costuras.h"
#include "shell/entrada/GradeDetalhe.h"
#include "shell/entrada/Navegacao.h"
#include "shell/ferramentas/ComandosGrade.h"
#include "shell/inicio/EsperaArquivo.h"
#include "shell/tela/ControleBotoes.h"
#include "shell/tela/CodigosTela.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <stdexcept>

namespace zov::teste {
namespace {

namespace Sit = shell::SituacaoTela;

// The secretariats window, which once it wrote a secretariat marks driver 0001 through the driver's
// record (taking its record lock) inside the same unit of work: a hook that can meet another
// station's lock.
class SecretariaMarcaMotorista : public registries::frmFrm00311 {
public:
    int bloqueios = 0; // times the hook met the driver's lock
    std::function<void()> depoisDoCommit; // when set, run once the save's unit is committed
    std::function<void()> depoisDeDevolver; // when set, run once a cancelled insert gave its number back

    QString Executar(int codigo) override {
        if (codigo == shell::OperacaoTela::DepoisDoCommit && depoisDoCommit) depoisDoCommit();
        const QString resposta = frmFrm00311::Executar(codigo);
        if (codigo == shell::OperacaoTela::DevolveSequencia && depoisDeDevolver) depoisDeDevolver();
        return resposta;
    }

protected:
    QString Gancho(int codigo) override {
        if (codigo == shell::OperacaoTela::DepoisDeGravar) {
            auto motorista = core::gBD[0]->OpenRecordset(
                QStringLiteral("SELECT * FROM Motorista WHERE Codigo_m = '0001'"), engine::dbOpenDynaset);
            try {
                motorista->Edit();
            } catch (const engine::DbError& e) {
                if (e.numero() == 3260) ++bloqueios;
                throw;
            }
            motorista->Fields(QStringLiteral("Nome")).setValue(QStringLiteral("MARCADO"));
            motorista->Update();
        }
        return frmFrm00311::Gancho(codigo);
    }
};

// The secretariats window whose showing of a record fails with an error no routine catches (a fault
// of the program, an exhausted memory), when asked to.
class SecretariaQueFalha : public registries::frmFrm00311 {
public:
    bool falha = false;
    void Reposition() override {
        if (falha) throw std::runtime_error("falha ao mostrar o registro");
        frmFrm00311::Reposition();
    }
};

// The secretariats window that, with each secretariat it writes, lists a unit in CLIENTES.MDB inside
// the same unit of work: a save that commits over two files together.
class SecretariaComUnidade : public registries::frmFrm00311 {
protected:
    QString Gancho(int codigo) override {
        if (codigo == shell::OperacaoTela::DepoisDeGravar)
            core::gBD[1]->Execute(QStringLiteral("INSERT INTO Firma (Firma_nome) VALUES (?)"),
                                  {txtCp(1)->text()});
        return frmFrm00311::Gancho(codigo);
    }
};

class OperacoesEntrada : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        a = std::make_unique<AmbienteJanelas>(shell::ListaJanelas{
            {QStringLiteral("SecretariaMarcaMotorista"), 0, {}, QStringLiteral("Secretarias"),
             shell::TipoJanela::Entrada, {}, [] { return new SecretariaMarcaMotorista; }},
            {QStringLiteral("SecretariaQueFalha"), 0, {}, QStringLiteral("Secretarias"),
             shell::TipoJanela::Entrada, {}, [] { return new SecretariaQueFalha; }},
            {QStringLiteral("SecretariaComUnidade"), 0, {}, QStringLiteral("Secretarias"),
             shell::TipoJanela::Entrada, {}, [] { return new SecretariaComUnidade; }}});
        a->Executa(QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0001', 'JOSE')"));
        a->Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao, Responsavel) "
                                  "VALUES ('99', 'SAUDE', 'MARIA')"));
        a->Executa(QStringLiteral("INSERT INTO Orgao ([Codigo secretaria], Exercicio, Codigo_orgao, Nome_orgao, "
                                  "Codigo_unidade, Nome_unidade) VALUES ('99', '2024', '01', 'GABINETE', '01', 'SEDE')"));
    }
    void TearDown() override {
        if (estacao.state() != QProcess::NotRunning) {
            estacao.closeWriteChannel();
            if (!estacao.waitForFinished(zov::teste::kGuardaMs)) estacao.kill();
        }
        a.reset();
    }

    // Another station of the unit (trava_estacao); false when it did not start.
    bool AbreEstacao() {
        estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/trava_estacao"), {a->unidade.pasta()});
        return estacao.waitForStarted(zov::teste::kGuardaMs) && Resposta() == QStringLiteral("pronto");
    }
    // One command to the other station and its answer ("ok", "erro N"; empty when it gave none).
    QString Pede(const QString& comando) {
        estacao.write((comando + u'\n').toUtf8());
        estacao.waitForBytesWritten(zov::teste::kGuardaMs);
        return Resposta();
    }
    QString Resposta() {
        while (!estacao.canReadLine())
            if (!estacao.waitForReadyRead(zov::teste::kGuardaMs)) return {};
        return QString::fromUtf8(estacao.readLine()).trimmed();
    }

    std::unique_ptr<AmbienteJanelas> a;
    QProcess estacao;
};

// A lock met inside the save's unit of work is waited for outside it: the unit is rolled back, the
// other station can write meanwhile, and the whole unit runs again once the lock is free.
// A move whose showing fails with an error the routine does not catch still gives the window back
// ready (the next change of a field starts an edit) and takes the wait cursor off.
TEST_F(OperacoesEntrada, FalhaAoNavegarNaoPrendeATelaNemOCursor) {
    a->Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('98', 'OBRAS')"));
    auto* janela = dynamic_cast<SecretariaQueFalha*>(a->Abre(QStringLiteral("SecretariaQueFalha")));
    ASSERT_NE(janela, nullptr);
    ASSERT_TRUE(shell::gTelaPronta);
    janela->falha = true;
    EXPECT_THROW(shell::Navega(*janela, shell::CodigoNavega::Seguinte), std::runtime_error);
    janela->falha = false;
    EXPECT_TRUE(shell::gTelaPronta) << "a janela ficou como ocupada";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a ampulheta ficou na tela";
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    AmbienteJanelas::Fecha(janela);
}

TEST_F(OperacoesEntrada, BloqueioNaGravacaoEsperaForaDaUnidade) {
    ASSERT_TRUE(AbreEstacao());
    ASSERT_EQ(Pede(QStringLiteral("trava SELECT * FROM Motorista WHERE Codigo_m = '0001'")), QStringLiteral("ok"));
    auto* janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
    ASSERT_NE(janela, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, 1, QStringLiteral("OBRAS"));
    DigitaCampo(*janela, 2, QStringLiteral("PEDRO"));

    // During the wait after the first try: what is open here, and what the other station can do.
    int nivelNaEspera = -1;
    QString escritaNaEspera;
    QTimer vigia;
    vigia.setInterval(0); // at every turn of the event loop (the wait between tries runs it), not by a period
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (janela->bloqueios == 0 || nivelNaEspera >= 0) return;
        nivelNaEspera = core::gDBEngine().Workspaces(0).nivelTransacao();
        escritaNaEspera = Pede(QStringLiteral("escreve INSERT INTO Combustivel (Codigo_c, Descricao) "
                                              "VALUES ('009', 'ALCOOL')"));
        EXPECT_EQ(Pede(QStringLiteral("solta")), QStringLiteral("ok"));
    });
    vigia.start();
    a->Menu(QStringLiteral("Menu_Salva"));
    vigia.stop();

    EXPECT_EQ(janela->bloqueios, 1);
    EXPECT_EQ(nivelNaEspera, 0) << "a unit of work was open during the wait";
    EXPECT_EQ(escritaNaEspera, QStringLiteral("ok")) << "the other station could not write meanwhile";
    EXPECT_EQ(a->erros, std::vector<int>{});
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Responsavel FROM Secretaria WHERE Descricao = 'OBRAS'")),
              QStringList{QStringLiteral("PEDRO")});
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Nome FROM Motorista WHERE Codigo_m = '0001'")),
              QStringList{QStringLiteral("MARCADO")});
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Descricao FROM Combustivel WHERE Codigo_c = '009'")),
              QStringList{QStringLiteral("ALCOOL")});
}

// The program's error box, as the clerk sees it: each showing counted, its message kept, closed
// with Enter.
class NaCaixaDeErro : public QObject {
public:
    NaCaixaDeErro() { qApp->installEventFilter(this); }
    ~NaCaixaDeErro() override { qApp->removeEventFilter(this); }
    int vezes = 0;
    QString mensagem;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show || objeto->objectName() != QLatin1String("frmMsgErros")) return false;
        auto* caixa = static_cast<QWidget*>(objeto);
        ++vezes;
        if (auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("labMsg"))) mensagem = rotulo->text();
        QTimer::singleShot(0, caixa, [caixa] {
            QTest::keyClick(caixa->focusWidget() ? caixa->focusWidget() : caixa, Qt::Key_Return);
        });
        return false;
    }
};

// Runs the events until the event loop has none left and is about to wait for more: what the
// program does on its own after an operation (repaints, timers, activations) has been done.
void EsperaOcioso() {
    QSignalSpy ocioso(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock);
    ocioso.wait(zov::teste::kGuardaMs);
}

// A save whose commit meets another station reading the file waits for it instead of failing: past
// a moment the note "Aguardando outra estação liberar o arquivo ..." stands over the window, and the
// save goes through once the reader ends. "Desistir" ends the save with nothing written, the window
// still in its insertion with what was typed, and the error box told why in words.
TEST_F(OperacoesEntrada, GravacaoAguardaOutraEstacaoQueLeOuDesiste) {
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    struct Caso {
        const char* descricao;
        bool desiste;
        std::vector<int> erros;
        int situacao;
        QStringList gravado;
    };
    const Caso casos[] = {
        {"OBRAS", false, {}, Sit::Navegando, {QStringLiteral("PEDRO")}},
        {"ESPORTES", true, {engine::Erro::OperacaoCancelada}, Sit::Incluindo, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        a->erros.clear();
        a->descricoesErros.clear();
        auto* janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
        ASSERT_NE(janela, nullptr);
        a->Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*janela, 1, QString::fromLatin1(caso.descricao));
        DigitaCampo(*janela, 2, QStringLiteral("PEDRO"));

        LeitorDoArquivo leitor(core::gBD[0]->Name());
        NaNotaDeEspera nota(leitor, caso.desiste);
        a->Menu(QStringLiteral("Menu_Salva"));

        EXPECT_TRUE(nota.mostrada) << "the save did not wait for the reader with the note";
        EXPECT_TRUE(nota.texto.startsWith(QStringLiteral("Aguardando outra estação liberar o arquivo VEICULO.MDB")))
            << nota.texto.toStdString();
        EXPECT_EQ(espera.Janela(), nullptr) << "the note stayed";
        EXPECT_EQ(a->erros, caso.erros);
        EXPECT_EQ(janela->vgSituacao, caso.situacao);
        EXPECT_EQ(janela->txtCp(1)->text(), QString::fromLatin1(caso.descricao));
        EXPECT_EQ(janela->txtCp(2)->text(), QStringLiteral("PEDRO"));
        leitor.Termina();
        if (caso.desiste) {
            // The error says it in its own words; no text is left for a later, unrelated box.
            ASSERT_EQ(a->descricoesErros.size(), 1);
            EXPECT_EQ(a->descricoesErros[0], shell::EsperaArquivo::kDesistencia.arg(QStringLiteral("VEICULO.MDB")));
            EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString()) << "a text for a later, unrelated box was left";
            a->Menu(QStringLiteral("Menu_Cancela"));
        }
        EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Responsavel FROM Secretaria WHERE Descricao = '%1'")
                                  .arg(QString::fromLatin1(caso.descricao))),
                  caso.gravado);
        AmbienteJanelas::Fecha(janela);
    }
    engine::DefineAguardaArquivo(nullptr);
}

// The note is given up by its button, by Esc and by its close box alike: the save ends with nothing
// written, the window still in its insertion, told once in the save's words; the given-up save
// does not bring the note back while the file is still held (the program's own work after it:
// repaints, timers, activations), nor does it store anything once the file is free.
TEST_F(OperacoesEntrada, DesistirPeloBotaoPorEscOuPeloFecho) {
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    struct Caso {
        const char* descricao;
        std::function<void(QWidget&)> desiste;
    };
    const Caso casos[] = {
        {"OBRAS", [](QWidget& nota) {
             for (QPushButton* botao : nota.findChildren<QPushButton*>())
                 if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
         }},
        {"ESPORTES", [](QWidget& nota) { QTest::keyClick(&nota, Qt::Key_Escape); }},
        {"CULTURA", [](QWidget& nota) { nota.close(); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        a->erros.clear();
        a->descricoesErros.clear();
        auto* janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
        ASSERT_NE(janela, nullptr);
        a->Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*janela, 1, QString::fromLatin1(caso.descricao));
        DigitaCampo(*janela, 2, QStringLiteral("PEDRO"));

        std::optional<LeitorDoArquivo> leitor(std::in_place, core::gBD[0]->Name());
        const auto fimDoLeitor = qScopeGuard([&leitor] { leitor->Termina(); });
        // Each showing of the note is counted and answered the case's way; one that stays (the way
        // did not give up) is ended by the reader's end after the guard time, so the test fails
        // instead of hanging.
        int notas = 0;
        const ACadaNota naNota([&](QWidget& nota) {
            ++notas;
            caso.desiste(nota);
        });
        QTimer guarda;
        guarda.setSingleShot(true);
        QObject::connect(&guarda, &QTimer::timeout, [&leitor] { leitor->Termina(); });
        guarda.start(kGuardaMs);

        a->Menu(QStringLiteral("Menu_Salva"));
        EsperaOcioso();

        EXPECT_TRUE(guarda.isActive()) << "the note was not given up: the save waited until the reader ended";
        EXPECT_EQ(notas, 1) << "the given-up save brought the note back";
        EXPECT_EQ(espera.Janela(), nullptr) << "the note stayed";
        EXPECT_EQ(a->erros, std::vector<int>{engine::Erro::OperacaoCancelada});
        EXPECT_EQ(a->descricoesErros,
                  QStringList{shell::EsperaArquivo::kDesistencia.arg(QStringLiteral("VEICULO.MDB"))});
        EXPECT_EQ(janela->vgSituacao, Sit::Incluindo);
        EXPECT_EQ(janela->txtCp(1)->text(), QString::fromLatin1(caso.descricao));
        leitor->Termina();
        EsperaOcioso();
        EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Responsavel FROM Secretaria WHERE Descricao = '%1'")
                                  .arg(QString::fromLatin1(caso.descricao))),
                  QStringList{});
        a->Menu(QStringLiteral("Menu_Cancela"));
        AmbienteJanelas::Fecha(janela);
    }
}

// After a save that waited for another station, the other open windows are read again, each read
// waiting for another station as every read does: here a second station's commit waits behind a
// reader (keeping every new reader out) from the moment the save is committed, and changes the
// record another window shows. The re-read waits with the note, and that window shows the record
// as stored once the file is free. Given up, the other window keeps what it showed and the user is
// told so in the error's words (the save itself stands).
TEST_F(OperacoesEntrada, OutrasJanelasRelidasDepoisDeUmaGravacaoQueEsperou) {
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    auto* outra = dynamic_cast<SecretariaQueFalha*>(a->Abre(QStringLiteral("SecretariaQueFalha")));
    ASSERT_NE(outra, nullptr);
    for (const bool desiste : {false, true}) {
        SCOPED_TRACE(desiste ? "re-read given up" : "re-read waits");
        a->erros.clear();
        a->descricoesErros.clear();
        const QString antes = outra->txtCp(1)->text();
        const QString depois = desiste ? QStringLiteral("SAUDE BUCAL") : QStringLiteral("SAUDE PUBLICA");
        const QString nova = desiste ? QStringLiteral("OBRAS") : QStringLiteral("ESPORTES");
        auto* janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
        ASSERT_NE(janela, nullptr);
        a->Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*janela, 1, nova);
        DigitaCampo(*janela, 2, QStringLiteral("PEDRO"));

        const QString arquivo = core::gBD[0]->Name();
        std::optional<LeitorDoArquivo> leitor(std::in_place, arquivo);
        std::optional<LeitorDoArquivo> segundoLeitor;
        std::optional<CommitAtrasDoLeitor> outraEstacao;
        bool aguardando = false;
        janela->depoisDoCommit = [&] {
            if (segundoLeitor) return;
            segundoLeitor.emplace(arquivo);
            outraEstacao.emplace(arquivo, QStringLiteral("UPDATE Secretaria SET Descricao = '%1' "
                                                         "WHERE [Codigo secretaria] = '99'").arg(depois));
            aguardando = outraEstacao->Aguardando();
        };
        const auto fimDosLeitores = qScopeGuard([&] {
            if (leitor) leitor->Termina();
            if (segundoLeitor) segundoLeitor->Termina();
        });
        // The save's note ends the first reader; the re-read's ends the second, or is given up.
        int notas = 0;
        struct NaNota : QObject {
            std::function<void(QObject*)> aoMostrar;
            bool eventFilter(QObject* objeto, QEvent* evento) override {
                if (evento->type() == QEvent::Show && objeto->objectName() == QLatin1String("EsperaArquivo"))
                    QTimer::singleShot(0, objeto, [this, objeto] { aoMostrar(objeto); });
                return false;
            }
        } naNota;
        naNota.aoMostrar = [&](QObject* nota) {
            ++notas;
            if (!segundoLeitor) {
                leitor->Termina();
            } else if (!desiste) {
                segundoLeitor->Termina();
            } else {
                for (QPushButton* botao : nota->findChildren<QPushButton*>())
                    if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
            }
        };
        qApp->installEventFilter(&naNota);
        const auto semFiltro = qScopeGuard([&naNota] { qApp->removeEventFilter(&naNota); });

        a->Menu(QStringLiteral("Menu_Salva"));

        ASSERT_TRUE(aguardando) << "the second station's commit did not wait behind its reader";
        EXPECT_EQ(notas, 2) << "the save and the other window's re-read did not each wait with the note";
        EXPECT_EQ(espera.Janela(), nullptr) << "the note stayed";
        EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
        if (desiste) {
            EXPECT_EQ(a->erros, std::vector<int>{engine::Erro::OperacaoCancelada})
                << "the user was not told that the other window was not read again";
            EXPECT_EQ(a->descricoesErros,
                      QStringList{shell::EsperaArquivo::kDesistenciaLeitura.arg(QStringLiteral("VEICULO.MDB"))});
            EXPECT_EQ(outra->txtCp(1)->text(), antes) << "the other window lost what it showed";
            // The user's next action (a click) ends the given-up state: reads wait again.
            QTest::mouseClick(outra, Qt::LeftButton);
        }
        // The test's own reads below go through the program's engine and its note: they come once the
        // second station's commit has ended, not while its pending lock still keeps readers out (the
        // note would then be given up by the filter above, and the read fail in the test's hands).
        segundoLeitor->Termina();
        EXPECT_TRUE(outraEstacao->Gravou()) << "the second station's save failed";
        EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Responsavel FROM Secretaria WHERE Descricao = '%1'").arg(nova)),
                  QStringList{QStringLiteral("PEDRO")});
        EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Descricao FROM Secretaria WHERE [Codigo secretaria] = '99'")),
                  QStringList{depois});
        if (!desiste) {
            EXPECT_EQ(a->erros, std::vector<int>{});
            EXPECT_EQ(outra->txtCp(1)->text(), depois) << "the other window was not read again";
        }
        janela->depoisDoCommit = {};
        AmbienteJanelas::Fecha(janela);
    }
    AmbienteJanelas::Fecha(outra);
}

// Every read of a window outside a unit of work waits for another station as a save does: while the
// sqlite3 shell holds a read transaction and a second shell's commit waits behind it (its pending
// lock keeps every new reader out, for longer than the busy timeout), the window opens, moves, is
// read again and saves. Each waits with the note, goes on once the reader ends, and nothing fails:
// no error, what was typed kept, the save in the file after the other station's commit. "Desistir"
// ends the save with nothing written and the window still holding what was typed; a move given up
// keeps the record shown, its note does not come back by itself while the file is still held (the
// rest of the move, the repaints), the box words it as a read, and the move tried again later goes.
struct CasoLeitura {
    const char* nome;
    bool desiste;
};

class LeiturasAguardamOutraEstacao : public OperacoesEntrada, public ::testing::WithParamInterface<CasoLeitura> {};

TEST_P(LeiturasAguardamOutraEstacao, NadaTerminaNemSePerde) {
    const CasoLeitura caso = GetParam();
    const QString operacao = QString::fromLatin1(caso.nome);
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    a->Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('98', 'OBRAS')"));
    SecretariaMarcaMotorista* janela = nullptr;
    if (operacao != QLatin1String("abre")) {
        janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
        ASSERT_NE(janela, nullptr);
    }
    if (operacao == QLatin1String("salva")) {
        a->Menu(QStringLiteral("Menu_Inclui"));
        DigitaCampo(*janela, 1, QStringLiteral("ESPORTES"));
        DigitaCampo(*janela, 2, QStringLiteral("PEDRO"));
    }

    const QString arquivo = core::gBD[0]->Name();
    LeitorDoArquivo leitor(arquivo);
    CommitAtrasDoLeitor outraEstacao(arquivo,
                                     QStringLiteral("INSERT INTO Combustivel (Codigo_c, Descricao) VALUES ('009', 'ALCOOL')"));
    // Whatever way the case ends, the reader ends first, and then the commit waiting behind it.
    const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
    ASSERT_TRUE(outraEstacao.Aguardando())
            << "the other station's commit did not wait behind the reader: " << outraEstacao.Erros().toStdString();
    NaNotaDeEspera nota(leitor, caso.desiste);
    NaCaixaDeErro caixa;
    const QString mostrado = janela ? janela->txtCp(1)->text() : QString();

    if (operacao == QLatin1String("abre") && caso.desiste) {
        // From the menu, as the clerk opens it: given up, no window is made, half or whole.
        a->principal->Executa(shell::AcaoMenu::Entrada, QStringLiteral("SecretariaMarcaMotorista"));
        EXPECT_EQ(a->principal->findChildren<SecretariaMarcaMotorista*>().size(), 0)
            << "a window whose opening was given up was left";
        EXPECT_EQ(a->principal->AreaTelas()->subWindowList().size(), 0);
        EXPECT_EQ(caixa.vezes, 1);
        EXPECT_EQ(caixa.mensagem, shell::EsperaArquivo::kDesistenciaLeitura.arg(QStringLiteral("VEICULO.MDB")));
        EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString()) << "a text for a later, unrelated box was left";
    } else if (operacao == QLatin1String("abre")) {
        janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
        ASSERT_NE(janela, nullptr) << "the window did not open";
    } else if (operacao == QLatin1String("move")) {
        a->Menu(QStringLiteral("Menu_Ultimo"));
    } else if (operacao == QLatin1String("rele")) {
        janela->vgTb->Requery();
        janela->Reposition();
    } else {
        a->Menu(QStringLiteral("Menu_Salva"));
    }

    EXPECT_TRUE(nota.mostrada) << "the read did not wait for the other station with the note";
    EXPECT_EQ(espera.Janela(), nullptr) << "the note stayed";
    if (caso.desiste && operacao != QLatin1String("salva")) {
        // The file still held: what the program does on its own after the giving up (the rest of
        // the move, repaints, activations) fails quietly, without the note nor another box.
        EsperaOcioso();
        EXPECT_EQ(nota.vezes, 1) << "the note came back by itself after the user gave the read up";
        EXPECT_EQ(a->erros, std::vector<int>{});
        EXPECT_EQ(caixa.vezes, 1) << "the box was shown for the give-up not once but " << caixa.vezes << " times";
        EXPECT_EQ(caixa.mensagem, shell::EsperaArquivo::kDesistenciaLeitura.arg(QStringLiteral("VEICULO.MDB")));
        EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString()) << "a text for a later, unrelated box was left";
        if (operacao == QLatin1String("move")) {
            // The user's next action (a click on the window) waits with the note again.
            QTest::mouseClick(janela, Qt::LeftButton);
            a->Menu(QStringLiteral("Menu_Ultimo"));
            EsperaOcioso();
            EXPECT_EQ(nota.vezes, 2) << "the user's next move did not wait with the note";
            EXPECT_EQ(janela->txtCp(1)->text(), mostrado);
            EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString()) << "a text for a later, unrelated box was left";
        }
        if (janela) {
            EXPECT_EQ(janela->txtCp(1)->text(), mostrado) << "the window lost what it showed";
        }
    }
    leitor.Termina();
    EXPECT_TRUE(outraEstacao.Gravou()) << "the other station's save failed";
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Descricao FROM Combustivel WHERE Codigo_c = '009'")),
              QStringList{QStringLiteral("ALCOOL")});
    if (operacao == QLatin1String("abre") && caso.desiste) {
        // Opened again once the file is free, it is made anew and shows the table's first record.
        janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
        ASSERT_NE(janela, nullptr) << "the window did not open again";
        EXPECT_NE(janela->vgTb, nullptr);
        EXPECT_EQ(QStringList{janela->txtCp(1)->text()},
                  a->Consulta(QStringLiteral("SELECT TOP 1 Descricao FROM Secretaria ORDER BY [Codigo secretaria]")));
    }
    ASSERT_NE(janela, nullptr);
    if (operacao == QLatin1String("salva")) {
        EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("ESPORTES"));
        EXPECT_EQ(janela->txtCp(2)->text(), QStringLiteral("PEDRO"));
        EXPECT_EQ(janela->vgSituacao, caso.desiste ? Sit::Incluindo : Sit::Navegando);
        EXPECT_EQ(a->erros, caso.desiste ? std::vector<int>{engine::Erro::OperacaoCancelada} : std::vector<int>{});
        EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Responsavel FROM Secretaria WHERE Descricao = 'ESPORTES'")),
                  caso.desiste ? QStringList{} : QStringList{QStringLiteral("PEDRO")});
        if (caso.desiste) {
            // The save's own reads were given up: the error speaks of the save, in its own words.
            ASSERT_EQ(a->descricoesErros.size(), 1);
            EXPECT_EQ(a->descricoesErros[0], shell::EsperaArquivo::kDesistencia.arg(QStringLiteral("VEICULO.MDB")));
            EXPECT_EQ(core::DBox::Compartilhado().Mensagem, QString()) << "a text for a later, unrelated box was left";
            a->Menu(QStringLiteral("Menu_Cancela"));
        }
    } else {
        EXPECT_EQ(a->erros, std::vector<int>{});
        EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
    }
    // Given up, the same move tried again once the file is free goes through.
    if (operacao == QLatin1String("move") && caso.desiste) a->Menu(QStringLiteral("Menu_Ultimo"));
    if (operacao == QLatin1String("move")) {
        EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("SAUDE"));
    }
    AmbienteJanelas::Fecha(janela);
    engine::DefineAguardaArquivo(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Operacoes, LeiturasAguardamOutraEstacao,
                         ::testing::Values(CasoLeitura{"abre", false}, CasoLeitura{"move", false},
                                           CasoLeitura{"rele", false}, CasoLeitura{"salva", false},
                                           CasoLeitura{"salva", true}, CasoLeitura{"move", true},
                                           CasoLeitura{"abre", true}),
                         [](const ::testing::TestParamInfo<CasoLeitura>& caso) {
                             return std::string(caso.param.nome) + (caso.param.desiste ? "_desistindo" : "");
                         });

// While a save waits for another station, a command of the main window reached from the wait's
// event loop (a timer's, a key's: every command comes through the same services) starts no other
// save or move of that window: the save ends as it would alone. A save asked again, or a cancel,
// while the save of a new secretariat waits: it is stored once, and the window stays on it.
struct CasoComandoNaEspera {
    const char* nome;
    const char* comando; // the menu item asked while the save waits
};

void PrintTo(const CasoComandoNaEspera& caso, std::ostream* os) {
    *os << caso.nome;
}

class ComandoNaEspera : public OperacoesEntrada, public ::testing::WithParamInterface<CasoComandoNaEspera> {};

// When the wait note shows: the command, from the event loop the wait runs, then the reader ends.
class ComandoNaNota : public QObject {
public:
    ComandoNaNota(LeitorDoArquivo& leitor, QAction& comando) : m_leitor(leitor), m_comando(comando) {
        qApp->installEventFilter(this);
    }
    ~ComandoNaNota() override { qApp->removeEventFilter(this); }
    int vezes = 0;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show || objeto->objectName() != QLatin1String("EsperaArquivo")) return false;
        ++vezes;
        QTimer::singleShot(0, objeto, [this] {
            m_comando.trigger();
            m_leitor.Termina();
        });
        return false;
    }

private:
    LeitorDoArquivo& m_leitor;
    QAction& m_comando;
};

TEST_P(ComandoNaEspera, NaoComecaOutraOperacaoDaJanela) {
    const CasoComandoNaEspera caso = GetParam();
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semEspera = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    auto* janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
    ASSERT_NE(janela, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, 1, QStringLiteral("ESPORTES"));
    DigitaCampo(*janela, 2, QStringLiteral("PEDRO"));
    QAction* comando = a->principal->Item(QString::fromLatin1(caso.comando));
    ASSERT_NE(comando, nullptr);
    ASSERT_TRUE(comando->isEnabled()) << caso.comando << " cannot be asked here";

    const QString arquivo = core::gBD[0]->Name();
    LeitorDoArquivo leitor(arquivo);
    CommitAtrasDoLeitor outraEstacao(arquivo,
                                     QStringLiteral("INSERT INTO Combustivel (Codigo_c, Descricao) VALUES ('009', 'ALCOOL')"));
    const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
    ASSERT_TRUE(outraEstacao.Aguardando()) << outraEstacao.Erros().toStdString();
    NaCaixaDeErro caixa;
    {
        ComandoNaNota nota(leitor, *comando);
        a->Menu(QStringLiteral("Menu_Salva"));
        EXPECT_EQ(nota.vezes, 1) << "the save did not wait for the other station once";
    }
    EXPECT_TRUE(outraEstacao.Gravou()) << "the other station's save failed";
    EsperaOcioso();

    EXPECT_EQ(a->erros, std::vector<int>{});
    EXPECT_EQ(a->mensagens, QStringList{});
    EXPECT_EQ(caixa.vezes, 0);
    EXPECT_EQ(a->perguntas, QStringList{}) << "the cancel asked while the save waited was begun";
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("ESPORTES"));
    EXPECT_EQ(janela->txtCp(2)->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Descricao & '|' & Responsavel FROM Secretaria ORDER BY Descricao")),
              (QStringList{QStringLiteral("ESPORTES|PEDRO"), QStringLiteral("SAUDE|MARIA")}));
}

INSTANTIATE_TEST_SUITE_P(Comandos, ComandoNaEspera,
                         ::testing::Values(CasoComandoNaEspera{"Salva", "Menu_Salva"},
                                           CasoComandoNaEspera{"Cancela", "Menu_Cancela"}),
                         [](const ::testing::TestParamInfo<CasoComandoNaEspera>& caso) { return caso.param.nome; });

// What another process reads in a database file of the unit: the first column of a query, trimmed.
QString LidoPeloSqlite3(const QString& arquivo, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), arquivo, sql});
    p.waitForFinished(zov::teste::kGuardaMs);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A save committed over two files whose folder the disk does not confirm afterwards (its flush
// fails past the commit point) is a save: the record stored once in each file, the window at rest
// as after any save, the clerk told once that it was written but the disk did not confirm it. The
// next Save has nothing left to store.
TEST_F(OperacoesEntrada, GravacaoSemConfirmacaoDoDiscoEGravadaUmaVezEAvisada) {
    auto* janela = dynamic_cast<SecretariaComUnidade*>(a->Abre(QStringLiteral("SecretariaComUnidade")));
    ASSERT_NE(janela, nullptr);
    a->Menu(QStringLiteral("Menu_Inclui"));
    DigitaCampo(*janela, 1, QStringLiteral("OBRAS"));
    DigitaCampo(*janela, 2, QStringLiteral("PEDRO"));
    // The folder's first flush once the super-journal is gone (the commit point), the journals
    // still there: the one that may only warn.
    int falhas = 0;
    const auto disco = engine::costuras::FalhaAoGravarNoDisco.EmTeste([&](const QString& caminho) {
        const QDir pasta(caminho);
        const bool noPonto = QFileInfo(caminho).isDir() &&
                             pasta.entryList({QStringLiteral("*-mj*")}, QDir::Files).isEmpty() &&
                             !pasta.entryList({QStringLiteral("*-journal")}, QDir::Files).isEmpty();
        return noPonto && falhas == 0 ? (++falhas, EIO) : 0;
    });
    const QString secretarias = QStringLiteral("SELECT count(*) FROM Secretaria WHERE Descricao = 'OBRAS' COLLATE BINARY");
    const QString unidades = QStringLiteral("SELECT count(*) FROM Firma WHERE Firma_nome = 'OBRAS' COLLATE BINARY");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(falhas, 1);
        EXPECT_EQ(a->erros, std::vector<int>{});
        EXPECT_EQ(a->mensagens.size(), 1) << a->mensagens.join(u'|').toStdString();
        EXPECT_TRUE(a->mensagens.value(0).startsWith(QStringLiteral("A transação foi gravada em todos os bancos de "
                                                                    "dados, mas o sistema não confirmou a gravação da pasta")))
            << a->mensagens.value(0).toStdString();
        EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
        EXPECT_EQ(LidoPeloSqlite3(a->unidade.arquivo(0), secretarias), QStringLiteral("1"));
        EXPECT_EQ(LidoPeloSqlite3(a->unidade.arquivo(1), unidades), QStringLiteral("1"));
    }
    EXPECT_EQ(core::gDBEngine().Workspaces(0).TomaAvisoDeGravacao(), QString()) << "the warning was left for later";
}

// The delete questions read their texts from the program's resource file: the record's by Ctrl+E,
// an item row's by the Delete key in its grid. Answered No, nothing is deleted.
TEST_F(OperacoesEntrada, ExclusaoPerguntaComTexto) {
    const core::LeitorTexto anterior = core::DefineLeitorTextos([](int n) { return core::LeRecurso(n); });
    QStringList perguntas;
    auto pergunta = shell::costuras::ConfirmaDaOperacao.EmTeste([&perguntas](const QString& texto) {
        perguntas << texto;
        return false;
    });
    shell::TelaEntrada* janela = a->Abre(QStringLiteral("frmFrm00311"));
    ASSERT_NE(janela, nullptr);
    janela->txtCp(1)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(janela->txtCp(1), Qt::Key_E, Qt::ControlModifier);
    platform::TarvoGrid& grade = *janela->Detalhe()->Grid();
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(0, 0));
    QTest::keyClick(&grade, Qt::Key_Delete);
    QApplication::processEvents();
    core::DefineLeitorTextos(anterior);

    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("Confirma a exclusão do registro atual?"),
                                      QStringLiteral("Confirma a exclusão do item selecionado?")}));
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Descricao FROM Secretaria")), QStringList{QStringLiteral("SAUDE")});
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Nome_orgao FROM Orgao")), QStringList{QStringLiteral("GABINETE")});
}

// A window at rest reads the file on its own: the tool bar's count of its records at each activation
// (the main window given the focus back by the window system: after another program's window, a
// box, the wait note itself) and the main window's refresh of a window behind. While another
// process keeps every reader out (the sqlite3 shell's reader, a second shell's commit waiting
// behind it), such a read that is kept out is silent: a refresh, which tries without waiting; a read
// made while another read's note stands (waits do not nest: it meets the busy timeout, or for a
// refresh no wait at all); or a wait the user gives up. No box,
// nothing let through to the application's error box (which would speak of a save that never
// was), the window showing what it showed; once the file is free, the next activation or refresh
// reads again and shows the other station's row.
struct CasoRepouso {
    const char* nome;
    bool refresco;  // the main window's refresh of a window behind, else the activation's count
    bool naEspera;  // made while the activation's note stands, else on its own (the activation
                    // waiting with its note; the refresh waiting for nothing)
};

class LeituraEmRepouso : public OperacoesEntrada, public ::testing::WithParamInterface<CasoRepouso> {};

// The window system gives the main window the focus back (another program's window was in front, or
// a box or the note closed): the work area tells it as its windows do, none active and then the one
// it stands on again (the offscreen platform of the tests leaves the window system's part undone).
// What escapes is what the program's application object would show in its error box.
QString ReativaPrincipal(shell::mdiZOV& principal) {
    QMdiArea* area = principal.AreaTelas();
    try {
        emit area->subWindowActivated(nullptr);
        emit area->subWindowActivated(area->currentSubWindow());
    } catch (const engine::DbError& e) {
        return e.descricao();
    }
    return {};
}

TEST_P(LeituraEmRepouso, MantidaForaNaoDizNadaELeDepois) {
    const CasoRepouso caso = GetParam();
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    auto* janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
    ASSERT_NE(janela, nullptr);
    // The refresh passes the active window over: another window comes to the front.
    QWidget* frente = caso.refresco ? a->Abre(QStringLiteral("frmFrm00309")) : nullptr;
    EsperaOcioso();
    QAction* ultimo = a->principal->Item(QStringLiteral("Menu_Ultimo"));
    ASSERT_NE(ultimo, nullptr);
    ASSERT_FALSE(ultimo->isEnabled()) << "one secretariat: nothing to move to";
    const QString mostrado = janela->txtCp(1)->text();
    ASSERT_EQ(mostrado, QStringLiteral("SAUDE"));
    ASSERT_NE(shell::gComboIndices, nullptr);
    const int ordens = shell::gComboIndices->ListCount(); // the orders the selector offers for the window
    if (!caso.refresco) {
        ASSERT_GT(ordens, 2) << "the selector lists no index of the window's table";
    }

    const QString arquivo = core::gBD[0]->Name();
    LeitorDoArquivo leitor(arquivo);
    CommitAtrasDoLeitor outraEstacao(
        arquivo, caso.refresco ? QStringLiteral("UPDATE Secretaria SET Descricao = 'SAUDE PUBLICA' WHERE [Codigo secretaria] = '99'")
                               : QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('98', 'OBRAS')"));
    const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
    ASSERT_TRUE(outraEstacao.Aguardando())
        << "the other station's commit did not wait behind the reader: " << outraEstacao.Erros().toStdString();
    NaCaixaDeErro caixa;
    QString escapou;
    int notas = 0;
    // Each note: the nested read is made from it (and the first read then gives up), or given up.
    ACadaNota naNota([&](QWidget& nota) {
        if (++notas > 1) return;
        if (caso.naEspera && caso.refresco) shell::RefrescaTelas(a->principal->TelaAtiva());
        if (caso.naEspera && !caso.refresco) escapou = ReativaPrincipal(*a->principal);
        for (QPushButton* botao : nota.findChildren<QPushButton*>())
            if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
    });
    const auto reativa = [&] {
        const QString texto = ReativaPrincipal(*a->principal);
        if (escapou.isEmpty()) escapou = texto;
    };
    const auto le = [&] {
        if (caso.refresco) return shell::RefrescaTelas(a->principal->TelaAtiva());
        reativa();
    };
    // A refresh inside a note: the note is the activation's, a read the clerk's return asked for.
    if (caso.refresco && caso.naEspera) reativa();
    else le();
    EsperaOcioso();

    const int notasEsperadas = caso.refresco && !caso.naEspera ? 0 : 1;
    EXPECT_EQ(notas, notasEsperadas) << "a read at rest waited with a note nobody asked for, or the clerk's did not";
    EXPECT_EQ(escapou, QString()) << "a read at rest kept out was let through to the error box";
    EXPECT_EQ(caixa.vezes, 0) << "a box for a read at rest: " << caixa.mensagem.toStdString();
    EXPECT_EQ(a->erros, std::vector<int>{}) << a->descricoesErros.join(u'\n').toStdString();
    EXPECT_EQ(janela->txtCp(1)->text(), mostrado) << "the window lost what it showed";
    EXPECT_FALSE(ultimo->isEnabled()) << "the tool bar changed on a count it did not read";
    EXPECT_EQ(shell::gComboIndices->ListCount(), ordens) << "the order selector lost the window's orders";

    leitor.Termina();
    ASSERT_TRUE(outraEstacao.Gravou()) << "the other station's save failed";
    // The clerk's next click ends the given-up state; the next activation or refresh reads again.
    QTest::mouseClick(a->principal.get(), Qt::LeftButton);
    escapou.clear();
    le();
    EsperaOcioso();
    EXPECT_EQ(escapou, QString());
    EXPECT_EQ(caixa.vezes, 0) << caixa.mensagem.toStdString();
    if (caso.refresco) {
        EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("SAUDE PUBLICA")) << "the window behind was not read again";
    } else {
        EXPECT_TRUE(ultimo->isEnabled()) << "the activation did not count the other station's secretariat";
    }
    if (frente) AmbienteJanelas::Fecha(frente);
    AmbienteJanelas::Fecha(janela);
}

INSTANTIATE_TEST_SUITE_P(Repouso, LeituraEmRepouso,
                         ::testing::Values(CasoRepouso{"ativacao_na_nota", false, true},
                                           CasoRepouso{"ativacao_desistida", false, false},
                                           CasoRepouso{"refresco_na_nota", true, true},
                                           CasoRepouso{"refresco_sem_nota", true, false}),
                         [](const ::testing::TestParamInfo<CasoRepouso>& caso) { return std::string(caso.param.nome); });

// Two windows open, another station holding the file outright (its exclusive lock, so that no read
// gets in). A move the clerk makes in the window in front waits with the note; given up, it tells its
// one box, and the reads of the program's own that fail after it tell nothing more. (The refresh
// timer's reads of the window behind wait for nothing: RefrescoOcioso.)
TEST_F(OperacoesEntrada, MovimentoDoUsuarioDizUmaVezQueDesistiu) {
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    a->Executa(QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('98', 'OBRAS')"));
    // The vehicles behind, the secretariats in front.
    QWidget* veiculos = a->Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(veiculos, nullptr);
    auto* secretarias = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
    ASSERT_NE(secretarias, nullptr);
    EsperaOcioso();
    const QString mostrado = secretarias->txtCp(1)->text();

    LeitorDoArquivo outraEstacao(core::gBD[0]->Name(), Trava::Exclusiva);
    ASSERT_TRUE(outraEstacao.Preso()) << "the other station did not take the file";
    const auto fimDaOutra = qScopeGuard([&outraEstacao] { outraEstacao.Termina(); });
    NaCaixaDeErro caixa;
    AtivacaoAposANota ativacao(*a->principal);
    int notas = 0;
    ACadaNota naNota([&notas](QWidget& nota) {
        ++notas;
        for (QPushButton* botao : nota.findChildren<QPushButton*>())
            if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
    });
    a->Menu(QStringLiteral("Menu_Ultimo"));
    EsperaOcioso();
    // The window system hands the focus back to the main window once the note has gone: the area
    // deactivates its window in front and activates it again, and that window reads its look-up
    // lists anew, reads that fail at once while the giving up stands. They tell nothing either.
    auto* area = a->principal->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    QMdiSubWindow* frente = area->activeSubWindow();
    ASSERT_NE(frente, nullptr);
    area->setActiveSubWindow(nullptr);
    area->setActiveSubWindow(frente);
    EsperaOcioso();
    // Whatever read of the program's own fails at once there (the focus coming back into a box, a
    // repaint: which ones depends on the window system) reports its 3059 as any failed read does,
    // through the windows' error report: passed over, the giving up being told once at most.
    shell::Avisos().erro({QStringLiteral("ZOV"), engine::Erro::OperacaoCancelada,
                          shell::EsperaArquivo::kDesistenciaLeitura.arg(QStringLiteral("VEICULO.MDB"))});

    EXPECT_EQ(notas, 1) << "the clerk's read did not wait with the note, or its note came back";
    EXPECT_EQ(espera.Janela(), nullptr) << "the note stayed";
    // Told in the error box, or in the windows' own error report (the operations' box).
    const int ditas = caixa.vezes + int(a->erros.size());
    EXPECT_EQ(ditas, 1) << caixa.mensagem.toStdString() << a->descricoesErros.join(u'|').toStdString();
    const QString dito = caixa.vezes > 0 ? caixa.mensagem : a->descricoesErros.value(0);
    EXPECT_EQ(dito, shell::EsperaArquivo::kDesistenciaLeitura.arg(QStringLiteral("VEICULO.MDB")));
    EXPECT_EQ(secretarias->txtCp(1)->text(), mostrado) << "the window lost what it showed";
    outraEstacao.Termina();
    AmbienteJanelas::Fecha(veiculos);
    AmbienteJanelas::Fecha(secretarias);
}


// A window holding the clerk's typing (a new secretariat, its description typed) comes back to the
// front, and the program with it, while another station's commit waits behind a reader: the return
// asks for no read, so no note takes in the click or key that brought the window back. Nothing is
// told, the typing and the caption stay as they were; once the file frees, the save stores what was
// typed.
TEST_F(OperacoesEntrada, VoltaDeJanelaComDigitacaoNaoAguarda) {
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    auto* janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
    ASSERT_NE(janela, nullptr);
    EsperaOcioso();
    a->Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(janela->vgSituacao, Sit::Incluindo);
    DigitaCampo(*janela, 1, QStringLiteral("OBRAS"));
    DigitaCampo(*janela, 2, QStringLiteral("PEDRO"));
    const QString titulo = a->principal->windowTitle();

    const QString arquivo = core::gBD[0]->Name();
    LeitorDoArquivo leitor(arquivo);
    CommitAtrasDoLeitor outraEstacao(
        arquivo, QStringLiteral("UPDATE Secretaria SET Descricao = 'SAUDE PUBLICA' WHERE [Codigo secretaria] = '99'"));
    const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
    ASSERT_TRUE(outraEstacao.Aguardando())
        << "the other station's commit did not wait behind the reader: " << outraEstacao.Erros().toStdString();
    NaCaixaDeErro caixa;
    int notas = 0;
    ACadaNota naNota([&notas](QWidget& nota) {
        ++notas;
        for (QPushButton* botao : nota.findChildren<QPushButton*>())
            if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
    });
    QString escapou = ReativaPrincipal(*a->principal);
    QEvent ativacao(QEvent::WindowActivate);
    try {
        QApplication::sendEvent(a->principal.get(), &ativacao);
    } catch (const engine::DbError& e) {
        escapou = e.descricao();
    }
    EsperaOcioso();
    EXPECT_EQ(notas, 0) << "the return to a window with typing waited with the note";
    EXPECT_EQ(escapou, QString());
    EXPECT_EQ(caixa.vezes, 0) << caixa.mensagem.toStdString();
    EXPECT_EQ(a->erros, std::vector<int>{}) << a->descricoesErros.join(u'\n').toStdString();
    EXPECT_FALSE(espera.Desistido()) << "a giving up nobody made refuses the clerk's next read";
    EXPECT_EQ(janela->vgSituacao, Sit::Incluindo);
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("OBRAS")) << "the typing was lost";
    EXPECT_EQ(a->principal->windowTitle(), titulo);

    leitor.Termina();
    ASSERT_TRUE(outraEstacao.Gravou()) << "the other station's save failed";
    a->Menu(QStringLiteral("Menu_Salva"));
    EsperaOcioso();
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Descricao FROM Secretaria WHERE Descricao = 'OBRAS'")),
              QStringList{QStringLiteral("OBRAS")});
    EXPECT_EQ(notas, 0);
    EXPECT_EQ(caixa.vezes, 0) << caixa.mensagem.toStdString();
    AmbienteJanelas::Fecha(janela);
}

// The clerk idle, the secretariats behind the vehicles, while another station holds VEICULO.MDB:
// outright (its exclusive lock, as in the middle of its commit), or with a commit of its own waiting
// behind a reader (the pending lock keeps every new reader out). The refresh timer's ticks try the
// window behind without waiting: no note, no box, the window showing what it showed; once the hold
// ends and the other station's change is committed, a later tick shows it.
struct CasoRefrescoOcioso {
    const char* nome;
    bool commitAtras; // a commit waiting behind a reader, else the exclusive lock
};

class RefrescoOcioso : public OperacoesEntrada, public ::testing::WithParamInterface<CasoRefrescoOcioso> {
protected:
    // One tick of the main window's real refresh timer; its slot has run when the spy counts it.
    void Tique() {
        QTimer* timer = a->principal->timRefresh();
        const bool unico = timer->isSingleShot();
        const int intervalo = timer->interval();
        const auto volta = qScopeGuard([&] {
            timer->setSingleShot(unico);
            timer->setInterval(intervalo);
        });
        QSignalSpy tique(timer, &QTimer::timeout);
        timer->setSingleShot(true);
        timer->start(0);
        ASSERT_TRUE(EsperaQue([&tique] { return tique.count() > 0; })) << "the timer did not tick";
        EsperaOcioso();
    }
};

TEST_P(RefrescoOcioso, NaoAguardaEReleNoTiqueSeguinte) {
    const CasoRefrescoOcioso caso = GetParam();
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    auto* secretarias = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
    ASSERT_NE(secretarias, nullptr);
    QWidget* veiculos = a->Abre(QStringLiteral("frmFrm00307"));
    ASSERT_NE(veiculos, nullptr);
    EsperaOcioso();
    ASSERT_EQ(secretarias->txtCp(1)->text(), QStringLiteral("SAUDE"));

    const QString arquivo = core::gBD[0]->Name();
    const QString mudanca =
        QStringLiteral("UPDATE Secretaria SET Descricao = 'SAUDE PUBLICA' WHERE [Codigo secretaria] = '99'");
    LeitorDoArquivo leitor(arquivo, caso.commitAtras ? Trava::Leitura : Trava::Exclusiva);
    ASSERT_TRUE(leitor.Preso()) << "the other station did not take the file";
    const auto fimDoLeitor = qScopeGuard([&leitor] { leitor.Termina(); });
    std::optional<CommitAtrasDoLeitor> outraEstacao;
    if (caso.commitAtras) {
        outraEstacao.emplace(arquivo, mudanca);
        ASSERT_TRUE(outraEstacao->Aguardando())
            << "the other station's commit did not wait behind the reader: " << outraEstacao->Erros().toStdString();
    }
    NaCaixaDeErro caixa;
    int notas = 0;
    // A note would hold the clerk for the whole hold: it is counted and given up at once.
    ACadaNota naNota([&notas](QWidget& nota) {
        ++notas;
        for (QPushButton* botao : nota.findChildren<QPushButton*>())
            if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
    });

    Tique();
    Tique();
    EXPECT_EQ(notas, 0) << "the timer's read waited with the note";
    EXPECT_EQ(espera.Janela(), nullptr);
    EXPECT_FALSE(espera.Desistido()) << "a giving up nobody made refuses the clerk's next read";
    EXPECT_EQ(caixa.vezes, 0) << caixa.mensagem.toStdString();
    EXPECT_EQ(a->erros, std::vector<int>{}) << a->descricoesErros.join(u'\n').toStdString();
    EXPECT_EQ(secretarias->txtCp(1)->text(), QStringLiteral("SAUDE")) << "the window lost what it showed";

    leitor.Termina();
    if (caso.commitAtras) {
        ASSERT_TRUE(outraEstacao->Gravou()) << "the other station's save failed";
    } else {
        CommitAtrasDoLeitor depois(arquivo, mudanca);
        ASSERT_TRUE(depois.Gravou()) << "the other station's save failed";
    }
    Tique();
    EXPECT_EQ(secretarias->txtCp(1)->text(), QStringLiteral("SAUDE PUBLICA")) << "a later tick did not read the window again";
    EXPECT_EQ(notas, 0);
    EXPECT_EQ(caixa.vezes, 0) << caixa.mensagem.toStdString();
    AmbienteJanelas::Fecha(veiculos);
    AmbienteJanelas::Fecha(secretarias);
}

INSTANTIATE_TEST_SUITE_P(Ociosas, RefrescoOcioso,
                         ::testing::Values(CasoRefrescoOcioso{"trava_exclusiva", false},
                                           CasoRefrescoOcioso{"commit_atras_do_leitor", true}),
                         [](const ::testing::TestParamInfo<CasoRefrescoOcioso>& caso) {
                             return std::string(caso.param.nome);
                         });

// The cancel of a new secretariat gives its number back in the stations' turn at the numbering;
// another station holds that turn, and while the cancel waits for it (no note yet, the events
// running) the clerk clicks the window behind, which comes to the front. The turn passes, and the
// secretariat shown again reads its bodies while another station's commit waits behind a reader:
// that read waits with the note, and the refresh timer ticks under it once the other station is
// done, before the wait reads again. The window whose cancel
// runs is read by its cancel alone: its grid shows each stored body once, and the new row's place
// once.
TEST_F(OperacoesEntrada, CancelamentoAtrasDeOutraJanelaNaoERelidoPeloRefresco) {
    shell::EsperaArquivo espera;
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    QWidget* atras = a->Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(atras, nullptr);
    auto* janela = dynamic_cast<SecretariaMarcaMotorista*>(a->Abre(QStringLiteral("SecretariaMarcaMotorista")));
    ASSERT_NE(janela, nullptr);
    EsperaOcioso();
    ASSERT_EQ(janela->txtCp(1)->text(), QStringLiteral("SAUDE"));
    const QString orgaos = QStringLiteral("SELECT Codigo_orgao & '|' & Nome_orgao FROM Orgao WHERE [Codigo secretaria] = '99'");
    ASSERT_EQ(a->Consulta(orgaos), QStringList{QStringLiteral("01|GABINETE")});
    ASSERT_EQ(janela->Detalhe()->Linhas(), 2) << "the body and the new row's place";
    a->Menu(QStringLiteral("Menu_Inclui"));
    ASSERT_EQ(janela->vgSituacao, Sit::Incluindo);
    DigitaCampo(*janela, 1, QStringLiteral("OBRAS"));

    ASSERT_TRUE(AbreEstacao());
    ASSERT_EQ(Pede(QStringLiteral("vez")), QStringLiteral("ok"));
    // The click the clerk made as the cancel began, taken in while it waits for the turn.
    bool atrasNaFrente = false;
    QTimer::singleShot(0, atras, [&] {
        QTest::mouseClick(atras, Qt::LeftButton);
        atrasNaFrente = janela->vgSituacao == Sit::Incluindo &&
                        a->principal->TelaAtiva() == dynamic_cast<shell::Tela*>(atras);
        Pede(QStringLiteral("passa"));
    });
    const QString arquivo = core::gBD[0]->Name();
    std::optional<LeitorDoArquivo> leitor;
    std::optional<CommitAtrasDoLeitor> outraEstacao;
    janela->depoisDeDevolver = [&] {
        leitor.emplace(arquivo);
        outraEstacao.emplace(arquivo, QStringLiteral("INSERT INTO Combustivel (Codigo_c, Descricao) VALUES ('009', 'ALCOOL')"));
        ASSERT_TRUE(outraEstacao->Aguardando()) << outraEstacao->Erros().toStdString();
    };
    const auto fimDoLeitor = qScopeGuard([&leitor] {
        if (leitor) leitor->Termina();
    });
    int notas = 0;
    bool naFrenteNaNota = false;
    bool gravou = false;
    // The other station ends its commit, and the timer ticks before the wait tries the read again.
    ACadaNota naNota([&](QWidget&) {
        ++notas;
        naFrenteNaNota = a->principal->TelaAtiva() == dynamic_cast<shell::Tela*>(atras);
        leitor->Termina();
        gravou = outraEstacao->Gravou();
        shell::RefrescaTelas(a->principal->TelaAtiva());
    });
    a->Menu(QStringLiteral("Menu_Cancela"));
    janela->depoisDeDevolver = {};
    EsperaOcioso();

    ASSERT_TRUE(atrasNaFrente) << "the click did not bring the other window to the front while the cancel waited";
    ASSERT_TRUE(outraEstacao.has_value()) << "the number was not given back";
    EXPECT_EQ(notas, 1) << "the secretariat shown again did not wait for the other station";
    EXPECT_TRUE(gravou) << "the other station's save failed";
    EXPECT_TRUE(naFrenteNaNota) << "the cancelled window was in front when the timer ticked";
    EXPECT_EQ(a->erros, std::vector<int>{}) << a->descricoesErros.join(u'\n').toStdString();
    EXPECT_EQ(janela->vgSituacao, Sit::Navegando);
    EXPECT_EQ(janela->txtCp(1)->text(), QStringLiteral("SAUDE"));
    EXPECT_EQ(a->Consulta(QStringLiteral("SELECT Descricao FROM Secretaria")), QStringList{QStringLiteral("SAUDE")});
    EXPECT_EQ(a->Consulta(orgaos), QStringList{QStringLiteral("01|GABINETE")});
    EXPECT_EQ(janela->Detalhe()->Linhas(), 2) << "the grid shows bodies the file does not hold";
    AmbienteJanelas::Fecha(janela);
    AmbienteJanelas::Fecha(atras);
}

} // namespace
} // namespace zov::teste

