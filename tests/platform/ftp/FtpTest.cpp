/*
 * Runs the cFTP client against a real pyftpdlib server started for each test on a temporary
 * folder, and tries the listing parser on single lines without a server. The fixture prepares
 * folders and server, Conecta logs in and enters the backup folder, and the tests then compare
 * what the client reports with the files found on disk on both sides. Progress signals collect in
 * eventos and pass on to aoProgresso, through which a test can act in the middle of a transfer.
 * The TLS tests have a fixture of their own, with a certificate made beforehand.
 */
#include "platform/ftp/LeitorListagem.h"
#include "platform/ftp/ArquivosTeste.h"
#include "platform/ftp/ServidorFtp.h"
#include "platform/ftp/cFTP.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using zov::platform::cDirItem;
using zov::platform::cFTP;
using zov::platform::LeitorListagem;

namespace {

// Creates the application once, and only if none exists yet. The arguments are static because
// QCoreApplication keeps referring to argc and argv for as long as it lives; the object itself is
// never deleted.
QCoreApplication& Aplicacao() {
    static int argc = 1;
    static char nome[] = "test_platform_ftp";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication* app = qApp ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(app);
    return *QCoreApplication::instance();
}

const QString kUsuario = QStringLiteral("vortan01");
const QString kSenha = QStringLiteral("s3nh@ de teste");
constexpr qint64 kMiB = 1024 * 1024;

// A server folder with /public_html/backup/, a local folder, the server and a client.
class ClienteFtp : public ::testing::Test {
protected:
    // The application comes first, then the folders, and the server last, since it serves raiz. A
    // failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override {
        Aplicacao();
        ASSERT_TRUE(raiz.isValid() && local.isValid());
        ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("public_html/backup")));
        servidor = std::make_unique<ServidorFtp>(raiz.path(), kUsuario, kSenha);
        ASSERT_TRUE(servidor->Ativo()) << "pyftpdlib did not start";
        QObject::connect(&ftp, &cFTP::FileTransferProgress, [this](qint64 atual, qint64 total) {
            // The event is stored before the hook runs, so a hook that cancels or kills the server
            // still leaves its own event in the list.
            eventos.append({atual, total});
            if (aoProgresso) aoProgresso(atual);
        });
    }
    // The path on disk behind the server's backup folder: tests prepare and check remote files
    // through it without going through the client.
    QString Backup(const QString& nome) const { return raiz.filePath(QStringLiteral("public_html/backup/") + nome); }
    QString Local(const QString& nome) const { return local.filePath(nome); }
    // Enters the backup folder, so the tests can use bare remote names, and sets binary mode; a
    // test wanting another mode sets it afterwards.
    void Conecta() {
        ASSERT_TRUE(ftp.OpenConnection(servidor->Endereco(), kUsuario, kSenha)) << ftp.GetLastErrorMessage().toStdString();
        ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/public_html/backup/")));
        ftp.SetTransferBinary();
    }
    // Hidden files are listed too, so that a leftover temporary whose name starts with a dot would
    // also show.
    QStringList NomesLocais() const { return QDir(local.path()).entryList(QDir::Files | QDir::Hidden); }
    QStringList NomesNoServidor() const {
        return QDir(raiz.filePath(QStringLiteral("public_html/backup"))).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir raiz;
    QTemporaryDir local;
    std::unique_ptr<ServidorFtp> servidor;
    cFTP ftp;
    QList<std::pair<qint64, qint64>> eventos;
    // Empty unless a test sets it; called with the bytes moved so far.
    std::function<void(qint64 atual)> aoProgresso;
};

// --- Transfers in both connection modes ---------------------------------------------------------

class TransferenciaNosModos : public ClienteFtp, public ::testing::WithParamInterface<bool> {};

