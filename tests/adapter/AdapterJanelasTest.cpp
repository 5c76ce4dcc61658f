/*
 * Drives the adapter's dialogs and main window with simulated clicks and keys, and checks what
 * they answer, show and leave on disk. The dialog cases build one window from literal data and
 * read its result directly. The cases of the whole run share a fixture that creates the scenario
 * databases in a temporary folder, puts recording replacements in place of the message box and the
 * log viewer, and answers the mapping dialogs from a timer. That timer has to be running before
 * the click on OK, because the whole run happens inside that click. AplicacaoDeTeste comes first
 * everywhere, since no widget can exist without a QApplication.
 */
#include "AplicacaoTeste.h"
#include "CenarioAdapta.h"
#include "apoio/Espera.h"

#include "adapter/Costuras.h"
#include "adapter/frmAdapCps.h"
#include "adapter/frmAdapDif.h"
#include "adapter/frmAdapta.h"
#include "engine/DBEngine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

using namespace zov::adapter;


namespace {

// Null when no child of type T has that object name, so the literals in the cases must match the
// names the windows give their widgets.
template <typename T> T* Filho(QWidget* w, const char* nome) {
    return w->findChild<T*>(QLatin1String(nome));
}

// Saves the window's picture when ZOV_CAPTURAS names a folder (looked at under Xvfb).
void Captura(QWidget* w, const char* nome) {
    const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
    if (!pasta.isEmpty()) w->grab().save(QDir(pasta).filePath(QLatin1String(nome) + QStringLiteral(".png")));
}

TEST(frmAdapDif, TableModeGoesOnOnlyOnceATableIsChosen) {
    AplicacaoDeTeste();
    frmAdapDif d(QStringLiteral("A tabela abaixo não foi encontrada! (VEICULO)"),
                 {QStringLiteral("Veiculos"), QStringLiteral("Motorista")});
    // Shown with show() and not exec(), so control comes back to the case, which clicks and then
    // reads the answer.
    d.show();
    Captura(&d, "adapta_tabela");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("TABELA a adaptar"));
    auto* ok = Filho<QPushButton>(&d, "botOk");
    EXPECT_FALSE(ok->isEnabled());
    auto* lista = Filho<QListWidget>(&d, "lstTabelas");
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    // Fatal on failure: a click on a disabled button does nothing, and the checks after it would
    // mean little.
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(d.Resposta(), RespostaMapa::Prossegue);
    EXPECT_EQ(d.TabelaEscolhida(), QStringLiteral("Veiculos"));
}

