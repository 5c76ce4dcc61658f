// The correction dialogs driven with keys as a user types: nothing runs at opening, the checks and
// questions come before any change, and the messages are those the user reads.
#include "admin/correcoes/AvisosCorrecao.h"
#include "admin/correcoes/Correcoes.h"
#include "admin/correcoes/Costuras.h"
#include "admin/correcoes/frmFrm00374.h"
#include "admin/correcoes/frmFrm00388.h"
#include "admin/correcoes/frmFrm00405.h"
#include "admin/correcoes/frmFrm00438.h"
#include "admin/correcoes/frmFrm00440.h"
#include "apoio/DiaDoTeste.h"
#include "apoio/Espera.h"
#include "apoio/LeitorDoArquivo.h"

#include "AplicacaoTeste.h"
#include "apoio/Capturas.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/base/Recursos.h"
#include "core/dialogos/LeitorTextos.h"
#include "engine/AguardaArquivo.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "platform/ui/TarvoBotao.h"
#include "shell/inicio/EsperaArquivo.h"

#include "core/auditoria/Auditoria.h"
#include "core/sessao/Sessao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <optional>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {
// Every test of this file reads one day, whenever it runs.
[[maybe_unused]] const bool kDiaFixado = zov::teste::FixaDiaDoTeste();
} // namespace

namespace zov::admin {
namespace {

using core::teste::UnidadeDeTeste;

// Drives the correction dialogs against a small database that SetUp builds anew for each case, and
// checks what they say, what they ask and what they leave in the tables. The message, question,
// error and permission seams are swapped for lambdas that record into shared lists and answer from
// two flags, so no modal box stops a case. A case sets the flags, opens a dialog, types and clicks
// through the helpers, then reads the lists and queries the tables. The rows go in before the
// database is opened, and the seams are swapped after that. TearDown ends the swaps while the
// recording lists still exist.
class DialogosCorrecao : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        // Texts are looked up by number in the resources while a case runs. The reader in place
        // before is kept so that TearDown can put it back.
        leitorAnterior = core::DefineLeitorTextos([](int n) { return core::LeRecurso(n); });
        u.insere(0, "Usuario", {{"Nome", "PREFEITURA"}, {"Codigo_municipio", "041"}});
        u.insere(0, "Secretaria", {{"Codigo secretaria", "01"}, {"Descricao", "SAÚDE"}});
        u.insere(0, "Secretaria", {{"Codigo secretaria", "07"}, {"Descricao", "OBRAS"}});
        // The fuel costs 6.5 while the item below was stored at 6 a litre. A recalculation is
        // therefore visible: 10 litres go from 60 to 65.
        u.insere(0, "Combustivel", {{"Codigo_c", "001"}, {"Tipo combustivel", "1 - COMBUSTÍVEL"}, {"Descricao", "GASOLINA"}, {"Valor", "6.5"}});
        // Both vehicles belong to secretaria 01 and none to 07, which gives the contract dialog
        // one secretaria with two vehicles and one that exists but is empty.
        for (const char* v : {"001", "002"})
            u.insere(0, "Veiculo", {{"Codigo_v", v}, {"Placa", QString("ABC") + v}, {"Descricao_v", QString("CARRO ") + v},
                                    {"Codigo secretaria", "01"}, {"Codigo_c", "001"}});
        // Secretaria 09 differs from the 01 of vehicle 001, so the run of frmFrm00374 has
        // something to correct. It is also missing from Secretaria, which the refusal of "9" in
        // frmFrm00388 relies on.
        u.insere(0, "Abastecimento", {{"Data abastece", QDate(2026, 1, 10)}, {"Numero abastece", "01.10.001"}, {"Veiculo", "001"},
                                      {"Codigo secretaria", "09"}, {"Total abastece", "60"}});
        // The item has the date and number of the fill-up above but belongs to vehicle 002.
        // Deleting the fill-ups of vehicle 001 must therefore count 0 items.
        u.insere(0, "Item abastece", {{"Data abastece", QDate(2026, 1, 10)}, {"Numero abastece", "01.10.001"}, {"Veiculo", "002"},
                                      {"Codigo_c", "001"}, {"Qtd_posta", 10.0}, {"Valor_litro", "6"}, {"Total", "60"},
                                      {"Codigo secretaria", "05"}});
        u.insere(0, "Contador_abastece", {{"Mes contador", "01.10"}, {"NUMERO CONTADOR", "01.10.001"}});
        u.insere(0, "Item reposicao", {{"Numero reposicao", "03.01.001"}, {"Veiculo", "001"}, {"Codigo secretaria", "05"}});
        u.insere(0, "Contrato", {{"Numero_contrato", "CT-10"}});
        // A failure here leaves SetUp at once, with avisos still empty; resetting an empty
        // optional in TearDown does nothing.
        ASSERT_TRUE(u.abre());
        // The four swaps live in one optional so that they start and end together, at moments the
        // fixture chooses.
        avisos.emplace(
            costuras::MensagemDaCorrecao.EmTeste([this](QMessageBox::Icon icone, const QString& texto) {
                // Text and icon are added together, but the error seam adds to mensagens alone and
                // many cases take only the text. The two lists cannot be matched by index; just
                // after a message, the last entries of both belong together.
                mensagens << texto;
                icones << icone;
            }),
            costuras::PerguntaDaCorrecao.EmTeste([this](const QString& texto) {
                // The question is recorded before it is answered, and the flag is read at the time
                // of the call, so a case may change the answer between two dialogs.
                perguntas << texto;
                return resposta;
            }),
            costuras::ErroDaCorrecao.EmTeste(
                [this](const engine::DbError& e) { mensagens << "ERRO " + QString::number(e.numero()); }),
            costuras::PermissaoDaCorrecao.EmTeste([this](int, const QString&, int) { return permitido; }));
    }
    void TearDown() override {
        // The lambdas write to lists declared after avisos, which would be destroyed before it.
        // Resetting here ends the swaps while those lists are alive.
        avisos.reset();
        core::DefineLeitorTextos(leitorAnterior);
    }

