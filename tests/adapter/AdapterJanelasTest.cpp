#include "AplicacaoTeste.h"
#include "CenarioAdapta.h"

#include "adapter/frmAdapCps.h"
#include "adapter/frmAdapDif.h"
#include "adapter/frmAdapta.h"
#include "engine/DBEngine.h"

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

#include <gtest/gtest.h>

using namespace zov::adapter;


namespace {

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
    d.show();
    Captura(&d, "adapta_tabela");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("TABELA a adaptar"));
    auto* ok = Filho<QPushButton>(&d, "botOk");
    EXPECT_FALSE(ok->isEnabled());
    auto* lista = Filho<QListWidget>(&d, "lstTabelas");
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(d.Resposta(), RespostaMapa::Prossegue);
    EXPECT_EQ(d.TabelaEscolhida(), QStringLiteral("Veiculos"));
}

TEST(frmAdapDif, FieldModePicksTypesAndClearsTheSourcesOfTheRows) {
    AplicacaoDeTeste();
    const MapeamentoCampos mapa{{QStringLiteral("Codigo_m"), QStringLiteral("Codigo_m"), false},
                                {QStringLiteral("Nome"), QString(), false},
                                {QStringLiteral("Admissao"), QStringLiteral("Admissao"), false}};
    frmAdapDif d(QStringLiteral("Conversão da Tabela MOTORISTA. Relacione os campos da tabela anterior."), mapa,
                 {QStringLiteral("Codigo_m"), QStringLiteral("Nome_mot"), QStringLiteral("Admissao")});
    QStringList oferecidos;
    d.escolheCampo = [&oferecidos](const QStringList& campos) {
        oferecidos = campos;
        return QStringLiteral("Nome_mot");
    };
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("CAMPOS a adaptar"));
    auto* grade = Filho<QTableWidget>(&d, "picCp");
    auto* limpa = Filho<QPushButton>(&d, "botLimpa");
    EXPECT_FALSE(limpa->isEnabled());
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral(" Codigo_m"));

    // A row chosen: ".." on it picks a field of the old table.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(1, 0)).center());
    EXPECT_TRUE(limpa->isEnabled());
    auto* pega = qobject_cast<QPushButton*>(grade->cellWidget(1, 2));
    ASSERT_NE(pega, nullptr);
    Captura(&d, "adapta_campos");
    QTest::mouseClick(pega, Qt::LeftButton);
    EXPECT_EQ(oferecidos.size(), 3);
    EXPECT_EQ(grade->item(1, 1)->text(), QStringLiteral("Nome_mot"));

    // Typed in place: a constant.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(2, 1)).center());
    if (!grade->isPersistentEditorOpen(grade->item(2, 1)) && !qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        QTest::keyClick(grade, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("01/01/2000"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the edit from its event queue.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grade->item(2, 1)->text() == QStringLiteral("01/01/2000"); }, 5000));
    EXPECT_EQ(grade->cellWidget(1, 2), nullptr); // the pick button went with the selection

    // "&Limpa" empties the selected row only.
    QTest::mouseClick(limpa, Qt::LeftButton);
    QTest::mouseClick(Filho<QPushButton>(&d, "botOk"), Qt::LeftButton);
    EXPECT_EQ(d.Resposta(), RespostaMapa::Prossegue);
    const MapeamentoCampos editado = d.Mapa();
    EXPECT_EQ(editado[0].origem, QStringLiteral("Codigo_m"));
    EXPECT_EQ(editado[1].origem, QStringLiteral("Nome_mot"));
    EXPECT_EQ(editado[2].origem, QString());
}

TEST(frmAdapCps, AClickPicksTheFieldAndCloses) {
    AplicacaoDeTeste();
    frmAdapCps d({QStringLiteral("Codigo_m"), QStringLiteral("Nome_mot")});
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("CAPTURA CAMPO"));
    auto* lista = Filho<QListWidget>(&d, "lstCampos");
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
    EXPECT_EQ(d.Escolhido(), QStringLiteral("Nome_mot"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The whole run from the window, its dialogs answered as they come up.
class JanelaAdapta : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        ASSERT_TRUE(pasta.isValid());
        QString falha;
        ASSERT_TRUE(cenario::Cria(pasta.path(), motor.Workspaces(0), &falha)) << falha.toStdString();
        dados.pastaPrograma = pasta.path();
        dados.bancos = QStringList{QStringLiteral("VEICULO.MDB"), QStringLiteral("CLIENTES.MDB"), QStringLiteral("XAL.MDB")};
        dados.senhas = QStringList{cenario::kSenha, QString(), cenario::kSenha};
        dados.chavePermissoes = cenario::kChave;
    }
    std::unique_ptr<frmAdapta> Abre() {
        auto w = std::make_unique<frmAdapta>(motor.Workspaces(0), dados);
        w->Perguntas().caixa = [this](QWidget*, QMessageBox::Icon, const QString&, const QString& texto, bool) {
            mensagens << texto;
            return false;
        };
        w->show();
        return w;
    }
    // Answers every mapping dialog with the button `botao` while the run lasts.
    void Responde(frmAdapta* w, const char* botao) {
        auto* relogio = new QTimer(w);
        QObject::connect(relogio, &QTimer::timeout, w, [this, w, botao] {
            auto* d = qobject_cast<frmAdapDif*>(QApplication::activeModalWidget());
            if (!d) return;
            if (dialogos++ == 0) {
                Captura(d, "adapta_dialogo_na_execucao");
                Captura(w, "adapta_executando");
            }
            QTest::mouseClick(Filho<QPushButton>(d, botao), Qt::LeftButton);
        });
        relogio->start(20);
    }

    QTemporaryDir pasta;
    zov::engine::DBEngine motor;
    frmAdapta::Dados dados;
    QStringList mensagens;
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
    pastaTexto->clear();
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(pastaTexto, pasta.path());
    ASSERT_TRUE(ok->isEnabled());
    Captura(w.get(), "adapta_janela");

    Responde(w.get(), "botOk");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(w->UltimoResultado(), AdaptaBanco::Resultado::Concluido) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogos, 2); // Veiculo and Motorista differ; Combustivel does not
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Adaptação terminada. O BD original foi renomeado para ") +
                                   pasta.filePath(QStringLiteral("VEICULO.ANT")).toUpper()));
    EXPECT_FALSE(Filho<QLabel>(w.get(), "labGauge")->isVisible());
    EXPECT_FALSE(ok->isEnabled()); // until the folder or the database changes
}

TEST_F(JanelaAdapta, CancelInTheMappingDialogLeavesTheDatabaseAsItWas) {
    const QString mdb = pasta.filePath(QStringLiteral("VEICULO.MDB"));
    const QByteArray antes = cenario::Resumo(mdb);
    auto w = Abre();
    Responde(w.get(), "botCancela");
    QTest::mouseClick(Filho<QPushButton>(w.get(), "botOk"), Qt::LeftButton);
    EXPECT_EQ(w->UltimoResultado(), AdaptaBanco::Resultado::Cancelado);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(cenario::Resumo(mdb), antes);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("VEICULO.ANT"))));
    // Idle again: "&Cancela  " ends the program.
    QTest::mouseClick(Filho<QPushButton>(w.get(), "botCancela"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
