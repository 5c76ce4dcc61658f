#include "AplicacaoTeste.h"
#include "ftp_utility/TextosFtp.h"
#include "ftp_utility/frmMain.h"
#include "platform/ftp/ArquivosTeste.h"
#include "platform/ftp/ServidorFtp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace zov::ftp;


namespace {

const QString kUsuario = QStringLiteral("vortan01");
const QString kSenha = QStringLiteral("tobiraxe482K650371");

struct Aviso {
    QMessageBox::Icon icone;
    QString titulo;
    QString texto;
};

class JanelaFtp : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ASSERT_TRUE(raiz.isValid() && local.isValid());
        ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("public_html/backup")));
        servidor = std::make_unique<ServidorFtp>(raiz.path(), kUsuario, kSenha);
        ASSERT_TRUE(servidor->Ativo());
        config.servidor = servidor->Endereco();
        config.usuario = kUsuario;
        config.senha = kSenha;
        config.servidorWeb = QStringLiteral("www.teste.com.br");
        config.pastaLocal = local.filePath(QStringLiteral("INSTALADOR")) + QLatin1Char('/');
        config.arquivoPreferencias = local.filePath(QStringLiteral("preferencias.ini"));
        dialogos.avisa = [this](QWidget*, QMessageBox::Icon icone, const QString& titulo, const QString& texto) {
            avisos.append({icone, titulo, texto});
        };
        dialogos.escolheArquivo = [this](QWidget*, const QString&) { return escolhido; };
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    std::unique_ptr<frmMain> Abre() {
        auto w = std::make_unique<frmMain>(config, dialogos);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get())); // the buttons' Alt keys need it
        QObject::connect(&w->mFTP(), &zov::platform::cFTP::FileTransferProgress, w.get(), [this, j = w.get()] {
            textosProgresso << j->findChild<QLabel*>(QStringLiteral("Label4"))->text();
            if (aoProgresso) aoProgresso();
        });
        return w;
    }
    template <typename T> static T* Filho(QWidget* w, const char* nome) {
        return w->findChild<T*>(QLatin1String(nome));
    }
    // A key as the user types it, to the widget that has the focus; a button's Alt key presses it
    // for a moment and clicks when it comes up, so this waits for every button to be up again.
    static void Tecla(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : w, tecla, mods);
        const auto botoes = w->findChildren<QAbstractButton*>();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return std::none_of(botoes.begin(), botoes.end(), [](QAbstractButton* b) { return b->isDown(); });
        }, 60000));
    }
    static QPushButton* Botao(QWidget* w, const char* nome) { return Filho<QPushButton>(w, nome); }
    static QStringList Linhas(QWidget* w) {
        QStringList linhas;
        auto* lv = Filho<QTreeWidget>(w, "lv");
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* l = lv->topLevelItem(i);
            linhas << QStringList{l->text(0), l->text(1), l->text(3)}.join(QLatin1Char('|'));
        }
        linhas.sort();
        return linhas;
    }
    static void Seleciona(QWidget* w, const QString& nome) {
        auto* lv = Filho<QTreeWidget>(w, "lv");
        const auto achados = lv->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1);
        lv->setCurrentItem(achados.first());
    }
    QString Backup(const QString& nome) const { return raiz.filePath(QStringLiteral("public_html/backup/") + nome); }
    // Saves the window's picture when ZOV_CAPTURAS names a folder (looked at under Xvfb).
    static void Captura(QWidget* w, const char* nome) {
        const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
        if (!pasta.isEmpty()) w->grab().save(QDir(pasta).filePath(QLatin1String(nome) + QStringLiteral(".png")));
    }

    QTemporaryDir raiz;
    QTemporaryDir local;
    std::unique_ptr<ServidorFtp> servidor;
    ConfiguracaoFtp config;
    DialogosFtp dialogos;
    QList<Aviso> avisos;
    QString escolhido;
    QStringList textosProgresso;
    std::function<void()> aoProgresso;
};