    // Joins the columns the corrections can change into one list of texts, to be compared before
    // and after a run. Tables left out, such as Secretaria, may change without the comparison
    // noticing. The queries set no row order, which does no harm while each table read here holds
    // at most one row.
    QStringList Fotografia() const {
        return u.consulta(0, "SELECT [Numero abastece] & Veiculo & [Codigo secretaria] & [Total abastece] FROM Abastecimento") +
               u.consulta(0, "SELECT Veiculo & [Codigo secretaria] & Valor_litro & Total FROM [Item abastece]") +
               u.consulta(0, "SELECT [Mes contador] FROM Contador_abastece") +
               u.consulta(0, "SELECT [Codigo secretaria] FROM [Item reposicao]") +
               u.consulta(0, "SELECT Codigo_v FROM Veiculo_contrato");
    }
    // Selecting the text first makes the typed keys replace what the box held. With an empty text
    // no key is sent, so the box keeps its content.
    static void Digita(QLineEdit* caixa, const QString& texto) {
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
    }
    static void Ok(DialogoCorrecao& d) { QTest::mouseClick(d.BotOk(), Qt::LeftButton); }
    // Cases compare this count before and after a run, so lines already in the log do not matter.
    static qsizetype LinhasLog() { return core::LeLog(core::CaminhoLog(0), core::gChaveLog[0]).size(); }
    // Boxes are found by object name, for example "txtCp(0)". An index without a box gives null,
    // and the callers use the result without a check.
    static QLineEdit* Caixa(QWidget& d, int i) { return d.findChild<QLineEdit*>(QStringLiteral("txtCp(%1)").arg(i)); }

