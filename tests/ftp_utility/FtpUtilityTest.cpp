#include "AplicacaoTeste.h"
#include "admin/backup/Costuras.h"
#include "admin/backup/EspacoEmDisco.h"
#include "admin/backup/PastaTrabalho.h"
#include "apoio/BancoEmUtf16.h"
#include "apoio/DiscoPequeno.h"
#include "apoio/Espera.h"
#include "core/schema/CriaBanco.h"
#include "core/sessao/Sessao.h"
#include "destinos/NomeNoDestino.h"
#include "engine/disco/Costuras.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Workspace.h"
#include "ftp_utility/Costuras.h"
#include "ftp_utility/ProgramaFtp.h"
#include "ftp_utility/TextosFtp.h"
#include "ftp_utility/frmMain.h"
#include "platform/ftp/ArquivosTeste.h"
#include "platform/ftp/ServidorFtp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

using namespace zov::ftp;


namespace {

const QString kUsuario = QStringLiteral("vortan01");
const QString kSenha = QStringLiteral("tobiraxe482K650371");

// A backup archive holding VEICULO.MDB with conteudo, stored as it is (so that its line-end bytes
// reach the wire as they are).
QByteArray Zip(const QByteArray& conteudo) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("backup.zip"));
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) return {};
    zip_source_t* fonte = zip_source_buffer(z, conteudo.constData(), static_cast<zip_uint64_t>(conteudo.size()), 0);
    const zip_int64_t i = zip_file_add(z, "VEICULO.MDB", fonte, ZIP_FL_OVERWRITE);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    if (zip_close(z) != 0) return {};
    return Le(caminho);
}

const QString kSenhaBanco = QStringLiteral("senha-do-banco");
const QString kEsquema = QStringLiteral(ZOV_SOURCE_DIR "/data/VEICULO.DEF");

// A backup as the program writes it: a database built from the schema text, with the row `sql`
// inserts (its values `valores`), packed as VEICULO.MDB.
QByteArray BackupCom(const QString& sql, const QVariantList& valores) {
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("VEICULO.MDB"));
    if (!zov::core::CriaBanco(banco, kEsquema, kSenhaBanco, zov::core::gDBEngine().Workspaces(0))) return {};
    {
        zov::engine::Workspace ws(zov::core::gDBEngine());
        auto db = ws.OpenDatabase(banco, false, false, zov::core::ConexaoComSenha(kSenhaBanco));
        db->Execute(sql, valores);
    }
    return Zip(Le(banco));
}

// A backup with a driver whose remarks are `observacao`.
QByteArray BackupDeBanco(const QByteArray& observacao = "observação") {
    return BackupCom(QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome, Observacao) VALUES ('0001', 'MOTORISTA', ?)"),
                     {QString::fromUtf8(observacao)});
}