TEST_F(JanelaFtp, UserSendsABackupThenFetchesItOverTheOldCopy) {
    ASSERT_TRUE(Grava(Backup(QStringLiteral("VEICULO041PB2025.dll")), QByteArray(1234567, 'v')));
    auto w = Abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Desconectado."));
    for (const char* nome : {"cmdConnect", "cmdDisconnect", "cmdDownload", "cmdUpload", "cmdRefresh"})
        EXPECT_FALSE(Botao(w.get(), nome)->isEnabled()) << nome;
    EXPECT_TRUE(Filho<QRadioButton>(w.get(), "optActive")->isChecked());
    EXPECT_FALSE(Filho<QProgressBar>(w.get(), "pb")->isVisible());

    // Choosing the operation: passive mode, the other operation held, connect offered.
    QTest::mouseClick(Filho<QRadioButton>(w.get(), "Option2"), Qt::LeftButton);
    EXPECT_TRUE(Filho<QRadioButton>(w.get(), "optPassive")->isChecked());
    EXPECT_FALSE(Filho<QRadioButton>(w.get(), "Option3")->isEnabled());
    ASSERT_TRUE(Botao(w.get(), "cmdConnect")->isEnabled());

    Tecla(w.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Conectado ao servidor www.teste.com.br"));
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(Linhas(w.get()), QStringList{QStringLiteral("VEICULO041PB2025.dll|1.234.567| -  -  -  -  N  -  -  -  - ")});
    EXPECT_TRUE(Botao(w.get(), "cmdUpload")->isEnabled());
    EXPECT_FALSE(Botao(w.get(), "cmdDownload")->isEnabled());
    QSettings preferencias(config.arquivoPreferencias, QSettings::IniFormat);
    EXPECT_EQ(preferencias.value(QStringLiteral("Settings/Server")).toString(), servidor->Endereco());
    EXPECT_EQ(preferencias.value(QStringLiteral("Settings/User")).toString(), kUsuario);
    EXPECT_FALSE(preferencias.contains(QStringLiteral("Settings/Password")));
    Captura(w.get(), "ftp_conectado");

    // Send: the chosen file goes under its own name, with "Enviados:" progress.
    const QByteArray novo = Aleatorios(3 * 1024 * 1024, 5);
    escolhido = local.filePath(QStringLiteral("VEICULO041PB2026.dll"));
    ASSERT_TRUE(Grava(escolhido, novo));
    aoProgresso = [&] {
        if (textosProgresso.size() == 10) Captura(w.get(), "ftp_enviando");
    };
    Tecla(w.get(), Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Envio de Backup completado"));
    EXPECT_EQ(Le(Backup(QStringLiteral("VEICULO041PB2026.dll"))), novo);
    ASSERT_FALSE(textosProgresso.isEmpty());
    EXPECT_EQ(textosProgresso.last(), QStringLiteral("Enviados: 3.145.728 Bytes"));
    EXPECT_EQ(Filho<QLabel>(w.get(), "Label5")->text(), QStringLiteral("100%"));
    EXPECT_FALSE(Filho<QProgressBar>(w.get(), "pb")->isVisible());
    EXPECT_EQ(Linhas(w.get()).size(), 2);

    // Disconnect, then fetch over an older local copy.
    Tecla(w.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Desconectado."));
    EXPECT_TRUE(Linhas(w.get()).isEmpty());
    EXPECT_TRUE(Filho<QRadioButton>(w.get(), "Option3")->isEnabled());
    QTest::mouseClick(Filho<QRadioButton>(w.get(), "Option3"), Qt::LeftButton);
    EXPECT_FALSE(Filho<QRadioButton>(w.get(), "Option2")->isEnabled());
    Tecla(w.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(Botao(w.get(), "cmdDownload")->isEnabled());
    EXPECT_FALSE(Botao(w.get(), "cmdUpload")->isEnabled());
    ASSERT_TRUE(QDir().mkpath(config.pastaLocal));
    const QString destino = config.pastaLocal + QStringLiteral("VEICULO041PB2026.dll");
    ASSERT_TRUE(Grava(destino, "copia antiga"));
    Seleciona(w.get(), QStringLiteral("VEICULO041PB2026.dll"));
    avisos.clear();
    textosProgresso.clear();
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Arquivo já existe nesta pasta, apagando para gravar o novo!"));
    EXPECT_EQ(avisos[1].texto, QStringLiteral("Arquivo gravado na pasta ") + destino);
    EXPECT_EQ(Le(destino), novo);
    ASSERT_FALSE(textosProgresso.isEmpty());
    EXPECT_TRUE(textosProgresso.first().startsWith(QLatin1String("Recebidos: ")));
    EXPECT_EQ(QDir(config.pastaLocal).entryList(QDir::Files), QStringList{QStringLiteral("VEICULO041PB2026.dll")});

    Tecla(w.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(JanelaFtp, WrongPasswordShowsTheServersReplyAndStaysDisconnected) {
    config.senha = QStringLiteral("errada");
    auto w = Abre();
    QTest::mouseClick(Filho<QRadioButton>(w.get(), "Option3"), Qt::LeftButton);
    Tecla(w.get(), Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].titulo, QStringLiteral("UTILITARIO FTP"));
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_TRUE(avisos[0].texto.startsWith(QLatin1String("530"))) << avisos[0].texto.toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Desconectado."));
    EXPECT_TRUE(Botao(w.get(), "cmdConnect")->isEnabled());
    EXPECT_FALSE(Botao(w.get(), "cmdDisconnect")->isEnabled());
}

TEST_F(JanelaFtp, EscCancelsAFetchLeavingTheOldCopyAndTheWindowUsable) {
    ASSERT_TRUE(Grava(Backup(QStringLiteral("grande.dll")), Aleatorios(20 * 1024 * 1024, 9)));
    auto w = Abre();
    QTest::mouseClick(Filho<QRadioButton>(w.get(), "Option3"), Qt::LeftButton);
    Tecla(w.get(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QDir().mkpath(config.pastaLocal));
    const QString destino = config.pastaLocal + QStringLiteral("grande.dll");
    ASSERT_TRUE(Grava(destino, "boa"));
    Seleciona(w.get(), QStringLiteral("grande.dll"));
    bool cancelou = false;
    aoProgresso = [&] {
        if (cancelou) return;
        // Meanwhile nothing can start a second transfer.
        EXPECT_FALSE(Botao(w.get(), "cmdDownload")->isEnabled());
        EXPECT_FALSE(Botao(w.get(), "cmdRefresh")->isEnabled());
        EXPECT_TRUE(Filho<QProgressBar>(w.get(), "pb")->isVisible());
        cancelou = true;
        Tecla(w.get(), Qt::Key_Escape);
    };
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(cancelou);
    ASSERT_EQ(avisos.size(), 1); // the existing-file notice only: a cancel is no error
    EXPECT_EQ(Le(destino), QByteArray("boa"));
    EXPECT_EQ(QDir(config.pastaLocal).entryList(QDir::Files), QStringList{QStringLiteral("grande.dll")});
    EXPECT_TRUE(Botao(w.get(), "cmdDownload")->isEnabled());
    EXPECT_FALSE(Filho<QProgressBar>(w.get(), "pb")->isVisible());
    EXPECT_EQ(Linhas(w.get()).size(), 1); // listed again on the same connection
}

TEST(TextosFtp, GroupsBytesByTheLocaleAndMarksAttributes) {
    AplicacaoDeTeste();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(TextosFtp::Bytes(1234567), QStringLiteral("1.234.567"));
    EXPECT_EQ(TextosFtp::Bytes(999), QStringLiteral("999"));
    EXPECT_EQ(TextosFtp::Bytes(0), QString());
    QLocale::setDefault(QLocale::c());
    zov::platform::cDirItem item;
    item.Archive = item.ReadOnly = true;
    EXPECT_EQ(TextosFtp::Atributos(item), QStringLiteral(" A  -  -  -  -  -  R  -  - "));
}

} // namespace