TEST_P(TransferenciaNosModos, SendsAndFetchesA20MBBackupByteForByteWithProgress) {
    // The mode is chosen before connecting. True means passive, matching the names given to the
    // cases below.
    GetParam() ? ftp.SetModePassive() : ftp.SetModeActive();
    Conecta();
    // 20 MiB is 20971520 bytes; the fixed seed makes the content the same on each run.
    const QByteArray dados = Aleatorios(20 * kMiB, 7);
    ASSERT_TRUE(Grava(Local(QStringLiteral("VEICULO041PB2026.dll")), dados));

    ASSERT_TRUE(ftp.FTPUploadFile(Local(QStringLiteral("VEICULO041PB2026.dll")), QStringLiteral("VEICULO041PB2026.dll")))
        << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(Le(Backup(QStringLiteral("VEICULO041PB2026.dll"))), dados);
    EXPECT_EQ(NomesNoServidor(), QStringList{QStringLiteral("VEICULO041PB2026.dll")}); // no temporary left
    ASSERT_GE(eventos.size(), 3);
    // The last event must say that all is done, current equal to total. Adding qint64(0) gives the
    // pair the same element type as the stored events.
    EXPECT_EQ(eventos.last(), std::make_pair(dados.size() + qint64(0), dados.size() + qint64(0)));
    // Progress may repeat a value but not go back, and the total is the full size from the first
    // event on.
    for (int i = 1; i < eventos.size(); ++i) {
        EXPECT_LE(eventos[i - 1].first, eventos[i].first);
        EXPECT_EQ(eventos[i].second, dados.size());
    }

    // Emptied so that the checks below see the download's events alone.
    eventos.clear();
    ASSERT_TRUE(ftp.FTPDownloadFile(Local(QStringLiteral("copia.dll")), QStringLiteral("VEICULO041PB2026.dll")))
        << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(Le(Local(QStringLiteral("copia.dll"))), dados);
    ASSERT_GE(eventos.size(), 3);
    EXPECT_EQ(eventos.last(), std::make_pair(dados.size() + qint64(0), dados.size() + qint64(0)));
    EXPECT_LE(eventos[eventos.size() - 2].first, dados.size());
    QStringList locais = NomesLocais();
    locais.sort();
    // Uppercase sorts before lowercase, so the original precedes the copy. The exact list also
    // proves that the download left no temporary behind.
    EXPECT_EQ(locais, (QStringList{QStringLiteral("VEICULO041PB2026.dll"), QStringLiteral("copia.dll")}));
}

INSTANTIATE_TEST_SUITE_P(AtivoEPassivo, TransferenciaNosModos, ::testing::Values(false, true),
                         [](const auto& caso) { return caso.param ? "Passivo" : "Ativo"; });

TEST_F(ClienteFtp, EmptyFileSendsWithOneEventAndIsNothingToFetch) {
    Conecta();
    ASSERT_TRUE(Grava(Local(QStringLiteral("vazio.txt")), QByteArray()));
    ASSERT_TRUE(ftp.FTPUploadFile(Local(QStringLiteral("vazio.txt")), QStringLiteral("vazio.txt")));
    // Nothing is moved, yet one event is still sent, with zero of zero, so a progress display gets
    // its end.
    EXPECT_EQ(eventos, (QList<std::pair<qint64, qint64>>{{0, 0}}));
    EXPECT_TRUE(QFileInfo::exists(Backup(QStringLiteral("vazio.txt"))));
    EXPECT_EQ(QFileInfo(Backup(QStringLiteral("vazio.txt"))).size(), 0);
    // An empty remote file is nothing to fetch.
    EXPECT_FALSE(ftp.FTPDownloadFile(Local(QStringLiteral("de volta.txt")), QStringLiteral("vazio.txt")));
    // The refused download must not leave an empty local file either.
    EXPECT_FALSE(QFileInfo::exists(Local(QStringLiteral("de volta.txt"))));

    // ASCII transfers run too (a Unix server and client leave the line ends as they are).
    ASSERT_TRUE(Grava(Backup(QStringLiteral("linhas.txt")), "um\ndois\n"));
    // Comes after Conecta, which had set binary.
    ftp.SetTransferASCII();
    ASSERT_TRUE(ftp.FTPDownloadFile(Local(QStringLiteral("ascii.txt")), QStringLiteral("linhas.txt")))
        << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(Le(Local(QStringLiteral("ascii.txt"))), QByteArray("um\ndois\n"));
}

// --- A transfer that does not finish -------------------------------------------------------------

struct Interrupcao {
    const char* nome;
    bool envio;    // upload, else download
    bool cancela;  // the user cancels, else the server dies
};