// Text-like bytes: many line ends, bare and CR LF, as an ASCII transfer would rewrite.
QByteArray ComFinsDeLinha(int linhas) {
    QByteArray dados;
    for (int i = 0; i < linhas; ++i)
        dados += QByteArray::number(i) + (i % 3 ? "\n" : "\r\n");
    return dados;
}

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
        config.conexaoBanco = zov::core::ConexaoComSenha(kSenhaBanco);
        config.esquema = kEsquema;
        dialogos.emplace(
            zov::ftp::costuras::Aviso.EmTeste(
                [this](QWidget*, QMessageBox::Icon icone, const QString& titulo, const QString& texto) {
                    avisos.append({icone, titulo, texto});
                }),
            zov::ftp::costuras::ArquivoAEnviar.EmTeste(
                [this](QWidget*, const QString&) { return escolhido; }),
            zov::ftp::costuras::Pergunta.EmTeste([this](QWidget*, const QString&, const QString& texto) {
                perguntas << texto;
                return resposta;
            }));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    std::unique_ptr<frmMain> Abre() {
        auto w = std::make_unique<frmMain>(config);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), zov::teste::kGuardaMs)); // the buttons' Alt keys need it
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
        EXPECT_TRUE(zov::teste::EsperaQue([&] {
            return std::none_of(botoes.begin(), botoes.end(), [](QAbstractButton* b) { return b->isDown(); });
        }));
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
    // Starts the server again with extras (options of servidor_ftp.py); before Abre().
    void ReiniciaServidor(const QStringList& extras) {
        servidor = std::make_unique<ServidorFtp>(raiz.path(), kUsuario, kSenha, nullptr, extras);
        ASSERT_TRUE(servidor->Ativo());
        config.servidor = servidor->Endereco();
    }
    // Chooses the operation (Option2 send, Option3 fetch) and connects with Alt+C.
    void Conecta(QWidget* w, const char* operacao) {
        QTest::mouseClick(Filho<QRadioButton>(w, operacao), Qt::LeftButton);
        Tecla(w, Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(avisos.isEmpty()) << avisos.first().texto.toStdString();
    }
    // The server holds noServidor under nome, the station a sound local copy of it, which a fetch
    // that fails or is refused keeps: a test compares the file's bytes before and after (an
    // archive stamps the time it is made, so a copy made again may differ); the window is open,
    // connected to fetch, with that backup selected.
    std::unique_ptr<frmMain> ProntaParaBaixar(const QString& nome, const QByteArray& noServidor) {
        EXPECT_TRUE(Grava(Backup(nome), noServidor));
        EXPECT_TRUE(QDir().mkpath(config.pastaLocal));
        EXPECT_TRUE(Grava(Local(nome), Zip("a copia boa")));
        auto w = Abre();
        Conecta(w.get(), "Option3");
        Seleciona(w.get(), nome);
        return w;
    }
    // Every file of the local folder, hidden ones included (a left temporary would be one).
    QStringList Locais() const {
        return QDir(config.pastaLocal).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString Local(const QString& nome) const { return config.pastaLocal + nome; }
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
    // The window's dialogs, answered by the fields below.
    struct Dialogos {
        decltype(zov::ftp::costuras::Aviso)::Troca aviso;
        decltype(zov::ftp::costuras::ArquivoAEnviar)::Troca arquivo;
        decltype(zov::ftp::costuras::Pergunta)::Troca pergunta;
    };
    std::optional<Dialogos> dialogos;
    QList<Aviso> avisos;
    QString escolhido;
    QStringList perguntas;
    bool resposta = true;
    QStringList textosProgresso;
    std::function<void()> aoProgresso;
};

TEST_F(JanelaFtp, UserSendsABackupThenFetchesItOverTheOldCopy) {
    ASSERT_TRUE(Grava(Backup(QStringLiteral("VEICULO041PB2025.dll")), QByteArray(1234567, 'v')));
    const QByteArray novo = BackupDeBanco(Aleatorios(1024 * 1024, 5).toBase64());
    ASSERT_FALSE(novo.isEmpty());
    auto w = Abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Utilitário FTP - Desconectado."));
    EXPECT_FALSE(w->windowIcon().isNull()); // the program's icon, not the window system's blank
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
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Utilitário FTP - Conectado ao servidor www.teste.com.br"));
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
    EXPECT_EQ(textosProgresso.last(), QStringLiteral("Enviados: %1 Bytes").arg(TextosFtp::Bytes(novo.size())));
    EXPECT_EQ(Filho<QLabel>(w.get(), "Label5")->text(), QStringLiteral("100%"));
    EXPECT_FALSE(Filho<QProgressBar>(w.get(), "pb")->isVisible());
    EXPECT_EQ(Linhas(w.get()).size(), 2);

    // Disconnect, then fetch over an older local copy.
    Tecla(w.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Utilitário FTP - Desconectado."));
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
    ASSERT_TRUE(QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const auto permissoes = QFileInfo(destino).permissions();
    Seleciona(w.get(), QStringLiteral("VEICULO041PB2026.dll"));
    avisos.clear();
    textosProgresso.clear();
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(perguntas.size(), 1); // the old copy is replaced only when the user says so
    EXPECT_TRUE(perguntas[0].startsWith(QStringLiteral("O arquivo VEICULO041PB2026.dll já existe"))) << perguntas[0].toStdString();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Arquivo gravado na pasta ") + destino);
    EXPECT_EQ(Le(destino), novo);
    EXPECT_EQ(QFileInfo(destino).permissions(), permissoes); // the replaced file's, not the temporary's
    ASSERT_FALSE(textosProgresso.isEmpty());
    EXPECT_TRUE(textosProgresso.first().startsWith(QLatin1String("Recebidos: ")));
    EXPECT_EQ(Locais(), QStringList{QStringLiteral("VEICULO041PB2026.dll")});

    Tecla(w.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(w->isVisible());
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
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(avisos.isEmpty()); // a cancel is no error
    EXPECT_EQ(Le(destino), QByteArray("boa"));
    EXPECT_EQ(Locais(), QStringList{QStringLiteral("grande.dll")});
    EXPECT_TRUE(Botao(w.get(), "cmdDownload")->isEnabled());
    EXPECT_FALSE(Filho<QProgressBar>(w.get(), "pb")->isVisible());
    EXPECT_EQ(Linhas(w.get()).size(), 1); // listed again on the same connection
}

// --- A backup travels in binary ----------------------------------------------------------------

// With "ASCII" chosen, a backup archive still arrives byte for byte, both ways; the choice stays.
class BackupEmAscii : public JanelaFtp, public ::testing::WithParamInterface<bool> {};

TEST_P(BackupEmAscii, ArrivesByteForByte) {
    const bool envio = GetParam();
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    const QByteArray zip = BackupDeBanco(ComFinsDeLinha(40000));
    ASSERT_FALSE(zip.isEmpty());
    ASSERT_TRUE(QDir().mkpath(config.pastaLocal));
    ASSERT_TRUE(Grava(envio ? Local(nome) : Backup(nome), zip));
    auto w = Abre();
    auto* ascii = Filho<QRadioButton>(w.get(), "optAscii");
    QTest::mouseClick(ascii, Qt::LeftButton, {}, QPoint(8, ascii->height() / 2)); // on its mark
    ASSERT_TRUE(ascii->isChecked());
    Conecta(w.get(), envio ? "Option2" : "Option3");
    ASSERT_TRUE(Filho<QRadioButton>(w.get(), "optAscii")->isChecked());
    if (envio) {
        escolhido = Local(nome);
        Tecla(w.get(), Qt::Key_E, Qt::AltModifier);
    } else {
        Seleciona(w.get(), nome);
        Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    }
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].icone, QMessageBox::Information) << avisos[0].texto.toStdString();
    EXPECT_EQ(Le(envio ? Backup(nome) : Local(nome)), zip);
    EXPECT_TRUE(Filho<QRadioButton>(w.get(), "optAscii")->isChecked());
}

INSTANTIATE_TEST_SUITE_P(EnvioERecebimento, BackupEmAscii, ::testing::Values(true, false),
                         [](const auto& caso) { return caso.param ? "Envio" : "Recebimento"; });

// --- A fetched backup that is not whole replaces nothing ---------------------------------------

// A zip archive with one entry of that name and content (none when nome is empty).
QByteArray ZipCom(const char* nome, const QByteArray& conteudo) {
    if (!*nome) return QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'); // an empty archive
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("arquivo.zip"));
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) return {};
    zip_source_t* fonte = zip_source_buffer(z, conteudo.constData(), static_cast<zip_uint64_t>(conteudo.size()), 0);
    zip_file_add(z, nome, fonte, ZIP_FL_OVERWRITE);
    if (zip_close(z) != 0) return {};
    return Le(caminho);
}