TEST(frmAdapDif, FieldModeShowsTheTypesPicksTypesAndClearsTheSourcesOfTheRows) {
    constexpr int kOrigem = frmAdapDif::kColunaOrigem;
    constexpr int kBotao = frmAdapDif::kColunaBotao;
    AplicacaoDeTeste();
    // One row for each starting state: Codigo_m has a source of its own type, Nome has no source,
    // and Admissao is a DATA fed from a TEXTO 10 field.
    const MapeamentoCampos mapa{{QStringLiteral("Codigo_m"), QStringLiteral("Codigo_m"), false, QStringLiteral("TEXTO 4")},
                                {QStringLiteral("Nome"), QString(), false, QStringLiteral("TEXTO 50")},
                                {QStringLiteral("Admissao"), QStringLiteral("Admissao"), false, QStringLiteral("DATA")}};
    frmAdapDif d(QStringLiteral("Conversão da Tabela MOTORISTA. Relacione os campos da tabela anterior."), mapa,
                 {{QStringLiteral("Codigo_m"), QStringLiteral("TEXTO 4")},
                  {QStringLiteral("Nome_mot"), QStringLiteral("TEXTO 50")},
                  {QStringLiteral("Admissao"), QStringLiteral("TEXTO 10")}});
    QStringList oferecidos;
    // Answers in place of the field picker: it records the names offered and picks Nome_mot. The
    // returned object is held until the case ends.
    const auto escolha = d.escolheCampo.EmTeste([&oferecidos](const QStringList& campos) {
        oferecidos = campos;
        return QStringLiteral("Nome_mot");
    });
    d.show();
    d.activateWindow();
    // The in-place editor is found further down through the application's focus widget, which
    // exists only while a window of the program is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d, zov::teste::kGuardaMs));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("CAMPOS a adaptar"));
    auto* grade = Filho<QTableWidget>(&d, "picCp");
    auto* limpa = Filho<QPushButton>(&d, "botLimpa");
    EXPECT_FALSE(limpa->isEnabled());
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral(" Codigo_m"));
    // Each row shows both types; a row whose value will not pass as it is stands out.
    const auto tipos = [grade](int linha) {
        // Joins destination and source type into one text, so that one comparison checks both: row
        // 2 starts as "DATA<TEXTO 10".
        return grade->item(linha, frmAdapDif::kColunaTipoDestino)->text() + QLatin1Char('<') +
               grade->item(linha, frmAdapDif::kColunaTipoOrigem)->text();
    };
    EXPECT_EQ(tipos(0), QStringLiteral("TEXTO 4<TEXTO 4"));
    EXPECT_EQ(tipos(1), QStringLiteral("TEXTO 50<"));
    EXPECT_EQ(tipos(2), QStringLiteral("DATA<TEXTO 10"));
    EXPECT_FALSE(d.Marcada(0));
    EXPECT_TRUE(d.Marcada(1)); // no source: the default
    EXPECT_TRUE(d.Marcada(2)); // converted

    // A row chosen: ".." on it picks a field of the old table.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(1, 0)).center());
    EXPECT_TRUE(limpa->isEnabled());
    // The pick button is a cell widget of the selected row, so it is looked up only after the
    // click that selects row 1.
    auto* pega = qobject_cast<QPushButton*>(grade->cellWidget(1, kBotao));
    ASSERT_NE(pega, nullptr);
    Captura(&d, "adapta_campos");
    QTest::mouseClick(pega, Qt::LeftButton);
    // All three fields of the old table are offered, including Codigo_m and Admissao, which other
    // rows already use.
    EXPECT_EQ(oferecidos.size(), 3);
    EXPECT_EQ(grade->item(1, kOrigem)->text(), QStringLiteral("Nome_mot"));
    EXPECT_EQ(tipos(1), QStringLiteral("TEXTO 50<TEXTO 50"));
    EXPECT_FALSE(d.Marcada(1));

    // Typed in place: a constant.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(2, kOrigem)).center());
    // The click may have opened the editor already; F2 is sent only when it has not, so that the
    // key does not land in an open editor.
    if (!grade->isPersistentEditorOpen(grade->item(2, kOrigem)) && !qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        QTest::keyClick(grade, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Selects what the cell holds, so that the typed date replaces it instead of being added to
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("01/01/2000"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the edit from its event queue.
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return grade->item(2, kOrigem)->text() == QStringLiteral("01/01/2000"); }));
    // 01/01/2000 is not a field of the old table, so the source type reads "constante", and the
    // row stays marked because its value does not come from a field of the same type.
    EXPECT_EQ(tipos(2), QStringLiteral("DATA<constante"));
    EXPECT_TRUE(d.Marcada(2));
    EXPECT_EQ(grade->cellWidget(1, kBotao), nullptr); // the pick button went with the selection

    // "&Limpa" empties the selected row only.
    QTest::mouseClick(limpa, Qt::LeftButton);
    QTest::mouseClick(Filho<QPushButton>(&d, "botOk"), Qt::LeftButton);
    EXPECT_EQ(d.Resposta(), RespostaMapa::Prossegue);
    const MapeamentoCampos editado = d.Mapa();
    // The click that opened the editor had selected row 2, so only its constant is gone; the
    // sources of rows 0 and 1 are still there.
    EXPECT_EQ(editado[0].origem, QStringLiteral("Codigo_m"));
    EXPECT_EQ(editado[1].origem, QStringLiteral("Nome_mot"));
    EXPECT_EQ(editado[2].origem, QString());
}