class TransferenciaInterrompida : public ClienteFtp, public ::testing::WithParamInterface<Interrupcao> {};

// Four cases, upload or download, each cancelled or cut by the server's death. In all of them the
// receiving side already holds a good file under the final name, and it must come out unchanged.
TEST_P(TransferenciaInterrompida, LeavesTheGoodBackupAndNoPartialFileUnderItsName) {
    const Interrupcao caso = GetParam();
    Conecta();
    // The two contents differ in size and seed, so a partly overwritten file could not pass for
    // the old one.
    const QByteArray antigo = Aleatorios(64 * 1024, 1);
    const QByteArray novo = Aleatorios(20 * kMiB, 2);
    const QString nome = QStringLiteral("VEICULO041PB2026.dll");
    // The good copy on the side that receives; the new one on the side that sends.
    ASSERT_TRUE(Grava(caso.envio ? Backup(nome) : Local(nome), antigo));
    ASSERT_TRUE(Grava(caso.envio ? Local(QStringLiteral("novo.dll")) : Backup(QStringLiteral("novo.dll")), novo));
    bool interrompeu = false;
    aoProgresso = [&](qint64 atual) {
        // Acts once, at the first event reaching 1 MiB of the 20, when data is certainly flowing
        // and the end is still far.
        if (interrompeu || atual < kMiB) return;
        interrompeu = true;
        caso.cancela ? ftp.Cancela() : servidor->Mata();
    };
    const bool ok = caso.envio ? ftp.FTPUploadFile(Local(QStringLiteral("novo.dll")), nome)
                               : ftp.FTPDownloadFile(Local(nome), QStringLiteral("novo.dll"));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(interrompeu);
    // Tells the two causes apart: true after the user's cancel, false when the server died.
    EXPECT_EQ(ftp.FoiCancelada(), caso.cancela);
    EXPECT_FALSE(ftp.GetLastErrorMessage().isEmpty());
    EXPECT_EQ(Le(caso.envio ? Backup(nome) : Local(nome)), antigo);
    if (caso.envio) {
        // A cancelled upload takes its temporary away; a dead server keeps it, under its own name.
        QStringList esperado{QStringLiteral("VEICULO041PB2026.dll")};
        // With the server dead the client can no longer ask for the removal, so the ".parcial"
        // file stays next to the good backup.
        if (!caso.cancela) esperado.prepend(QStringLiteral("VEICULO041PB2026.dll.parcial"));
        QStringList nomes = NomesNoServidor();
        nomes.sort();
        esperado.sort();
        EXPECT_EQ(nomes, esperado);
    } else {
        // On a download the temporary is local and within the client's reach, so it is gone in
        // both cases.
        EXPECT_EQ(NomesLocais(), QStringList{nome});
    }
    if (caso.cancela) { // the connection goes on serving
        EXPECT_NE(ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr) << ftp.GetLastErrorMessage().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TransferenciaInterrompida,
    ::testing::Values(Interrupcao{"EnvioCancelado", true, true}, Interrupcao{"EnvioServidorCaiu", true, false},
                      Interrupcao{"RecebimentoCancelado", false, true},
                      Interrupcao{"RecebimentoServidorCaiu", false, false}),
    [](const auto& caso) { return caso.param.nome; });

// --- Login, listing, size, errors ---------------------------------------------------------------

TEST_F(ClienteFtp, WrongPasswordFailsWithTheServersReplyAndTheRightOneConnects) {
    // The same client object is used again further down with the right password: a refused login
    // must not spoil it for the next attempt.
    EXPECT_FALSE(ftp.OpenConnection(servidor->Endereco(), kUsuario, QStringLiteral("errada")));
    EXPECT_FALSE(ftp.Conectado());
    EXPECT_EQ(ftp.GetLastErrorMessage(), QStringLiteral("O servidor recusou o usuário ou a senha. Resposta do servidor: "
                                                         "530 Authentication failed."));
    // With no connection the call fails with its own message, replacing the one about the
    // password.
    EXPECT_FALSE(ftp.FTPUploadFile(QStringLiteral("/etc/hostname"), QStringLiteral("x")));
    EXPECT_EQ(ftp.GetLastErrorMessage(), QStringLiteral("Não há conexão com o servidor."));
    EXPECT_TRUE(ftp.OpenConnection(servidor->Endereco(), kUsuario, kSenha));
    EXPECT_TRUE(ftp.Conectado());

    // The server object is kept after its process is killed because its address is still needed,
    // both to connect to and in the expected text.
    ServidorFtp* vivo = servidor.get();
    vivo->Mata();
    // A second client, since ftp is still logged in from before the kill. The two then show the
    // difference between never having connected and having lost the connection.
    cFTP outro;
    EXPECT_FALSE(outro.OpenConnection(vivo->Endereco(), kUsuario, kSenha));
    EXPECT_EQ(outro.GetLastErrorMessage(),
              QStringLiteral("Não foi possível conectar ao servidor %1: ele não respondeu ou recusou a conexão.")
                  .arg(vivo->Endereco()));
    EXPECT_FALSE(outro.ConexaoPerdida()); // never connected

    // A connection whose server goes away ends with the first request that finds it gone.
    EXPECT_FALSE(ftp.GetDirectoryListing(QStringLiteral("*.*")));
    EXPECT_FALSE(ftp.Conectado());
    EXPECT_TRUE(ftp.ConexaoPerdida());
    // Either wording is accepted, as a vanished server can show itself as silence or as a broken
    // connection.
    EXPECT_TRUE(ftp.GetLastErrorMessage().contains(QStringLiteral("não respondeu")) ||
                ftp.GetLastErrorMessage().contains(QLatin1String("foi perdida")))
        << ftp.GetLastErrorMessage().toStdString();
}

TEST_F(ClienteFtp, ListsTheFolderWithSizesFoldersAndFilterAndAnEmptyFolderAsNothing) {
    // The blank in the name is deliberate: listing, lookup and size must each take it as part of
    // the name.
    ASSERT_TRUE(Grava(Backup(QStringLiteral("atualizacao zov.exe")), QByteArray(510, 'x')));
    ASSERT_TRUE(Grava(Backup(QStringLiteral("VEICULO.dll")), Aleatorios(3 * 1024 * 1024 + 5, 3)));
    ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("public_html/backup/antigos")));
    ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("public_html/vazia")));
    Conecta();
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/public_html/backup/"));

    const auto* lista = ftp.GetDirectoryListing(QStringLiteral("*.*"));
    ASSERT_NE(lista, nullptr) << ftp.GetLastErrorMessage().toStdString();
    // Two files and one folder; the folder's own entry and its parent are not counted.
    ASSERT_EQ(lista->Count(), 3);
    const cDirItem* exe = lista->Item(QStringLiteral("atualizacao zov.exe"));
    ASSERT_NE(exe, nullptr);
    EXPECT_EQ(exe->FileSize, 510);
    EXPECT_TRUE(exe->Normal);
    EXPECT_FALSE(exe->Directory);
    // The listing gives the file's time to the minute.
    const QDateTime gravado = QFileInfo(Backup(QStringLiteral("atualizacao zov.exe"))).lastModified();
    // A file written at 16:49:56 may be listed as 16:49:00, 56 seconds away, hence a tolerance
    // just under a minute.
    EXPECT_LT(qAbs(exe->LastWriteTime.secsTo(gravado)), 60) << exe->LastWriteTime.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(lista->Item(QStringLiteral("VEICULO.dll"))->FileSize, 3 * 1024 * 1024 + 5);
    EXPECT_TRUE(lista->Item(QStringLiteral("antigos"))->Directory);

    // The filter leaves out the .exe and the folder. The result is also read through Directory(),
    // which holds the latest listing.
    ASSERT_NE(ftp.GetDirectoryListing(QStringLiteral("*.dll")), nullptr);
    EXPECT_EQ(ftp.Directory().Count(), 1);
    EXPECT_EQ(ftp.Directory().Item(0).Filename, QStringLiteral("VEICULO.dll"));

    // The size of a name with a blank is that file's, and a missing file leaves the last failure.
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("atualizacao zov.exe")), 510);
    EXPECT_FALSE(ftp.SetFTPDirectory(QStringLiteral("/nao existe/")));
    const QString falha = ftp.GetLastErrorMessage();
    EXPECT_TRUE(falha.startsWith(QLatin1String("O servidor recusou o acesso"))) << falha.toStdString();
    EXPECT_TRUE(falha.contains(QLatin1String("Resposta do servidor: 550"))) << falha.toStdString();
    // A missing file is answered with -1 and no new error text: the message saved from the refused
    // folder change must still be there.
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("nada.dll")), -1);
    EXPECT_EQ(ftp.GetLastErrorMessage(), falha);
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/public_html/backup/")); // unchanged

    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/public_html/vazia/")));
    // An empty folder gives null just as a failure does, and the entries of the previous listing
    // are gone from Directory().
    EXPECT_EQ(ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    EXPECT_EQ(ftp.Directory().Count(), 0);
}

