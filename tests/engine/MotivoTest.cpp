// The system's causes in Portuguese: errno, a file's error and SQLite's failures are worded in one
// place, and what the system, Qt and SQLite say in English never reaches the user.
#include "BancoDeTeste.h"

#include "apoio/BancoEmUtf16.h"
#include "engine/ErroDoSqlite.h"
#include "engine/Workspace.h"
#include "engine/motivo/MotivoDoSistema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace zov::engine {
namespace {

using teste::BancoDeTeste;

struct CasoErrno {
    const char* nome;
    int erro;
    const char* texto;
};

class MotivoDoErrnoTest : public ::testing::TestWithParam<CasoErrno> {};

// Said the same way from the number, from Qt's text of it and from the system's.
TEST_P(MotivoDoErrnoTest, EmPortuguesDoNumeroEDosTextosDoSistema) {
    const CasoErrno& c = GetParam();
    const QString esperado = QString::fromUtf8(c.texto);
    EXPECT_EQ(MotivoDoErrno(c.erro), esperado);
    EXPECT_EQ(MotivoDoTexto(qt_error_string(c.erro)), esperado) << qt_error_string(c.erro).toStdString();
    EXPECT_EQ(MotivoDoTexto(QString::fromLocal8Bit(std::strerror(c.erro))), esperado);
    EXPECT_EQ(ErrnoDoTexto(qt_error_string(c.erro)), c.erro);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, MotivoDoErrnoTest,
    ::testing::Values(CasoErrno{"DiscoCheio", ENOSPC, "não há espaço livre no disco"},
                      CasoErrno{"NaoExiste", ENOENT, "o arquivo ou a pasta não existe"},
                      CasoErrno{"SemPermissao", EACCES, "o sistema não tem permissão de acesso ao arquivo ou à pasta"},
                      CasoErrno{"SoLeitura", EROFS, "o disco ou a pasta só permite leitura"},
                      CasoErrno{"NomeLongo", ENAMETOOLONG,
                                "o nome do arquivo é longo demais para o sistema de arquivos (no máximo 255 bytes por "
                                "nome)"},
                      CasoErrno{"ErroDeDisco", EIO,
                                "erro de leitura ou gravação no disco (falha do disco ou da conexão com a pasta de "
                                "rede)"},
                      CasoErrno{"Pasta", EISDIR, "é uma pasta, não um arquivo"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// A text that is no errno's comes back as it was; an errno without words of its own names its number.
TEST(MotivoDoTexto, OutrosTextosFicamComoVieram) {
    EXPECT_EQ(MotivoDoTexto(QStringLiteral("o arquivo já existe")), QStringLiteral("o arquivo já existe"));
    EXPECT_EQ(ErrnoDoTexto(QString()), 0);
    EXPECT_EQ(MotivoDoErrno(EDOM), QStringLiteral("erro número %1 do sistema").arg(EDOM));
}

// Real failures of files, as Qt reports them.
TEST(MotivoDoArquivo, FalhasReaisDeArquivos) {
    QTemporaryDir pasta;
    QFile ausente(pasta.filePath(QStringLiteral("ausente.txt")));
    ASSERT_FALSE(ausente.open(QIODevice::ReadOnly));
    EXPECT_EQ(ErrnoDoArquivo(ausente), ENOENT) << ausente.errorString().toStdString();
    EXPECT_EQ(MotivoDoArquivo(ausente), QStringLiteral("o arquivo ou a pasta não existe"));

    QFile longo(pasta.filePath(QString(300, u'n')));
    ASSERT_FALSE(longo.open(QIODevice::WriteOnly));
    EXPECT_EQ(ErrnoDoArquivo(longo), ENAMETOOLONG) << longo.errorString().toStdString();

    QFile pastaComoArquivo(pasta.path());
    ASSERT_FALSE(pastaComoArquivo.open(QIODevice::WriteOnly));
    EXPECT_EQ(MotivoDoArquivo(pastaComoArquivo), QStringLiteral("é uma pasta, não um arquivo"))
        << pastaComoArquivo.errorString().toStdString();

    // The system's device that is always full.
    QFile cheio(QStringLiteral("/dev/full"));
    ASSERT_TRUE(cheio.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(cheio.write(QByteArray(4096, 'x')), -1);
    EXPECT_EQ(ErrnoDoArquivo(cheio), ENOSPC) << cheio.errorString().toStdString();
    EXPECT_EQ(MotivoDoArquivo(cheio), QStringLiteral("não há espaço livre no disco"));

    QFile semErro(pasta.filePath(QStringLiteral("novo.txt")));
    ASSERT_TRUE(semErro.open(QIODevice::WriteOnly));
    EXPECT_EQ(MotivoDoArquivo(semErro), QString());
}

struct CasoSqlite {
    const char* nome;
    int codigo;
    const char* texto; // the cause in the engine's sentence
};

class ErroDeSistemaDoSqlite : public ::testing::TestWithParam<CasoSqlite> {};

// SQLite's failures of the system ("disk I/O error", "attempt to write a readonly database") reach
// the user as a Portuguese sentence naming the file.
TEST_P(ErroDeSistemaDoSqlite, NomeiaOArquivoEACausaEmPortugues) {
    const CasoSqlite& c = GetParam();
    const QString arquivo = QDir::temp().filePath(QStringLiteral("VEICULO.MDB"));
    const DbError e = ErroDoSqlite(nullptr, c.codigo, nullptr, arquivo);
    EXPECT_EQ(e.descricao(), QStringLiteral("Erro no arquivo de dados '%1': %2.").arg(arquivo, QString::fromUtf8(c.texto)));
    EXPECT_FALSE(e.descricao().contains(QString::fromUtf8(sqlite3_errstr(c.codigo)))) << sqlite3_errstr(c.codigo);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ErroDeSistemaDoSqlite,
    ::testing::Values(CasoSqlite{"Leitura", SQLITE_IOERR_READ, "erro de leitura no disco"},
                      CasoSqlite{"Gravacao", SQLITE_IOERR_WRITE, "erro de gravação no disco"},
                      CasoSqlite{"Fsync", SQLITE_IOERR_FSYNC, "o disco não confirmou a gravação"},
                      CasoSqlite{"Generico", SQLITE_IOERR, "erro de leitura ou gravação no disco"},
                      CasoSqlite{"SoLeitura", SQLITE_READONLY,
                                 "o banco de dados está aberto só para leitura, ou o arquivo, a sua pasta ou o disco "
                                 "não permitem gravar"},
                      CasoSqlite{"Permissao", SQLITE_PERM, "o sistema não tem permissão de acesso ao arquivo"},
                      CasoSqlite{"Travas", SQLITE_PROTOCOL, "o disco ou a pasta de rede não mantém as travas do arquivo"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// A real "disk I/O error": the journal's name taken by a folder, which SQLite cannot read.
TEST(ErroDeSistemaDoSqlite, UmErroDeDiscoRealEmPortugues) {
    BancoDeTeste b;
    b.inserePessoa(QStringLiteral("A"), QStringLiteral("B"));
    b.db->Close();
    ASSERT_TRUE(QDir().mkdir(b.arquivo + QStringLiteral("-journal")));
    try {
        auto db = b.engine.Workspaces(0).OpenDatabase(b.arquivo);
        db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa"));
        FAIL() << "a folder in the journal's place was read";
    } catch (const DbError& e) {
        const QString texto = e.descricao();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Erro no arquivo de dados '%1': erro de").arg(b.arquivo)))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QLatin1String("I/O"))) << texto.toStdString();
    }
}

// A file another tool made with its texts in UTF-16 is refused at opening with that cause, not
// read as texts holding NUL characters.
TEST(CodificacaoDoArquivo, UmBancoEmUtf16ERecusadoNaAbertura) {
    for (const char* codificacao : {"UTF-16le", "UTF-16be"}) {
        SCOPED_TRACE(codificacao);
        BancoDeTeste b;
        b.inserePessoa(QStringLiteral("Souza"), QStringLiteral("Ana"));
        b.db->Close();
        const QString utf16 = b.pasta.filePath(QStringLiteral("UTF16.MDB"));
        ASSERT_EQ(zov::teste::CopiaEmUtf16(b.arquivo, utf16, QLatin1String(codificacao)), QString());
        ASSERT_EQ(teste::sqlite3(utf16, QStringLiteral("PRAGMA encoding")), QLatin1String(codificacao));
        try {
            auto db = b.engine.Workspaces(0).OpenDatabase(utf16);
            FAIL() << "opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.numero(), Erro::FormatoNaoReconhecido);
            EXPECT_EQ(e.descricao(),
                      QStringLiteral("O arquivo de dados '%1' guarda os seus textos na codificação %2, e não na deste "
                                     "sistema (UTF-8): ele foi feito ou convertido por outro programa, e o sistema não "
                                     "o usa.")
                          .arg(utf16, QLatin1String(codificacao)));
        }
        // The file of the system opens as before.
        EXPECT_NO_THROW(b.engine.Workspaces(0).OpenDatabase(b.arquivo));
    }
}

} // namespace
} // namespace zov::engine