struct Recusa {
    const char* nome;
    QStringList extras; // of the server
    bool danificado;    // the server's archive has a byte changed (its size is right)
    const char* motivo; // in the message
    QByteArray arquivo; // the server's file, when not an archive of random bytes
};

void PrintTo(const Recusa& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class BackupRecusado : public JanelaFtp, public ::testing::WithParamInterface<Recusa> {};

TEST_P(BackupRecusado, KeepsTheLocalBackupAndTellsTheUser) {
    const Recusa caso = GetParam();
    ReiniciaServidor(caso.extras);
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    QByteArray zip = caso.arquivo.isEmpty() ? Zip(Aleatorios(512 * 1024, 7)) : caso.arquivo;
    ASSERT_FALSE(zip.isEmpty());
    if (caso.danificado) zip[zip.size() / 2] = static_cast<char>(zip[zip.size() / 2] ^ 0x5A);
    auto w = ProntaParaBaixar(nome, zip);
    const QByteArray boa = Le(Local(nome));
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_EQ(avisos[0].titulo, QStringLiteral("UTILITARIO FTP"));
    EXPECT_TRUE(avisos[0].texto.contains(QString::fromUtf8(caso.motivo))) << avisos[0].texto.toStdString();
    EXPECT_TRUE(avisos[0].texto.contains(QLatin1String("foi mantido"))) << avisos[0].texto.toStdString();
    EXPECT_FALSE(avisos[0].texto.contains(QLatin1String(".zov-"))) << avisos[0].texto.toStdString(); // no work folder named
    EXPECT_EQ(Le(Local(nome)), boa);
    EXPECT_EQ(Locais(), QStringList{nome});
    EXPECT_TRUE(QDir(config.pastaLocal).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(Botao(w.get(), "cmdDownload")->isEnabled()); // the connection goes on
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BackupRecusado,
    ::testing::Values(Recusa{"ServidorEnviaMenosBytes", {QStringLiteral("--corta"), QStringLiteral("5")}, false,
                             "chegou incompleto"},
                      Recusa{"ArquivoDanificado", {}, true, "não é um backup válido"},
                      // Whole archives that hold no backup the restore would take.
                      Recusa{"ZipVazio", {}, false, "não contém o banco de dados VEICULO.MDB", ZipCom("", {})},
                      Recusa{"SoUmTexto", {}, false, "não contém o banco de dados VEICULO.MDB",
                             ZipCom("LEIAME.TXT", "um texto qualquer\n")},
                      Recusa{"BancoQueEUmaLinhaDeTexto", {}, false, "VEICULO.MDB não é um banco de dados",
                             ZipCom("VEICULO.MDB", "uma linha de texto\n")}),
    [](const auto& caso) { return caso.param.nome; });

// A fetch killed half-way (another FTP program, killed while receiving) leaves its part in a work
// folder; the next fetch removes it, and the hidden "….parcial" files fetches used to leave.
TEST_F(JanelaFtp, TheNextFetchRemovesWhatAKilledFetchLeft) {
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    const QByteArray novo = BackupDeBanco();
    ASSERT_TRUE(Grava(Backup(nome), novo));
    ASSERT_TRUE(Grava(Backup(QStringLiteral("grande.dll")), Aleatorios(20 * 1024 * 1024, 9)));
    ASSERT_TRUE(QDir().mkpath(config.pastaLocal));
    {
        QProcess outra;
        outra.start(QStringLiteral(ZOV_TEST_BIN_DIR "/ftp_baixa"),
                    {config.servidor, config.usuario, config.senha, config.pastaLocal, QStringLiteral("grande.dll")});
        ASSERT_TRUE(zov::teste::EsperaQue([&] {
            outra.waitForReadyRead(100);
            return outra.canReadLine() || outra.state() == QProcess::NotRunning;
        }));
        ASSERT_EQ(outra.readLine().trimmed(), QByteArray("recebendo"));
        outra.kill();
        outra.waitForFinished(zov::teste::kGuardaMs);
    }
    ASSERT_TRUE(Grava(Local(QStringLiteral(".VEICULO041PB2026.dll.Xy12Ab.parcial")), {}));
    // Everything in the local folder but the backup.
    const auto deixados = [&] {
        QStringList nomes = QDir(config.pastaLocal).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        nomes.removeAll(nome);
        return nomes;
    };
    ASSERT_EQ(deixados().size(), 2) << deixados().join(QLatin1Char(' ')).toStdString(); // the old part and the killed one's

    auto w = Abre();
    Conecta(w.get(), "Option3");
    Seleciona(w.get(), nome);
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].icone, QMessageBox::Information) << avisos[0].texto.toStdString();
    EXPECT_EQ(Le(Local(nome)), novo);
    EXPECT_EQ(Locais(), QStringList{nome});
    EXPECT_TRUE(deixados().isEmpty()) << deixados().join(QLatin1Char(' ')).toStdString();
}

// --- An upload that did not finish --------------------------------------------------------------