    // Declared first, so it is destroyed after the other members of the fixture.
    UnidadeDeTeste u;
    // What the dialogs show and ask, recorded and answered while a case runs.
    struct Avisos {
        // The members are filled by position from the arguments of emplace in SetUp, so both must
        // keep the same order: message, question, error, permission.
        decltype(costuras::MensagemDaCorrecao)::Troca mensagem;
        decltype(costuras::PerguntaDaCorrecao)::Troca pergunta;
        decltype(costuras::ErroDaCorrecao)::Troca erro;
        decltype(costuras::PermissaoDaCorrecao)::Troca permissao;
    };
    std::optional<Avisos> avisos;
    core::LeitorTexto leitorAnterior;
    QStringList mensagens, perguntas;
    QList<QMessageBox::Icon> icones;
    // Yes and permitted are the starting answers. Each case gets a new fixture, so a change made
    // in one does not reach the next.
    bool resposta = true;
    bool permitido = true;
};

TEST_F(DialogosCorrecao, AbrirNaoCorrigeNada) {
    const QStringList antes = Fotografia();
    // Both dialogs are destroyed at the end of a turn, so the second turn opens them on whatever
    // the first one left behind.
    for (int vez = 0; vez < 2; ++vez) {
        frmFrm00374 d374;
        MostraAtiva(d374);
        frmFrm00388 d388;
        MostraAtiva(d388);
        // The pictures are taken after the window is exposed, with a time limit so that a window
        // that never appears fails the case instead of hanging it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d388, zov::teste::kGuardaMs));
        core::teste::SalvaCaptura(d374.grab().toImage(), "frmFrm00374.png");
        core::teste::SalvaCaptura(d388.grab().toImage(), "frmFrm00388.png");
    }
    EXPECT_EQ(Fotografia(), antes);
    EXPECT_TRUE(perguntas.isEmpty());
}

TEST_F(DialogosCorrecao, SecretariaDoAbastecimentoPerguntaPeloRecalculoDeJaneiro) {
    // "No" has to come first. It leaves the total at 60, and the "yes" run then raises it to 65;
    // the other way round the total would already be 65 when 60 is expected.
    for (const bool sim : {false, true}) {
        resposta = sim;
        perguntas.clear();
        frmFrm00374 d;
        MostraAtiva(d);
        Ok(d);
        EXPECT_EQ(perguntas, QStringList{frmFrm00374::PerguntaJaneiro()});
        EXPECT_EQ(mensagens.takeLast(),
                  "Processo executado com sucesso! 1 abastecimento(s) e 1 item(ns) de abastecimento atualizados.");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(u.consulta(0, "SELECT [Codigo secretaria] FROM Abastecimento"), QStringList{"01"});
        // The concatenation turns the number into text, so it can be compared with a list of
        // strings.
        EXPECT_EQ(u.consulta(0, "SELECT '' & Total FROM [Item abastece]"), QStringList{sim ? "65" : "60"});
    }
}

// The dialog says what OK does and is wide enough for its whole title, with room for the frame.
TEST_F(DialogosCorrecao, SecretariaDoAbastecimentoDizOQueFazETemOTituloInteiro) {
    frmFrm00374 d;
    MostraAtiva(d);
    const auto* explicacao = d.findChild<QLabel*>(QStringLiteral("Explicacao"));
    ASSERT_NE(explicacao, nullptr);
    EXPECT_TRUE(explicacao->isVisible());
    EXPECT_EQ(explicacao->text(), frmFrm00374::Explicacao());
    EXPECT_EQ(d.windowTitle(), "Atualizar Secretaria no Abastecimento");
    // The title is measured in the application font, and the 120 pixels on top are the room left
    // for the frame.
    EXPECT_GE(d.width(), QFontMetrics(QApplication::font()).horizontalAdvance(d.windowTitle()) + 120);
    // The whole text is read at the window's own size, every wrapped line of it.
    EXPECT_GE(explicacao->height(), explicacao->heightForWidth(explicacao->width()));
}

