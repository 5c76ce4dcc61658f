// The program's other files written for the user: the settings file, the saved queries, the mark of
// the day's maintenance and a file unpacked from an archive into the work folder. Each goes through
// the one writer (beside its name, on the disk, renamed, the folder on the disk), so a flush the
// system refuses, of the file or of its folder, a full disk (a tmpfs of the test's own) and a folder
// without the right to write are told with the file or folder and the cause, and leave the earlier
// file of the name as it was and no temporary behind. The settings and the queries first take a
// lock file beside theirs: its failures are told the same way, and so is a lock that another
// station keeps.
#include "admin/backup/ServicosZip.h"
#include "apoio/DiscoPequeno.h"
#include "apoio/Espera.h"
#include "core/base/Ini.h"
#include "engine/disco/Costuras.h"
#include "engine/motivo/MotivoDoSistema.h"
#include "shell/ferramentas/ConsultasSalvas.h"
#include "shell/sessao/PreparaSessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

#include <sys/fsuid.h>

namespace {

using zov::teste::DiscoPequeno;

QStringList gAvisos; // what the writers logged

void GuardaAviso(QtMsgType, const QMessageLogContext&, const QString& texto) {
    gAvisos << texto;
}

// The warnings logged while it lives.
struct AvisosGuardados {
    AvisosGuardados() {
        gAvisos.clear();
        anterior = qInstallMessageHandler(&GuardaAviso);
    }
    ~AvisosGuardados() { qInstallMessageHandler(anterior); }
    QtMessageHandler anterior;
};

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(não há)");
}