// A cut upload left on the server is listed as one (its end in sight, not offered for fetching), and
// a broken archive is refused whatever its name.
TEST_F(JanelaFtp, APartialUploadIsListedAsSuchAndEveryFetchedBackupIsChecked) {
    const QByteArray zip = Zip(Aleatorios(256 * 1024, 11));
    ASSERT_TRUE(Grava(Backup(QStringLiteral("VEICULO001_PM2026.dll.parcial")), zip.left(zip.size() / 2)));
    ASSERT_TRUE(Grava(Backup(QStringLiteral("VEICULO001_PM2026.bak")), zip.left(zip.size() - 100)));
    auto w = Abre();
    Conecta(w.get(), "Option3");
    auto* lv = Filho<QTreeWidget>(w.get(), "lv");
    const auto parciais = lv->findItems(QStringLiteral("VEICULO001_PM2026.dll.parcial"), Qt::MatchExactly);
    ASSERT_EQ(parciais.size(), 1);
    QTreeWidgetItem* parcial = parciais.first();
    EXPECT_EQ(parcial->text(3), QStringLiteral("envio incompleto"));
    EXPECT_FALSE(parcial->flags() & Qt::ItemIsEnabled);
    // The name column keeps the end of a name too long for it in sight.
    const int largura = lv->header()->sectionSize(0) / 2;
    const QString visto = lv->fontMetrics().elidedText(parcial->text(0), lv->textElideMode(), largura);
    EXPECT_TRUE(visto.endsWith(QLatin1String("cial"))) << visto.toStdString();

    // Not fetched, even when picked.
    lv->setCurrentItem(parcial);
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    for (const Aviso& a : avisos) EXPECT_FALSE(a.texto.startsWith(QLatin1String("Arquivo gravado"))) << a.texto.toStdString();
    EXPECT_TRUE(Locais().isEmpty());

    // A broken archive under a name that is not ".dll" is refused as well.
    avisos.clear();
    Seleciona(w.get(), QStringLiteral("VEICULO001_PM2026.bak"));
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_TRUE(avisos[0].texto.startsWith(QStringLiteral("O arquivo recebido não é um backup válido"))) << avisos[0].texto.toStdString();
    EXPECT_TRUE(Locais().isEmpty());
}