TEST_F(DialogosCorrecao, CancelarDuranteORodarNaoGravaNada) {
    const QStringList antes = Fotografia();
    frmFrm00374 d;
    MostraAtiva(d);
    // The question comes just before the run: the click on Cancel lands while it runs.
    const auto pergunta = costuras::PerguntaDaCorrecao.EmTeste([&](const QString&) {
        // A zero timer queues the click, and it lands when the run next processes events. A run
        // that never did so would finish first, and the success message would appear instead of
        // the cancel one.
        QTimer::singleShot(0, &d, [&] { QTest::mouseClick(d.BotCancela(), Qt::LeftButton); });
        return true;
    });
    // The click returns once the run has ended, so the message can be checked on the next line.
    Ok(d);
    EXPECT_EQ(mensagens.takeLast(), "Operação cancelada: nenhuma alteração foi gravada.");
    EXPECT_EQ(Fotografia(), antes);
    EXPECT_TRUE(d.isVisible()); // the cancel stopped the run, it did not close the dialog
    EXPECT_FALSE(d.Bar1()->isVisible());
}

// A run that meets another station holding the file (its commit waiting behind a reader keeps
// every new reader and writer out) waits with the program's note; "Desistir" ends it with nothing
// written, and the dialog says so in the error's own words, which name the file it waited for.
TEST_F(DialogosCorrecao, DesistirDaEsperaPorOutraEstacaoDizOQueHouve) {
    const QStringList antes = Fotografia();
    shell::EsperaArquivo espera;
    // The engine holds a bare pointer to a local object. The guard after it is destroyed first and
    // clears the pointer before espera goes away.
    engine::DefineAguardaArquivo(&espera);
    const auto semNota = qScopeGuard([] { engine::DefineAguardaArquivo(nullptr); });
    // The other station comes once the dialog has asked its question, just before the run.
    const QString arquivo = core::gBD[0]->Name();
    std::optional<zov::teste::LeitorDoArquivo> leitor;
    std::optional<zov::teste::CommitAtrasDoLeitor> outraEstacao;
    bool aguardando = false;
    const auto pergunta = costuras::PerguntaDaCorrecao.EmTeste([&](const QString& texto) {
        perguntas << texto;
        // The reader must hold the file before the other station starts its commit, otherwise the
        // commit has nothing to wait behind and goes straight through.
        leitor.emplace(arquivo);
        outraEstacao.emplace(arquivo,
                             QStringLiteral("INSERT INTO Secretaria ([Codigo secretaria], Descricao) VALUES ('09', 'ESPORTES')"));
        // The result is kept for a check after the run, because a fatal gtest assertion cannot be
        // used in a lambda that returns a value.
        aguardando = outraEstacao->Aguardando();
        return true;
    });
    // Declared after both optionals, so it runs before they are destroyed. When an assertion ends
    // the case early, the reader is closed first and the waiting commit is not left stuck behind
    // it.
    const auto fimDoLeitor = qScopeGuard([&leitor] {
        if (leitor) leitor->Termina();
    });
    struct NaNota : QObject {
        int vezes = 0;
        // Installed on the application, so it sees the events of every object and picks the note
        // by its object name. It returns false, which lets the events go on to their receivers.
        bool eventFilter(QObject* objeto, QEvent* evento) override {
            if (evento->type() != QEvent::Show || objeto->objectName() != QLatin1String("EsperaArquivo")) return false;
            ++vezes;
            auto* nota = static_cast<QProgressDialog*>(objeto);
            // The note is still being shown when this event arrives, so the click waits for the
            // event loop. With the note as context, the timer is dropped if the note is destroyed
            // first.
            QTimer::singleShot(0, nota, [nota] {
                for (QPushButton* botao : nota->findChildren<QPushButton*>())
                    if (botao->text() == QStringLiteral("&Desistir")) QTest::mouseClick(botao, Qt::LeftButton);
            });
            return false;
        }
    } naNota;
    qApp->installEventFilter(&naNota);
    // The guard is declared after naNota, so the filter is removed before the object is destroyed.
    const auto semFiltro = qScopeGuard([&naNota] { qApp->removeEventFilter(&naNota); });
    frmFrm00374 d;
    MostraAtiva(d);
    Ok(d);
    ASSERT_TRUE(aguardando) << "the other station's commit did not wait behind the reader";
    EXPECT_EQ(naNota.vezes, 1) << "the run did not wait for the other station with the note";
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.last().contains(
        QStringLiteral("cancelada enquanto aguardava outra estação liberar o arquivo \"VEICULO.MDB\"")))
        << mensagens.last().toStdString();
    EXPECT_TRUE(d.isVisible());
    // With the reader gone the waiting commit can finish, and Gravou then tells whether it did. It
    // shows that giving up in the dialog did not harm the other station's save.
    leitor->Termina();
    EXPECT_TRUE(outraEstacao->Gravou()) << "the other station's save failed";
    QTest::mouseClick(&d, Qt::LeftButton); // the user's next action: reads wait again
    // The other station's row goes into Secretaria, which the snapshot does not read, so any
    // difference would come from the dialog's run.
    EXPECT_EQ(Fotografia(), antes);
}