TEST_F(ClienteFtp, FolderAndFileCommandsAndNamesThatWouldAddACommandAreRefused) {
    Conecta();
    ASSERT_TRUE(Grava(Backup(QStringLiteral("a.dll")), "abc"));
    EXPECT_TRUE(ftp.CreateFTPDirectory(QStringLiteral("nova")));
    EXPECT_TRUE(QFileInfo(Backup(QStringLiteral("nova"))).isDir());
    EXPECT_TRUE(ftp.RemoveFTPDirectory(QStringLiteral("nova")));
    EXPECT_FALSE(QFileInfo::exists(Backup(QStringLiteral("nova"))));
    EXPECT_TRUE(ftp.RenameFTPFile(QStringLiteral("a.dll"), QStringLiteral("b c.dll")));
    EXPECT_EQ(Le(Backup(QStringLiteral("b c.dll"))), QByteArray("abc"));
    // The line break would end the delete command and make the rest a second command to the
    // server. The name is refused whole, so the file is still there on the next line.
    EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("b c.dll\r\nRMD /public_html")));
    EXPECT_TRUE(QFileInfo::exists(Backup(QStringLiteral("b c.dll"))));
    EXPECT_TRUE(ftp.DeleteFTPFile(QStringLiteral("b c.dll")));
    EXPECT_FALSE(QFileInfo::exists(Backup(QStringLiteral("b c.dll"))));
    // Deleting again reaches the server, which answers 550 because the file no longer exists.
    EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("b c.dll")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().contains(QLatin1String("Resposta do servidor: 550")))
        << ftp.GetLastErrorMessage().toStdString();
}