bool Escreve(const QString& arquivo, const QByteArray& dados) {
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

QStringList Nomes(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A writer of the program: its file in the folder, the earlier file of that name (none when empty)
// and how the program writes a new one; what it said (its message and what it logged).
struct Gravador {
    const char* nome;
    QString arquivo;
    QByteArray anterior;
    std::function<QString(const QString& pasta)> grava;
    // The lock file it takes beside its file before writing; empty when none.
    QString trava;
};

const QByteArray kIniAnterior = "[Geral]\r\nChave=antiga\r\n";

std::vector<Gravador> Gravadores(const QString& arquivoZip) {
    return {
        {"Configuracoes", QStringLiteral("ZOV.INI"), kIniAnterior,
         [](const QString& pasta) {
             return zov::core::GravaIni(QStringLiteral("Geral"), QStringLiteral("Chave"),
                                        QStringLiteral("nova"),
                                        QDir(pasta).filePath(QStringLiteral("ZOV.INI")))
                        ? QString()
                        : QStringLiteral("recusada");
         },
         QStringLiteral("ZOV.INI.lock")},
        {"Consultas", QStringLiteral("CONSULTAS.INI"), kIniAnterior,
         [](const QString& pasta) {
             const zov::shell::ConsultasSalvas consultas(
                 QDir(pasta).filePath(QStringLiteral("CONSULTAS.INI")));
             zov::shell::ConsultasSalvas::Gravacao g;
             g.nome = QStringLiteral("Veículos");
             g.dono = QStringLiteral("*TODOS*");
             g.arquivoBanco = QStringLiteral("VEICULO.MDB");
             g.sql = QStringLiteral("SELECT * FROM Veiculos");
             // What the windows' boxes join: the file, the cause, and what could not be put back;
             // what the keys' writes logged is not seen by the user.
             const QString dito = consultas.Grava(g) ? QString()
                                                     : consultas.Arquivo() + consultas.MotivoAposDoisPontos() +
                                                           u' ' + consultas.NaoReposto();
             gAvisos.clear();
             return dito;
         },
         QStringLiteral("CONSULTAS.INI.consultas.lock")},
        {"MarcaDoDia",
         QStringLiteral("04_03_2026.DTS"),
         {},
         [](const QString& pasta) {
             zov::shell::PreparaSessao sessao;
             sessao.hoje = QDate(2026, 3, 4);
             sessao.pastaMarca = pasta;
             sessao.manutencao = [] { return true; };
             QString dito;
             const auto avisa = sessao.avisa.EmTeste([&](const QString& texto) { dito = texto; });
             sessao.ManutencaoDoDia();
             return dito;
         }},
        {"Descompactado", QStringLiteral("DADOS.TXT"), "os dados anteriores",
         [arquivoZip](const QString& pasta) {
             return zov::admin::ServicosZip::Descompacta(arquivoZip, QStringLiteral("*.*"), pasta, false);
         }},
    };
}

// While it lives, this thread reaches files as a user without rights of its own (root loses its
// right to write anywhere), so that a folder's mode is what decides.
struct ComoOutroUsuario {
    ComoOutroUsuario() {
        ::setfsgid(65534);
        ::setfsuid(65534);
    }
    ~ComoOutroUsuario() {
        ::setfsuid(0);
        ::setfsgid(0);
    }
};

// Another station holding a lock file until it ends.
class OutraEstacao {
public:
    explicit OutraEstacao(const QString& trava) {
        m_processo.setProgram(QStringLiteral(ZOV_TEST_BIN_DIR "/trava_arquivo_estacao"));
        m_processo.setArguments({trava});
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start();
        while (m_processo.waitForStarted(zov::teste::kGuardaMs) && !m_processo.canReadLine() &&
               m_processo.state() == QProcess::Running)
            m_processo.waitForReadyRead(zov::teste::kGuardaMs);
        m_pronta = QString::fromUtf8(m_processo.readLine()).trimmed() == QStringLiteral("pronto");
    }
    ~OutraEstacao() {
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(zov::teste::kGuardaMs)) m_processo.kill();
    }
    bool Pronta() const { return m_pronta; }

private:
    QProcess m_processo;
    bool m_pronta = false;
};

// A flush the system refuses, of the new file or of its folder after the rename, a disk full
// before the writer starts, a folder without the right to write and a lock file that another
// station holds past the wait: each writer says which file (or, for the work folder, which folder)
// and why, and the folder holds the earlier file as it was and nothing else. Without a failure the
// new file takes the name.
TEST(GravadoresDoPrograma, AFailureIsToldAndLeavesTheEarlierFile) {
    enum class Falha { Nenhuma, Arquivo, Pasta, DiscoCheio, SemDireito, TravaDeOutro };
    struct Caso {
        const char* nome;
        Falha falha;
    };
    const Caso casos[] = {
        {"SemFalha", Falha::Nenhuma},
        {"ArquivoNoDisco", Falha::Arquivo},
        {"PastaNoDisco", Falha::Pasta},
        {"DiscoCheio", Falha::DiscoCheio},
        {"PastaSemDireito", Falha::SemDireito},
        {"TravaDeOutraEstacao", Falha::TravaDeOutro},
    };
    QTemporaryDir origem;
    ASSERT_TRUE(origem.isValid());
    const QString dados = origem.filePath(QStringLiteral("DADOS.TXT"));
    ASSERT_TRUE(Escreve(dados, QByteArray(64 * 1024, 'n')));
    const QString zip = origem.filePath(QStringLiteral("dados.zip"));
    ASSERT_EQ(zov::admin::ServicosZip::Compacta(zip, dados), QString());
    // The archive is read by the user without rights as well.
    ASSERT_TRUE(QFile::setPermissions(origem.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                         QFile::ExeOther));

    for (const Caso& c : casos) {
        for (const Gravador& g : Gravadores(zip)) {
            SCOPED_TRACE(std::string(c.nome) + "/" + g.nome);
            if (c.falha == Falha::TravaDeOutro && g.trava.isEmpty()) continue;
            std::optional<DiscoPequeno> disco;
            std::optional<QTemporaryDir> temporaria;
            QString pasta;
            if (c.falha == Falha::DiscoCheio) {
                disco.emplace(1 << 20);
                if (!disco->Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (the test needs root)";
                pasta = disco->Pasta();
            } else {
                temporaria.emplace();
                ASSERT_TRUE(temporaria->isValid());
                pasta = temporaria->path();
            }
            const QString arquivo = QDir(pasta).filePath(g.arquivo);
            if (!g.anterior.isEmpty()) {
                ASSERT_TRUE(Escreve(arquivo, g.anterior));
            }
            if (c.falha == Falha::DiscoCheio) {
                ASSERT_TRUE(disco->Enche());
            }
            if (c.falha == Falha::SemDireito) {
                ASSERT_TRUE(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            }
            std::optional<OutraEstacao> outra;
            if (c.falha == Falha::TravaDeOutro) {
                outra.emplace(QDir(pasta).filePath(g.trava));
                ASSERT_TRUE(outra->Pronta());
            }
            const QStringList antes = Nomes(pasta);
            const auto falhas =
                zov::engine::costuras::FalhaAoGravarNoDisco.EmTeste([&](const QString& caminho) {
                    const bool falha =
                        c.falha == (QFileInfo(caminho).isDir() ? Falha::Pasta : Falha::Arquivo);
                    return falha ? EIO : 0;
                });
            QString dito;
            {
                const AvisosGuardados avisos;
                std::optional<ComoOutroUsuario> usuario;
                if (c.falha == Falha::SemDireito) usuario.emplace();
                dito = g.grava(pasta);
                dito += gAvisos.join(u'\n');
            }
            if (c.falha == Falha::Nenhuma) {
                EXPECT_EQ(dito, QString());
                EXPECT_NE(Conteudo(arquivo), g.anterior);
                EXPECT_TRUE(QFileInfo::exists(arquivo));
                continue;
            }
            const int erro = c.falha == Falha::DiscoCheio ? ENOSPC : c.falha == Falha::SemDireito ? EACCES : EIO;
            const bool pelaPasta = QByteArray(g.nome) == "Descompactado";
            if (c.falha == Falha::TravaDeOutro)
                EXPECT_TRUE(dito.contains(QStringLiteral("outra estação está gravando o arquivo"))) << dito.toStdString();
            else if (pelaPasta && c.falha == Falha::DiscoCheio)
                EXPECT_TRUE(dito.contains(QStringLiteral("Não há espaço livre suficiente no disco")))
                    << dito.toStdString();
            else
                EXPECT_TRUE(dito.contains(zov::engine::MotivoDoErrno(erro))) << dito.toStdString();
            EXPECT_TRUE(dito.contains(QDir::toNativeSeparators(pelaPasta ? pasta : arquivo)))
                << dito.toStdString();
            EXPECT_EQ(Conteudo(arquivo), g.anterior.isEmpty() ? QByteArray("(não há)") : g.anterior);
            EXPECT_EQ(Nomes(pasta), antes);
        }
    }
}

// A save or a delete of queries that fails after its first key changed the file puts the file back
// as it was and says why (also where the delete went on past a key it could not remove); when
// putting it back fails too, it says so, with the file and the cause.
TEST(GravadoresDoPrograma, AQueryThatFailsHalfWayPutsTheFileBackOrSaysItCouldNot) {
    struct Caso {
        const char* nome;
        bool apaga;      // deletes the first of two queries, the second moving down, instead of saving
        bool voltaFalha; // every flush after the first fails, the putting back's too
    };
    const Caso casos[] = {{"GravaReposto", false, false}, {"GravaNaoReposto", false, true}, {"ApagaReposto", true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("CONSULTAS.INI"));
        ASSERT_TRUE(Escreve(arquivo, kIniAnterior));
        const zov::shell::ConsultasSalvas consultas(arquivo);
        zov::shell::ConsultasSalvas::Gravacao g;
        g.nome = QStringLiteral("Veículos");
        g.sql = QStringLiteral("SELECT * FROM Veiculos");
        if (c.apaga) {
            ASSERT_TRUE(consultas.Grava(g));
            zov::shell::ConsultasSalvas::Gravacao outra = g;
            outra.nome = QStringLiteral("Motoristas");
            outra.sql = QStringLiteral("SELECT * FROM Motoristas");
            ASSERT_TRUE(consultas.Grava(outra));
        }
        const QByteArray anterior = Conteudo(arquivo);
        int flushes = 0;
        const auto falhas = zov::engine::costuras::FalhaAoGravarNoDisco.EmTeste([&](const QString& caminho) {
            if (QFileInfo(caminho).isDir()) return 0;
            ++flushes;
            return flushes == 2 || (c.voltaFalha && flushes > 2) ? EIO : 0;
        });
        const AvisosGuardados avisos;
        EXPECT_FALSE(c.apaga ? consultas.Apaga(g.nome) : consultas.Grava(g));
        EXPECT_EQ(consultas.Motivo(), zov::engine::MotivoDoErrno(EIO));
        if (c.voltaFalha) {
            const QString dito = consultas.NaoReposto();
            EXPECT_TRUE(dito.contains(QDir::toNativeSeparators(arquivo))) << dito.toStdString();
            EXPECT_TRUE(dito.contains(zov::engine::MotivoDoErrno(EIO))) << dito.toStdString();
            EXPECT_NE(Conteudo(arquivo), anterior);
        } else {
            EXPECT_EQ(consultas.NaoReposto(), QString());
            EXPECT_EQ(Conteudo(arquivo), anterior);
        }
        EXPECT_EQ(Nomes(pasta.path()), QStringList{QStringLiteral("CONSULTAS.INI")});
    }
}

} // namespace