TEST(PerguntasJanela, TheYesNoQuestionsAnswerInPortuguese) {
    AplicacaoDeTeste();
    QWidget janela;
    PerguntasJanela perguntas(&janela, nullptr);
    QStringList botoes;
    // Queued before the call because Caixa returns only once the box is answered; the box's own
    // event loop fires the timer.
    QTimer::singleShot(0, [&botoes] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) return;
        for (QAbstractButton* b : caixa->buttons())
            botoes << b->text();
        // Clicking whichever button is the default, and getting false back, shows that the default
        // is No.
        caixa->defaultButton()->click();
    });
    EXPECT_FALSE(perguntas.Caixa(&janela, QMessageBox::Information, QStringLiteral("ATENÇÃO!"),
                                 QStringLiteral("Deseja visualizá-lo agora?"), true)); // No is the default
    // The order of a box's buttons varies with the platform's style; sorted, "&Não" comes before
    // "&Sim".
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));
}

TEST(frmAdapCps, AClickPicksTheFieldAndCloses) {
    AplicacaoDeTeste();
    frmAdapCps d({QStringLiteral("Codigo_m"), QStringLiteral("Nome_mot")});
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("CAPTURA CAMPO"));
    auto* lista = Filho<QListWidget>(&d, "lstCampos");
    // Picks the second item, so a dialog that merely answered with its first field would fail.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
    EXPECT_EQ(d.Escolhido(), QStringLiteral("Nome_mot"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The whole run from the window, its dialogs answered as they come up.
class JanelaAdapta : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        caixa.emplace(costuras::Caixa.EmTeste(
            [this](QWidget*, QMessageBox::Icon icone, const QString&, const QString& texto, bool) {
                // Text and icon are appended together, so one index finds both parts of the same
                // box.
                mensagens << texto;
                icones << icone;
                return texto.startsWith(QLatin1String("Ocorreram erros")); // Yes: show the log
            }));
        abreLog.emplace(costuras::AbreLog.EmTeste([this](const QString& arquivo) {
            logsAbertos << arquivo;
            return false; // no viewer on this computer
        }));
        ASSERT_TRUE(pasta.isValid());
        QString falha;
        ASSERT_TRUE(cenario::Cria(pasta.path(), motor.Workspaces(0), &falha)) << falha.toStdString();
        dados.pastaPrograma = pasta.path();
        // The lists go by position: index 2 is XAL.MDB in bancos, its entry in senhas and the
        // option opcDB(2).
        dados.bancos = QStringList{QStringLiteral("VEICULO.MDB"), QStringLiteral("CLIENTES.MDB"), QStringLiteral("XAL.MDB")};
        dados.senhas = QStringList{cenario::kSenha, QString(), cenario::kSenha};
        dados.chavePermissoes = cenario::kChave;
    }
    std::unique_ptr<frmAdapta> Abre() {
        auto w = std::make_unique<frmAdapta>(motor.Workspaces(0), dados);
        w->show();
        return w;
    }
    // Answers every mapping dialog with the button `botao` while the run lasts.
    void Responde(frmAdapta* w, const char* botao) {
        // A child of the window, so the timer stops and goes away with it. It repeats because one
        // run can bring up several mapping dialogs.
        auto* relogio = new QTimer(w);
        QObject::connect(relogio, &QTimer::timeout, w, [this, w, botao] {
            // Any other modal window, or none, gives null here, and the tick does nothing.
            auto* d = qobject_cast<frmAdapDif*>(QApplication::activeModalWidget());
            if (!d) return;
            // Counts each dialog answered, which the cases can check, and takes the pictures at
            // the first one only.
            if (dialogos++ == 0) {
                Captura(d, "adapta_dialogo_na_execucao");
                Captura(w, "adapta_executando");
            }
            QTest::mouseClick(Filho<QPushButton>(d, botao), Qt::LeftButton);
        });
        relogio->start(20);
    }

    // Declared before motor and so destroyed after it: the folder is removed only once the engine
    // that worked on its files is gone.
    QTemporaryDir pasta;
    zov::engine::DBEngine motor;
    frmAdapta::Dados dados;
    QStringList mensagens;
    QList<QMessageBox::Icon> icones;
    QStringList logsAbertos;
    // The window's boxes and log viewer, answered for the user while a case runs.
    std::optional<decltype(costuras::Caixa)::Troca> caixa;
    // Declared after the lists that the replacements write to, so both replacements are destroyed
    // before those lists.
    std::optional<decltype(costuras::AbreLog)::Troca> abreLog;
    int dialogos = 0;
};