// --- TLS ---------------------------------------------------------------------------------------

class ClienteFtpTls : public ::testing::Test {
protected:
    void SetUp() override {
        Aplicacao();
        ASSERT_TRUE(raiz.isValid() && chaves.isValid());
        // The certificate is made before the server that presents it. The tls member is declared
        // ahead of servidor, so it outlives the server that was given its address.
        ASSERT_TRUE(CriaCertificado(chaves.path(), &tls));
        servidor = std::make_unique<ServidorFtp>(raiz.path(), kUsuario, kSenha, &tls);
        ASSERT_TRUE(servidor->Ativo());
    }
    QTemporaryDir raiz;
    QTemporaryDir chaves;
    ServidorFtp::Tls tls;
    std::unique_ptr<ServidorFtp> servidor;
};

// The control connection is checked here; pyftpdlib's TLS data connections do not work with
// libcurl (the curl command fails the same way), so transfers over TLS are not exercised.
TEST_F(ClienteFtpTls, AServerOfferingTLSGetsTheLoginEncrypted) {
    cFTP ftp;
    // Set before connecting: the test certificate verifies only if its own authority is known to
    // the client.
    ftp.DefineAutoridades(tls.certificado);
    ASSERT_TRUE(ftp.OpenConnection(servidor->Endereco(), kUsuario, kSenha)) << ftp.GetLastErrorMessage().toStdString();
    ASSERT_TRUE(Grava(raiz.filePath(QStringLiteral("a.dll")), "conteudo"));
    // "conteudo" is 8 bytes long. The request also gives the log a command that comes after the
    // login.
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("a.dll")), 8);
    const QString registro = servidor->Registro(QStringLiteral("SIZE"));
    const qsizetype auth = registro.indexOf(QLatin1String("<- AUTH"));
    const qsizetype user = registro.indexOf(QLatin1String("<- USER"));
    // Needed before the comparison: a missing AUTH would be -1 and so count as earlier than USER.
    // With auth at 0 or more, auth < user also proves that USER is present.
    ASSERT_GE(auth, 0) << registro.toStdString();
    EXPECT_LT(auth, user);
    EXPECT_TRUE(registro.contains(QLatin1String("234 AUTH"))) << registro.toStdString();
    EXPECT_TRUE(registro.contains(QLatin1String("<- PROT P"))) << registro.toStdString();
}