TEST_F(DialogosCorrecao, MudarSecretariaConfereECompletaOCodigoNovo) {
    struct Caso {
        QString velha, nova, mensagem, gravado;
    };
    // The rows run in order on the same database. The first three are refused and leave 05; the
    // fourth moves the item to 07, with the typed "7" completed to two digits; the fifth depends
    // on that move, since it needs 05 to be gone.
    const std::vector<Caso> casos{
        {"", "7", "É necessário informar a secretaria velha!", "05"},
        {"05", "00", "É necessário informar a secretaria nova!", "05"},
        {"05", "9", "A secretaria nova informada não está cadastrada!", "05"},
        {"05", "7", "Operação executada com sucesso! 1 item(ns) de reposição passaram da secretaria 05 para a 07.", "07"},
        // No item has 05 any longer: nothing changed, said so, and no audit line.
        {"05", "7", "Nenhum item de reposição tem a secretaria 05: nada foi alterado.", "07"},
    };
    resposta = false; // no resync of the fill-up items
    // Counts only the audit lines about this change, so other lines written by the run do not
    // disturb the difference.
    const auto linhasLog = [] {
        return core::LeLog(core::CaminhoLog(0), core::gChaveLog[0]).filter("de reposição da secretaria").size();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nova.toStdString() + " " + c.mensagem.toStdString());
        frmFrm00388 d;
        MostraAtiva(d);
        Digita(Caixa(d, 0), c.velha);
        Digita(Caixa(d, 1), c.nova);
        const auto antes = linhasLog();
        Ok(d);
        EXPECT_EQ(mensagens.takeLast(), c.mensagem);
        // The one question says that the parts items change whatever the answer.
        if (c.mensagem.startsWith("Operação") || c.mensagem.startsWith("Nenhum")) {
            EXPECT_TRUE(perguntas.takeLast().startsWith(
                "Os itens de reposição da secretaria 05 passarão para a secretaria 07.\n\nCopiar também"));
        }
        EXPECT_EQ(u.consulta(0, "SELECT [Codigo secretaria] FROM [Item reposicao]"), QStringList{c.gravado});
        EXPECT_EQ(linhasLog() - antes, c.mensagem.startsWith("Operação") ? 1 : 0);
    }
    // The question was answered no, so the fill-up item keeps its 05: vehicle "002" and secretaria
    // "05" read together as "00205".
    EXPECT_EQ(u.consulta(0, "SELECT Veiculo & [Codigo secretaria] FROM [Item abastece]"), QStringList{"00205"});
}