// The send counts what the server holds: a server that keeps only the first MiB of the file while
// confirming the whole upload gets no backup under the name, and the count stops at that MiB.
TEST_F(JanelaFtp, TheSendCountsWhatTheServerHolds) {
    ReiniciaServidor({QStringLiteral("--guarda"), QStringLiteral("1048576")});
    escolhido = local.filePath(QStringLiteral("VEICULO001_PM2026.dll"));
    ASSERT_TRUE(Grava(escolhido, Aleatorios(1532430, 13)));
    auto w = Abre();
    Conecta(w.get(), "Option2");
    Tecla(w.get(), Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_EQ(avisos[0].texto,
              QStringLiteral("O servidor guardou só 1048576 dos 1532430 bytes de VEICULO001_PM2026.dll: o envio não se completou."));
    ASSERT_FALSE(textosProgresso.isEmpty());
    EXPECT_EQ(textosProgresso.last(), QStringLiteral("Enviados: 1.048.576 Bytes"));
    EXPECT_FALSE(textosProgresso.contains(QStringLiteral("Enviados: 1.532.430 Bytes")));
    EXPECT_EQ(Filho<QLabel>(w.get(), "Label5")->text(), QStringLiteral("68%"));
    EXPECT_TRUE(QDir(Backup(QString())).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// --- Replacing a file is asked first ----------------------------------------------------------

class Substituicao : public JanelaFtp, public ::testing::WithParamInterface<bool> {};

TEST_P(Substituicao, DeclinedReplacesNothing) {
    const bool envio = GetParam();
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    const QByteArray antigo = Zip("antigo"), novo = BackupDeBanco(Aleatorios(256 * 1024, 3).toBase64());
    ASSERT_TRUE(QDir().mkpath(config.pastaLocal));
    // The existing copy on the side that would receive.
    ASSERT_TRUE(Grava(Backup(nome), envio ? antigo : novo));
    ASSERT_TRUE(Grava(Local(nome), envio ? novo : antigo));
    resposta = false;
    auto w = Abre();
    Conecta(w.get(), envio ? "Option2" : "Option3");
    if (envio) {
        escolhido = Local(nome);
        Tecla(w.get(), Qt::Key_E, Qt::AltModifier);
    } else {
        Seleciona(w.get(), nome);
        Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    }
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas[0].contains(envio ? QStringLiteral("já existe no servidor") : QStringLiteral("já existe na pasta")))
        << perguntas[0].toStdString();
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_TRUE(textosProgresso.isEmpty()); // no transfer started
    EXPECT_EQ(Le(envio ? Backup(nome) : Local(nome)), antigo);
    EXPECT_EQ(Locais(), QStringList{nome});
    EXPECT_EQ(QDir(Backup(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{nome});

    // Said yes, the same operation replaces it.
    resposta = true;
    if (envio) Tecla(w.get(), Qt::Key_E, Qt::AltModifier);
    else Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(perguntas.size(), 2);
    EXPECT_EQ(Le(envio ? Backup(nome) : Local(nome)), novo);
}

INSTANTIATE_TEST_SUITE_P(EnvioERecebimento, Substituicao, ::testing::Values(true, false),
                         [](const auto& caso) { return caso.param ? "NoServidor" : "Local"; });

// --- Failures in the user's words ---------------------------------------------------------------

struct Falha {
    const char* nome;
    bool servidorMorto; // else a wrong password
    const char* inicio;
};

class FalhaDeConexao : public JanelaFtp, public ::testing::WithParamInterface<Falha> {};

TEST_P(FalhaDeConexao, IsToldInPortugueseAndTheWindowStaysDisconnected) {
    const Falha caso = GetParam();
    if (caso.servidorMorto) servidor->Mata();
    else config.senha = QStringLiteral("errada");
    auto w = Abre();
    QTest::mouseClick(Filho<QRadioButton>(w.get(), "Option3"), Qt::LeftButton);
    Tecla(w.get(), Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    const QString texto = avisos[0].texto;
    EXPECT_EQ(avisos[0].titulo, QStringLiteral("UTILITARIO FTP"));
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8(caso.inicio))) << texto.toStdString();
    for (const char* termo : {"error", "code", "Internet", "curl", "Message"})
        EXPECT_FALSE(texto.contains(QLatin1String(termo), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Utilitário FTP - Desconectado."));
    EXPECT_TRUE(Botao(w.get(), "cmdConnect")->isEnabled());
    EXPECT_FALSE(Botao(w.get(), "cmdDisconnect")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaDeConexao,
    ::testing::Values(Falha{"SenhaErrada", false, "O servidor recusou o usuário ou a senha. Resposta do servidor: 530"},
                      Falha{"ServidorFora", true, "Não foi possível conectar ao servidor 127.0.0.1:"}),
    [](const auto& caso) { return caso.param.nome; });

TEST_F(JanelaFtp, ALostConnectionIsToldAndBothOperationsAreOfferedAgain) {
    ASSERT_TRUE(Grava(Backup(QStringLiteral("grande.dll")), Aleatorios(20 * 1024 * 1024, 9)));
    auto w = Abre();
    Conecta(w.get(), "Option3");
    EXPECT_FALSE(Filho<QRadioButton>(w.get(), "Option2")->isEnabled());
    Seleciona(w.get(), QStringLiteral("grande.dll"));
    bool caiu = false;
    aoProgresso = [&] {
        if (caiu) return;
        caiu = true;
        servidor->Mata();
    };
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(caiu);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].texto.contains(QStringLiteral("A conexão com o servidor"))) << avisos[0].texto.toStdString();
    EXPECT_TRUE(avisos[0].texto.contains(QLatin1String("foi perdida"))) << avisos[0].texto.toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Utilitário FTP - Desconectado."));
    EXPECT_TRUE(Filho<QRadioButton>(w.get(), "Option2")->isEnabled());
    EXPECT_TRUE(Filho<QRadioButton>(w.get(), "Option3")->isEnabled());
    EXPECT_TRUE(Botao(w.get(), "cmdConnect")->isEnabled());
    for (const char* nome : {"cmdDisconnect", "cmdDownload", "cmdUpload", "cmdRefresh"})
        EXPECT_FALSE(Botao(w.get(), nome)->isEnabled()) << nome;
    EXPECT_TRUE(Linhas(w.get()).isEmpty());
    EXPECT_TRUE(Locais().isEmpty());
}

TEST_F(JanelaFtp, TheHintLineSpeaksOfBackupsAndFitsTheWindow) {
    config.pastaLocal = local.filePath(QStringLiteral("uma pasta de nome bem comprido para os backups da prefeitura/"
                                                      "outra pasta ainda mais comprida dentro dela/INSTALADOR/"));
    auto w = Abre();
    auto* dica = Filho<QLabel>(w.get(), "Label7");
    EXPECT_TRUE(dica->text().startsWith(QStringLiteral("Os backups baixados são salvos na pasta "))) << dica->text().toStdString();
    EXPECT_LE(dica->fontMetrics().horizontalAdvance(dica->text()), dica->contentsRect().width());
    EXPECT_TRUE(w->rect().contains(dica->geometry()));
    EXPECT_EQ(dica->toolTip(), QDir::cleanPath(config.pastaLocal));
    Captura(w.get(), "ftp_dica");
}

// --- A fetched backup is the unit's own, written where it belongs ------------------------------

// A backup of the entity given (its row of Usuario).
QByteArray BackupDe(const char* municipio, const char* sigla, const char* exercicio, const char* cnpj) {
    return BackupCom(QStringLiteral("INSERT INTO Usuario (Codigo_municipio, Sigla, Exercicio, Cgc) VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(municipio), QString::fromLatin1(sigla), QString::fromLatin1(exercicio),
                      QString::fromLatin1(cnpj)});
}

struct Orgao {
    const char* nome;
    // The entity of the backup stored on the server as VEICULO041_PMX2024.dll.
    const char* municipio;
    const char* exercicio;
    const char* cnpj;
    const char* motivo; // in the refusal; empty when the fetch replaces the local copy
};

void PrintTo(const Orgao& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class BackupDoOrgao : public JanelaFtp, public ::testing::WithParamInterface<Orgao> {};

// A sound backup of another municipality, or of another CNPJ, stored under this unit's name would
// replace the local copy that a restore then refuses: it is refused and the local copy kept.
TEST_P(BackupDoOrgao, ReplacesTheLocalCopyOnlyWithABackupOfTheSameUnit) {
    const Orgao caso = GetParam();
    const QString nome = QStringLiteral("VEICULO041_PMX2024.dll");
    const QByteArray doServidor = BackupDe(caso.municipio, "PMX", caso.exercicio, caso.cnpj);
    ASSERT_FALSE(doServidor.isEmpty());
    ASSERT_TRUE(Grava(Backup(nome), doServidor));
    ASSERT_TRUE(QDir().mkpath(config.pastaLocal));
    const QByteArray boa = BackupDe("041", "PMX", "2024", "12.345.678/0001-90");
    ASSERT_TRUE(Grava(Local(nome), boa));
    auto w = Abre();
    Conecta(w.get(), "Option3");
    Seleciona(w.get(), nome);
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    if (!*caso.motivo) {
        EXPECT_EQ(avisos[0].icone, QMessageBox::Information) << avisos[0].texto.toStdString();
        EXPECT_EQ(Le(Local(nome)), doServidor);
        return;
    }
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_TRUE(avisos[0].texto.contains(QString::fromUtf8(caso.motivo))) << avisos[0].texto.toStdString();
    EXPECT_TRUE(avisos[0].texto.contains(QLatin1String("foi mantido"))) << avisos[0].texto.toStdString();
    EXPECT_EQ(Le(Local(nome)), boa);
    EXPECT_EQ(Locais(), QStringList{nome});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BackupDoOrgao,
    ::testing::Values(Orgao{"OutroMunicipio", "099", "2024", "98.765.432/0001-10",
                            "backup de outro órgão (município 099, PMX, exercício 2024, CNPJ 98.765.432/0001-10), "
                            "não o que o nome VEICULO041_PMX2024.dll indica"},
                      Orgao{"OutroExercicio", "041", "2023", "12.345.678/0001-90",
                            "não o que o nome VEICULO041_PMX2024.dll indica"},
                      Orgao{"OutroCnpj", "041", "2024", "98.765.432/0001-10",
                            "o arquivo VEICULO041_PMX2024.dll deste computador é o backup de município 041, PMX, "
                            "exercício 2024, CNPJ 12.345.678/0001-90"},
                      Orgao{"MesmoOrgao", "041", "2024", "12.345.678/0001-90", ""}),
    [](const auto& caso) { return caso.param.nome; });

// A name of the server's listing with folder parts is never written outside the local folder.
TEST_F(JanelaFtp, ANameWithFolderPartsIsNotFetched) {
    ReiniciaServidor({QStringLiteral("--lista-tambem"), QStringLiteral("../fora.dll")});
    const QByteArray backup = BackupDeBanco();
    ASSERT_TRUE(Grava(raiz.filePath(QStringLiteral("public_html/fora.dll")), backup));
    ASSERT_TRUE(QDir().mkpath(config.pastaLocal));
    auto w = Abre();
    Conecta(w.get(), "Option3");
    Seleciona(w.get(), QStringLiteral("../fora.dll"));
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_TRUE(avisos[0].texto.contains(QStringLiteral("não foi baixado"))) << avisos[0].texto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(local.filePath(QStringLiteral("fora.dll"))));
    EXPECT_TRUE(QDir(local.path()).entryList({QStringLiteral("*.dll")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(Locais().isEmpty());
}

// A disk with room for the archive but not for the database it holds and its checks: told as a full
// disk, in Portuguese, with the room needed and free, and the local copy kept.
TEST_F(JanelaFtp, AFullDiskIsToldAsSuchAndKeepsTheLocalCopy) {
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    const QByteArray novo = BackupDeBanco();
    auto w = ProntaParaBaixar(nome, novo);
    const QByteArray boa = Le(Local(nome));
    {
        const qint64 livres = novo.size() + 64 * 1024;
        const auto disco =
            zov::admin::costuras::EspacoLivre.EmTeste([livres](const QString&) { return livres; });
        Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    }
    ASSERT_EQ(avisos.size(), 1);
    const QString texto = avisos[0].texto;
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não há espaço livre suficiente no disco"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("são necessários"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String(" livres"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("não é um backup válido"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String(".DEF"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String(".zov-"))) << texto.toStdString(); // the user's folder, not the work folder
    EXPECT_TRUE(texto.contains(QLatin1String("foi mantido"))) << texto.toStdString();
    EXPECT_EQ(Le(Local(nome)), boa);
    EXPECT_EQ(Locais(), QStringList{nome});
}

// A local disk that only reads: the fetch cannot make its work folder, and says so with the
// user's folder and the cause; the local copy kept.
TEST_F(JanelaFtp, ALocalDiskThatOnlyReadsIsToldWithItsCause) {
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    auto w = ProntaParaBaixar(nome, BackupDeBanco());
    const QByteArray boa = Le(Local(nome));
    {
        const auto disco =
            zov::admin::costuras::FalhaDaPastaDeTrabalho.EmTeste([](const QString&) { return EROFS; });
        Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    }
    ASSERT_EQ(avisos.size(), 1);
    const QString texto = avisos[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível gravar na pasta %1: o disco ou a pasta só permite "
                                                "leitura.")
                                     .arg(QDir::toNativeSeparators(QDir::cleanPath(config.pastaLocal)))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("foi mantido"))) << texto.toStdString();
    EXPECT_EQ(Le(Local(nome)), boa);
    EXPECT_EQ(Locais(), QStringList{nome});
}

using zov::teste::DiscoPequeno;

// A disk with room for the file when the fetch starts, filled by another program during the
// transfer (wholly, or but a page, so that the next write is cut short without a cause): told as
// the check before the transfer tells a full disk, naming the user's folder, and the local copy kept.
class DiscoQueEnche : public JanelaFtp, public ::testing::WithParamInterface<qint64> {};

TEST_P(DiscoQueEnche, DuringTheFetchIsToldAsFull) {
    DiscoPequeno disco(4 << 20);
    if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
    config.pastaLocal = disco.Caminho(QStringLiteral("INSTALADOR")) + QLatin1Char('/');
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    ASSERT_TRUE(Grava(Backup(nome), Aleatorios(2 << 20, 11)));
    ASSERT_TRUE(QDir().mkpath(config.pastaLocal));
    ASSERT_TRUE(Grava(Local(nome), "a copia boa"));
    auto w = Abre();
    Conecta(w.get(), "Option3");
    Seleciona(w.get(), nome);
    bool encheu = false;
    aoProgresso = [&] {
        if (!encheu) encheu = disco.Enche(GetParam());
    };
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(encheu);
    ASSERT_EQ(avisos.size(), 1);
    const QString texto = avisos[0].texto;
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não há espaço livre suficiente no disco da pasta '%1")
                                     .arg(QDir::toNativeSeparators(QDir::cleanPath(config.pastaLocal)))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("são necessários 2,0 MB"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String(".zov-"))) << texto.toStdString(); // not the work file
    EXPECT_TRUE(texto.contains(QLatin1String("foi mantido"))) << texto.toStdString();
    EXPECT_EQ(Le(Local(nome)), QByteArray("a copia boa"));
    EXPECT_EQ(Locais(), QStringList{nome});
}

INSTANTIATE_TEST_SUITE_P(Casos, DiscoQueEnche, ::testing::Values(qint64(0), qint64(4096)),
                         [](const auto& caso) { return caso.param == 0 ? std::string("Cheio") : std::string("UmaPaginaLivre"); });

// The fetched file or its folder that the system refuses to put on the disk (through the
// program's one flush): told with the user's file and the cause, the local copy kept and nothing
// else left in the folder.
TEST_F(JanelaFtp, AFetchThatCannotBePutOnTheDiskIsToldAndKeepsTheLocalCopy) {
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    for (const bool pasta : {false, true}) {
        SCOPED_TRACE(pasta ? "pasta" : "arquivo");
        avisos.clear();
        auto w = ProntaParaBaixar(nome, BackupDeBanco());
        const QByteArray boa = Le(Local(nome));
        {
            const auto falha = zov::engine::costuras::FalhaAoGravarNoDisco.EmTeste(
                [pasta](const QString& caminho) { return QFileInfo(caminho).isDir() == pasta ? EIO : 0; });
            Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
        }
        ASSERT_EQ(avisos.size(), 1);
        const QString texto = avisos[0].texto;
        EXPECT_TRUE(texto.contains(QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                       .arg(QDir::toNativeSeparators(Local(nome)), zov::engine::MotivoDoErrno(EIO))))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QLatin1String("foi mantido"))) << texto.toStdString();
        EXPECT_EQ(Le(Local(nome)), boa);
        EXPECT_EQ(Locais(), QStringList{nome});
    }
}

// The fetched backup is put in place by the program's one writer, which puts the user's folder on
// the disk after the rename: a flush of that folder that the system refuses is told with the
// user's file and the cause, and the local copy is back under its name.
TEST_F(JanelaFtp, TheUsersFolderIsPutOnTheDiskAfterTheRename) {
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    auto w = ProntaParaBaixar(nome, BackupDeBanco());
    const QByteArray boa = Le(Local(nome));
    QStringList gravados;
    {
        const auto falha = zov::engine::costuras::FalhaAoGravarNoDisco.EmTeste([&](const QString& caminho) {
            gravados << QDir::cleanPath(caminho);
            return QDir::cleanPath(caminho) == QDir::cleanPath(config.pastaLocal) ? EIO : 0;
        });
        Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    }
    EXPECT_TRUE(gravados.contains(QDir::cleanPath(config.pastaLocal))) << gravados.join(u'\n').toStdString();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_EQ(avisos[0].texto, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.\nO arquivo que já estava neste "
                                              "computador foi mantido.")
                                   .arg(QDir::toNativeSeparators(Local(nome)), zov::engine::MotivoDoErrno(EIO)));
    EXPECT_EQ(Le(Local(nome)), boa);
    EXPECT_EQ(Locais(), QStringList{nome});
}

// What may stand at the download's name, as for every writer of the user's files: a link to a file
// stays and the file it points to becomes the backup (a link to nothing: the file it names is made);
// a pipe (with or without a program waiting to read it), a device, a link to a device or a folder
// is refused with its cause before anything is asked or fetched, and left as it was.
class NomeDoDownload : public JanelaFtp, public ::testing::WithParamInterface<zov::teste::NoDestino> {};

TEST_P(NomeDoDownload, IsWrittenThroughOrRefusedAsByEveryWriter) {
    using zov::teste::NoDestino;
    const NoDestino caso = GetParam();
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    const QByteArray novo = BackupDeBanco();
    ASSERT_TRUE(Grava(Backup(nome), novo));
    ASSERT_TRUE(QDir().mkpath(config.pastaLocal));
    const zov::teste::NomeNoDestino no(caso, Local(nome));
    if (!no.Pronto()) GTEST_SKIP() << "a device node cannot be made here (the test needs root)";
    auto w = Abre();
    Conecta(w.get(), "Option3");
    Seleciona(w.get(), nome);
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    const QString texto = avisos[0].texto;
    EXPECT_EQ(QDir(config.pastaLocal).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{nome});
    if (caso == NoDestino::LigacaoParaArquivo || caso == NoDestino::LigacaoPendente) {
        EXPECT_EQ(texto, QStringLiteral("Arquivo gravado na pasta ") + QDir::toNativeSeparators(Local(nome)));
        EXPECT_TRUE(no.ComoEstava());
        EXPECT_EQ(no.ConteudoDoAlvo(), novo);
        EXPECT_EQ(QDir(no.PastaDoAlvo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(no.Alvo()).fileName()});
        return;
    }
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    const QString motivo = caso == NoDestino::Pasta
                               ? zov::engine::MotivoDoErrno(EISDIR)
                               : QStringLiteral("não é um arquivo comum, e sim um dispositivo ou canal do sistema");
    EXPECT_EQ(texto, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                         .arg(QDir::toNativeSeparators(Local(nome)), motivo));
    EXPECT_TRUE(perguntas.isEmpty()); // refused before the replace question
    EXPECT_TRUE(textosProgresso.isEmpty()); // and before any transfer
    EXPECT_TRUE(no.ComoEstava());
}

INSTANTIATE_TEST_SUITE_P(Casos, NomeDoDownload,
                         ::testing::Values(zov::teste::NoDestino::LigacaoParaArquivo, zov::teste::NoDestino::LigacaoPendente,
                                           zov::teste::NoDestino::Fila, zov::teste::NoDestino::FilaComLeitor,
                                           zov::teste::NoDestino::Dispositivo,
                                           zov::teste::NoDestino::LigacaoParaDispositivo, zov::teste::NoDestino::Pasta),
                         [](const auto& caso) { return std::string(zov::teste::NomeDoCaso(caso.param)); });

// The preferences (the connection's server and user) go through the program's one writer: a disk
// that only reads or is full is told in a box with the file and the cause, the earlier file as it
// was, and the connection goes on.
class PreferenciasNoDisco : public JanelaFtp, public ::testing::WithParamInterface<bool> {};

TEST_P(PreferenciasNoDisco, AFailureIsToldWithItsCause) {
    const bool cheio = GetParam();
    DiscoPequeno disco(1 << 20);
    if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
    config.arquivoPreferencias = disco.Caminho(QStringLiteral("preferencias.ini"));
    const QByteArray anterior = "[Settings]\nServer=outro\nUser=outro\n";
    ASSERT_TRUE(Grava(config.arquivoPreferencias, anterior));
    ASSERT_TRUE(cheio ? disco.Enche() : disco.SoLeitura());
    auto w = Abre();
    QTest::mouseClick(Filho<QRadioButton>(w.get(), "Option3"), Qt::LeftButton);
    Tecla(w.get(), Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_EQ(avisos[0].texto,
              QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                  .arg(QDir::toNativeSeparators(config.arquivoPreferencias),
                       cheio ? QStringLiteral("não há espaço livre no disco")
                             : QStringLiteral("o disco ou a pasta só permite leitura")));
    EXPECT_EQ(Le(config.arquivoPreferencias), anterior);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Utilitário FTP - Conectado ao servidor www.teste.com.br"));
    EXPECT_TRUE(Botao(w.get(), "cmdDownload")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Casos, PreferenciasNoDisco, ::testing::Values(false, true),
                         [](const auto& caso) { return caso.param ? std::string("Cheio") : std::string("SoLeitura"); });

// A server's name longer than the local file system takes: the file is not written, and the user
// is told why.
TEST_F(JanelaFtp, ANameTooLongForTheLocalDiskIsToldWithItsCause) {
    const QString nome = QString(300, u'B') + QStringLiteral(".dll");
    ReiniciaServidor({QStringLiteral("--apelido"), nome, QStringLiteral("curto.dll")});
    ASSERT_TRUE(Grava(Backup(QStringLiteral("curto.dll")), BackupDeBanco()));
    ASSERT_TRUE(QDir().mkpath(config.pastaLocal));
    auto w = Abre();
    Conecta(w.get(), "Option3");
    Seleciona(w.get(), nome);
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    const QString texto = avisos[0].texto;
    EXPECT_EQ(avisos[0].icone, QMessageBox::Critical);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral(": o nome do arquivo é longo demais para o sistema de arquivos (no "
                                              "máximo 255 bytes por nome).")))
        << texto.toStdString();
    EXPECT_TRUE(Locais().isEmpty());
}

// A backup whose database another tool converted to UTF-16: refused for its encoding, never as a text
// holding NUL characters or as a damaged file; the local copy kept.
TEST_F(JanelaFtp, ABackupInUtf16IsRefusedForItsEncoding) {
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    QTemporaryDir pasta;
    // The database of a sound backup, converted.
    const QString original = pasta.filePath(QStringLiteral("ORIGINAL.MDB"));
    ASSERT_TRUE(zov::core::CriaBanco(original, kEsquema, kSenhaBanco, zov::core::gDBEngine().Workspaces(0)));
    const QString utf16 = pasta.filePath(QStringLiteral("UTF16.MDB"));
    ASSERT_EQ(zov::teste::CopiaEmUtf16(original, utf16), QString());
    auto w = ProntaParaBaixar(nome, Zip(Le(utf16)));
    const QByteArray boa = Le(Local(nome));
    Tecla(w.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(avisos.size(), 1);
    const QString texto = avisos[0].texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("guarda os seus textos na codificação UTF-16le, e não na deste sistema "
                                              "(UTF-8)")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("nulo"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("danificado"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("foi mantido"))) << texto.toStdString();
    EXPECT_EQ(Le(Local(nome)), boa);
}

TEST(TextosFtp, GroupsBytesInTheBrazilianFormAndMarksAttributes) {
    AplicacaoDeTeste();
    // The station's locale does not matter: C (as under C.UTF-8) and English group with ",".
    for (const QLocale& sistema : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        SCOPED_TRACE(sistema.name().toStdString());
        QLocale::setDefault(sistema);
        EXPECT_EQ(TextosFtp::Bytes(1159847), QStringLiteral("1.159.847"));
        EXPECT_EQ(TextosFtp::Bytes(999), QStringLiteral("999"));
        EXPECT_EQ(TextosFtp::Bytes(0), QString());
    }
    QLocale::setDefault(QLocale::c());
    zov::platform::cDirItem item;
    item.Archive = item.ReadOnly = true;
    EXPECT_EQ(TextosFtp::Atributos(item), QStringLiteral(" A  -  -  -  -  -  R  -  - "));
}

} // namespace

// The preferences file is the one the platform's settings of the program name (an INI file that
// QSettings reads), written through the program's one writer.
TEST(ConfiguracaoFtp, ThePreferencesAreTheUsersSettingsOfTheProgram) {
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    const QSettings daPlataforma(QStringLiteral("Dorvex FTP Client"), QStringLiteral("Dorvex FTP Client"));
    EXPECT_EQ(ConfiguracaoFtp::DoPrograma(programa.path()).arquivoPreferencias, daPlataforma.fileName());
}

// The program's file chooser and buttons speak Portuguese: the program installs Qt's translations.
TEST(ProgramaFtp, InstallsQtsPortugueseTexts) {
    AplicacaoDeTeste();
    ASSERT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    ASSERT_TRUE(zov::ftp::PreparaPrograma(*qApp)) << "qt6-translations-l10n is not installed";
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Open"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("FTP"));
}