TEST_F(JanelaAdapta, TheWindowRunsTheAdaptationAskingForEachDifferentTable) {
    auto w = Abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Utilitário adaptador de arquivos"));
    EXPECT_EQ(Filho<QLabel>(w.get(), "labTitulo")->text(), QStringLiteral("CARVELO"));
    EXPECT_TRUE(Filho<QRadioButton>(w.get(), "opcDB(0)")->isChecked());
    EXPECT_EQ(Filho<QRadioButton>(w.get(), "opcDB(2)")->text(), QStringLiteral("XAL"));
    auto* ok = Filho<QPushButton>(w.get(), "botOk");
    auto* pastaTexto = Filho<QLineEdit>(w.get(), "txtDir");
    EXPECT_TRUE(ok->isEnabled());
    // An empty folder field disables OK; typing a path enables it again.
    pastaTexto->clear();
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(pastaTexto, pasta.path());
    ASSERT_TRUE(ok->isEnabled());
    Captura(w.get(), "adapta_janela");

    Responde(w.get(), "botOk");
    QTest::mouseClick(ok, Qt::LeftButton);
    // Can be read straight after the click, which returns only when the run has ended.
    EXPECT_EQ(w->UltimoResultado(), AdaptaBanco::Resultado::Concluido) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogos, 2); // Veiculo and Motorista differ; Combustivel does not
    // The kept file's path as it is on disk, as information.
    const qsizetype terminou = mensagens.indexOf(QStringLiteral("Adaptação terminada. O BD original foi renomeado para ") +
                                                 pasta.filePath(QStringLiteral("VEICULO.ANT")));
    // Must stop the case on failure: indexOf gives -1 for a missing message, and the next line
    // uses the result as an index.
    ASSERT_GE(terminou, 0) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(icones[terminou], QMessageBox::Information);
    // Yes to the log, but nothing can show it: the user learns where it is.
    const QString log = pasta.filePath(QStringLiteral("VEICULO.LOG"));
    EXPECT_EQ(logsAbertos, QStringList{log});
    EXPECT_EQ(mensagens.last(), QStringLiteral("Não há neste computador um programa para mostrar o arquivo de erros. "
                                               "Abra-o com um editor de textos; ele está em:\r\n") + log);
    EXPECT_FALSE(Filho<QLabel>(w.get(), "labGauge")->isVisible());
    EXPECT_FALSE(ok->isEnabled()); // until the folder or the database changes
    // The same folder chosen again with "..." is a new try.
    auto escolha = costuras::PastaEscolhida.EmTeste([&](const QString&) { return pasta.path(); });
    QTest::mouseClick(Filho<QPushButton>(w.get(), "botDir"), Qt::LeftButton);
    // The field may show the platform's own separators, while QTemporaryDir gives forward slashes.
    EXPECT_EQ(QDir::fromNativeSeparators(pastaTexto->text()), pasta.path());
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(JanelaAdapta, CancelInTheMappingDialogLeavesTheDatabaseAsItWas) {
    const QString mdb = pasta.filePath(QStringLiteral("VEICULO.MDB"));
    // Taken before the window exists, so the comparison after the run covers everything the window
    // did to the file.
    const QByteArray antes = cenario::Resumo(mdb);
    auto w = Abre();
    Responde(w.get(), "botCancela");
    QTest::mouseClick(Filho<QPushButton>(w.get(), "botOk"), Qt::LeftButton);
    EXPECT_EQ(w->UltimoResultado(), AdaptaBanco::Resultado::Cancelado);
    // Cancelling is silent: neither an error nor the closing message comes up.
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(cenario::Resumo(mdb), antes);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("VEICULO.ANT"))));
    // Idle again: "&Cancela  " ends the program.
    QTest::mouseClick(Filho<QPushButton>(w.get(), "botCancela"), Qt::LeftButton);
    // This botCancela is the window's own, not the mapping dialog's button of the same name that
    // the timer clicked.
    EXPECT_FALSE(w->isVisible());
}

} // namespace