// A dialog opens with the focus in its first box and Tab goes through its boxes as they are laid
// out before OK and Cancel: the secretaria change typed by keys alone runs and is stored.
TEST_F(DialogosCorrecao, AbreNaPrimeiraCaixaETabSegueAsCaixasAntesDosBotoes) {
    const struct {
        std::function<QDialog*()> abre;
        QStringList caixas; // the Tab chain's boxes, in order, before OK
    } casos[] = {
        {[] { return new frmFrm00388; }, {"txtCp(0)", "txtCp(1)"}},
        {[] { return new frmFrm00405; }, {"CBO", "XMES", "txtCp(0)"}},
        {[] { return new frmFrm00440; }, {"txtCp(0)", "txtCp(1)", "txtCp(2)", "txtCp(3)", "txtCp(4)", "txtCp(5)"}},
    };
    for (const auto& c : casos) {
        std::unique_ptr<QDialog> d(c.abre());
        SCOPED_TRACE(d->objectName().toStdString());
        MostraAtiva(*d);
        QStringList cadeia;
        // One turn more than there are boxes, to record where Tab leads after the last one. For
        // frmFrm00388 the three turns give txtCp(0), txtCp(1) and botOk.
        for (int i = 0; i <= c.caixas.size(); ++i) {
            QWidget* foco = QApplication::focusWidget();
            // A lost focus is recorded as an empty name, so it shows up in the comparison instead
            // of crashing the case.
            cadeia << (foco ? foco->objectName() : QString());
            if (foco) QTest::keyClick(foco, Qt::Key_Tab);
        }
        EXPECT_EQ(cadeia, c.caixas + QStringList{QStringLiteral("botOk")});
    }
    resposta = false;
    frmFrm00388 d;
    MostraAtiva(d);
    // The keys go to whichever widget has the focus, so this part fails if the dialog opens
    // anywhere but in the old secretaria's box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("05"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.BotOk());
    QTest::keyClick(d.BotOk(), Qt::Key_Space);
    EXPECT_EQ(u.consulta(0, "SELECT [Codigo secretaria] FROM [Item reposicao]"), QStringList{"07"});
}