TEST_F(ClienteFtpTls, ACertificateThatDoesNotVerifyStopsBeforeTheUserAndPasswordAreSent) {
    cFTP ftp; // the system's authorities do not know the test certificate
    EXPECT_FALSE(ftp.OpenConnection(servidor->Endereco(), kUsuario, kSenha));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("O certificado de segurança do servidor")))
        << ftp.GetLastErrorMessage().toStdString();
    // The client has given up: everything it sent has been logged once AUTH is.
    const QString registro = servidor->Registro(QStringLiteral("<- AUTH"));
    // AUTH in the log shows that the client did reach the TLS step, so the absence of USER and
    // PASS below is not just an empty log.
    EXPECT_TRUE(registro.contains(QLatin1String("AUTH"))) << registro.toStdString();
    EXPECT_FALSE(registro.contains(QLatin1String("USER")));
    EXPECT_FALSE(registro.contains(QLatin1String("PASS")));
}

// --- Listing lines -----------------------------------------------------------------------------

TEST(LeitorListagem, ReadsMlsdAndUnixLines) {
    // The name is everything after the first blank, inner blanks included, without the trailing
    // carriage return. The time is in UTC, and perm=r, with no right to write, sets the read-only
    // bit: 0x80 | 0x1 = 0x81.
    const auto mlsd = LeitorListagem::LinhaMlsd("modify=20261213164956;perm=r;size=6;type=file;unique=fe; a b.txt\r");
    ASSERT_TRUE(mlsd);
    EXPECT_EQ(mlsd->nome, QStringLiteral("a b.txt"));
    EXPECT_EQ(mlsd->tamanho, 6);
    EXPECT_EQ(mlsd->modificacao.toUTC(), QDateTime(QDate(2026, 12, 13), QTime(16, 49, 56), Qt::UTC));
    EXPECT_EQ(mlsd->atributos, 0x80u | 0x1u); // normal, read-only
    // The entry for the listed folder itself yields nothing, while an ordinary subfolder yields
    // the folder bit alone.
    EXPECT_FALSE(LeitorListagem::LinhaMlsd("type=cdir;modify=20261213164956; /public_html"));
    EXPECT_EQ(LeitorListagem::LinhaMlsd("type=dir;modify=20261213164956; antigos")->atributos, 0x10u);

    // A Unix line without a year is dated from this moment. December 13 of 2026 would lie ahead of
    // January 10, 2026, so the line belongs to 2025.
    const QDateTime agora(QDate(2026, 1, 10), QTime(12, 0));
    const auto recente = LeitorListagem::LinhaUnix("-rw-r--r--   1 root  root   6 Dec 13 16:49 a  b.txt", agora);
    ASSERT_TRUE(recente);
    // Both blanks inside the name are kept, though runs of blanks separate the columns before it.
    EXPECT_EQ(recente->nome, QStringLiteral("a  b.txt"));
    EXPECT_EQ(recente->modificacao, QDateTime(QDate(2025, 12, 13), QTime(16, 49))); // last year's December
    // A line with a year has no time of day, so just the date is compared. The folder has no write
    // permission, yet it gets 0x10 without the read-only bit.
    const auto antigo = LeitorListagem::LinhaUnix("dr-xr-xr-x 2 u g 4096 Mar  3  2021 antigos", agora);
    ASSERT_TRUE(antigo);
    EXPECT_EQ(antigo->atributos, 0x10u);
    EXPECT_EQ(antigo->modificacao.date(), QDate(2021, 3, 3));
    // The summary line and the parent folder's entry are not files, and neither gives a result.
    EXPECT_FALSE(LeitorListagem::LinhaUnix("total 12", agora));
    EXPECT_FALSE(LeitorListagem::LinhaUnix("drwxr-xr-x 2 u g 4096 Mar  3  2021 ..", agora));
}

} // namespace