TEST_F(DialogosCorrecao, ApagarVerificaDireitoPerguntaECodigoAntesDeApagar) {
    const QString codigo = CodigoLiberacao(zov::core::Hoje());
    struct Caso {
        bool direito, sim;
        QString codigo;
        int perguntas;
        QString mensagem;
        bool apagou;
    };
    // The rows follow the order of the checks: permission, question, code. A zero or a space
    // before the right code is refused, so it is not compared as a number or trimmed. The row that
    // deletes comes last, because the earlier ones expect the fill-up to be there.
    const std::vector<Caso> casos{
        {false, true, codigo, 0, "Usuário sem permissão para apagar abastecimentos!", false},
        {true, false, codigo, 1, "", false},
        {true, true, "0" + codigo, 1, "Código de Liberação inválido!", false},
        {true, true, " " + codigo, 1, "Código de Liberação inválido!", false},
        {true, true, codigo, 1, "Operação executada com sucesso! 1 abastecimento(s) e 0 item(ns) apagados.", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        permitido = c.direito;
        resposta = c.sim;
        perguntas.clear();
        mensagens.clear();
        frmFrm00405 d;
        MostraAtiva(d);
        d.CBO()->setCurrentIndex(d.CBO()->findData("001"));
        Digita(d.XMES(), "01");
        Digita(Caixa(d, 0), c.codigo);
        Ok(d);
        EXPECT_EQ(perguntas.size(), c.perguntas);
        // The question says how much goes before the user agrees to it.
        if (c.perguntas) {
            EXPECT_EQ(perguntas[0], "Serão apagados 1 abastecimento(s) e 0 item(ns).\n\n" + frmFrm00405::PerguntaApagar());
        }
        // value(0) gives an empty string when no message was shown, which is what answering no
        // must produce.
        EXPECT_EQ(mensagens.value(0), c.mensagem);
        EXPECT_EQ(u.consulta(0, "SELECT Count(*) FROM Abastecimento"), QStringList{c.apagou ? "0" : "1"});
        EXPECT_EQ(d.result(), c.apagou ? QDialog::Accepted : QDialog::Rejected);
        // After a wrong code the focus returns to the code box, ready for another try.
        if (!c.apagou && c.direito && c.sim) { EXPECT_TRUE(Caixa(d, 0)->hasFocus()); }
    }
    // The item belonged to vehicle 002: it stays, and so does its day's counter.
    EXPECT_EQ(u.consulta(0, "SELECT Count(*) FROM [Item abastece]"), QStringList{"1"});
    // The expected list is empty: the counter row 01.10 is gone after the run.
    EXPECT_EQ(u.consulta(0, "SELECT [Mes contador] FROM Contador_abastece"), QStringList{});

    // The same choice again holds nothing: said, nothing asked, no success, no audit line; the
    // dialog stays for another choice.
    perguntas.clear();
    mensagens.clear();
    const qsizetype linhas = LinhasLog();
    frmFrm00405 d;
    MostraAtiva(d);
    d.CBO()->setCurrentIndex(d.CBO()->findData("001"));
    Digita(d.XMES(), "01");
    Digita(Caixa(d, 0), codigo);
    Ok(d);
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(mensagens, QStringList{"Não há abastecimentos a apagar no mês e no veículo escolhidos."});
    EXPECT_EQ(LinhasLog(), linhas);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(DialogosCorrecao, NovoValorRecusaPrecoZeroEAceitaCodigoComZeros) {
    // The number is padded with zeros to six digits, for example 4821 to "004821", so the dialog
    // must accept the leading zeros.
    const QString codigo = QStringLiteral("%1").arg(CodigoAutorizacao(zov::core::Hoje()), 6, 10, QLatin1Char('0'));
    struct Caso {
        QString preco, codigo, mensagem, total;
    };
    // The wrong code is 999999 unless that happens to be the day's code, in which case 000000 is
    // used. The last row is the one that writes: 10 litres at 7 give 70.
    const std::vector<Caso> casos{
        {"0", codigo, "Informe o Valor do Litro!", "60"},
        {"7", "999999" == codigo ? "000000" : "999999", "Código de Autorização errado!", "60"},
        {"7", codigo, "1 Lançamentos foram atualizados!", "70"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preco.toStdString());
        frmFrm00440 d;
        MostraAtiva(d);
        // Dates are typed as digits alone. The period is the whole of January 2026, which includes
        // the item of the 10th; box 4 takes the fuel code.
        Digita(Caixa(d, 1), "01012026");
        Digita(Caixa(d, 2), "31012026");
        Digita(Caixa(d, 3), c.preco);
        Digita(Caixa(d, 4), "001");
        Digita(Caixa(d, 5), c.codigo);
        Ok(d);
        EXPECT_EQ(mensagens.takeLast(), c.mensagem);
        EXPECT_EQ(u.consulta(0, "SELECT '' & Total FROM [Item abastece]"), QStringList{c.total});
        EXPECT_TRUE(d.isVisible()); // stays open for the next fuel or period
        core::teste::SalvaCaptura(d.grab().toImage(), "frmFrm00440.png");
    }
}

// With nothing to link the dialog says so at once, as information, and asks nothing; the question
// comes only before a run that links vehicles.
TEST_F(DialogosCorrecao, ContratoDizQuandoTodosJaEstavamLigados) {
    frmFrm00438 d;
    MostraAtiva(d);
    // Typed in small letters on purpose: the links checked at the end hold "CT-10", as the
    // contract is registered.
    Digita(Caixa(d, 0), "ct-10");
    Digita(Caixa(d, 1), "01");
    QTest::mouseClick(d.Command1(), Qt::LeftButton);
    EXPECT_EQ(d.Label2()->text(), "2  Veículo(s)");
    Ok(d);
    EXPECT_EQ(perguntas, QStringList{"confirma a operação?"});
    EXPECT_EQ(mensagens.takeLast(), "2  Veículos foram atualizados!");
    perguntas.clear();
    // Nothing was changed in the boxes, so this second run meets the two vehicles it has just
    // linked.
    Ok(d);
    EXPECT_EQ(mensagens.takeLast(), frmFrm00438::MensagemJaLigados());
    EXPECT_EQ(icones.takeLast(), QMessageBox::Information);
    // Secretaria 07 is registered but has no vehicle, so the answer differs from that of a
    // secretaria whose vehicles are already linked.
    Digita(Caixa(d, 1), "07");
    Ok(d);
    EXPECT_EQ(mensagens.takeLast(), "Nenhum veículo encontrado para a Secretaria informada!");
    EXPECT_EQ(icones.takeLast(), QMessageBox::Information);
    EXPECT_EQ(perguntas, QStringList{});
    // Two rows after three presses of OK: the repeated run added no second link for a vehicle.
    EXPECT_EQ(u.consulta(0, "SELECT Codigo_v & Numero_contrato FROM Veiculo_contrato ORDER BY 1"),
              (QStringList{"001CT-10", "002CT-10"}));
    core::teste::SalvaCaptura(d.grab().toImage(), "frmFrm00438.png");
}

// A dialog that stays open after its run closes without the question about leaving unexecuted
// values while it shows the values it ran on; a value changed after the run brings the question back.
TEST_F(DialogosCorrecao, FecharDepoisDeExecutarNaoPergunta) {
    const QString codigo = QStringLiteral("%1").arg(CodigoAutorizacao(zov::core::Hoje()), 6, 10, QLatin1Char('0'));
    for (const bool mudou : {false, true}) {
        SCOPED_TRACE(mudou);
        // The links of the previous turn are removed, otherwise the second turn would find both
        // vehicles already linked and not report 2.
        u.executa(0, "DELETE FROM Veiculo_contrato");
        {
            frmFrm00438 d;
            MostraAtiva(d);
            Digita(Caixa(d, 0), "CT-10");
            Digita(Caixa(d, 1), "01");
            Ok(d);
            ASSERT_EQ(mensagens.takeLast(), "2  Veículos foram atualizados!");
            if (mudou) Digita(Caixa(d, 1), "07");
            perguntas.clear();
            // The answer is yes, so the dialog closes in both turns; the turns differ only in
            // whether the question was asked.
            resposta = true;
            QTest::keyClick(Caixa(d, 1), Qt::Key_Escape);
            EXPECT_EQ(perguntas, mudou ? QStringList{DialogoCorrecao::PerguntaSaida()} : QStringList{});
            EXPECT_FALSE(d.isVisible());
        }
        frmFrm00440 d;
        MostraAtiva(d);
        Digita(Caixa(d, 1), "01012026");
        Digita(Caixa(d, 2), "31012026");
        Digita(Caixa(d, 3), "7");
        Digita(Caixa(d, 4), "001");
        Digita(Caixa(d, 5), codigo);
        // In the second turn the item already costs 7, and the run still counts it as 1 updated.
        Ok(d);
        ASSERT_EQ(mensagens.takeLast(), "1 Lançamentos foram atualizados!");
        if (mudou) Digita(Caixa(d, 3), "8");
        perguntas.clear();
        QTest::keyClick(Caixa(d, 3), Qt::Key_Escape);
        EXPECT_EQ(perguntas, mudou ? QStringList{DialogoCorrecao::PerguntaSaida()} : QStringList{});
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(DialogosCorrecao, EscComValoresDigitadosPerguntaAntes) {
    // A dialog opened and left untouched closes on Esc without a question, so the values it opens
    // with do not count as typed.
    frmFrm00405 vazio;
    MostraAtiva(vazio);
    QTest::keyClick(&vazio, Qt::Key_Escape);
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_FALSE(vazio.isVisible());

    resposta = false;
    frmFrm00405 d;
    MostraAtiva(d);
    core::teste::SalvaCaptura(d.grab().toImage(), "frmFrm00405.png");
    Digita(d.XMES(), "03");
    QTest::keyClick(d.XMES(), Qt::Key_Escape);
    // Checked before the second Esc, which asks once more and would add to the list.
    EXPECT_EQ(perguntas, QStringList{DialogoCorrecao::PerguntaSaida()});
    EXPECT_TRUE(d.isVisible());
    resposta = true;
    QTest::keyClick(d.XMES(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

} // namespace
} // namespace zov::admin
