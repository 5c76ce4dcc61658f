// Moves of a database's files that the system refuses, flushes that fail, and a damaged database
// beside whole copies of its data: what stays on the disk (read back with the stock sqlite3 shell)
// and what the user is told.

#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/ManutencaoDiaria.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/DbError.h"
#include "engine/Tipos.h"
#include "engine/disco/Costuras.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopedValueRollback>

#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace zov::core;
using zov::core::teste::UnidadeDeTeste;
using zov::engine::DbError;
namespace costuras = zov::engine::costuras;

namespace {

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The codes of Natureza as the stock sqlite3 shell reads them from the file ("" when it cannot).
QString Naturezas(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), arquivo, QStringLiteral("SELECT Codigo_n FROM Natureza")});
    if (!p.waitForFinished(zov::teste::kGuardaMs) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A unit whose fleet database holds the row of Natureza '123', everything closed.
class ComUmaLinha : public ::testing::Test {
protected:
    ComUmaLinha() { u.executa(0, QStringLiteral("INSERT INTO Natureza (Codigo_n) VALUES ('123')")); }

    UnidadeDeTeste u;
    const QString mdb = u.arquivo(0), pak = u.arquivo(0, QStringLiteral("PAK")), bak = u.arquivo(0, QStringLiteral("BAK"));
    const QString pasta = QFileInfo(mdb).absolutePath();
};

// The compaction's swap, one step of it failing: the database stays whole under its name (or, when
// even the undo is refused, whole in "PAK" and "BAK", which the next opening puts back), and the
// message names the file and the system's cause.
enum class Passo { PrimeiraTroca, SegundaTroca, SegundaTrocaSemVolta, CopiaNoDisco, PastaNoDisco };

struct CasoTroca {
    const char* nome;
    Passo passo;
    const char* texto; // %1 the database, %2 "PAK", %3 "BAK", %4 the folder
    bool compactado;   // the compacted file is the database (else the database's own bytes, or none)
    bool restaMdb, restaPak, restaBak;
};

class TrocaRecusadaTest : public ComUmaLinha, public ::testing::WithParamInterface<CasoTroca> {};

TEST_P(TrocaRecusadaTest, DadosFicamOndeEstavamEACausaEDita) {
    const CasoTroca& c = GetParam();
    const QByteArray antes = Conteudo(mdb);
    QStringList recusas; // "de>para" the seam refuses once each
    switch (c.passo) {
    case Passo::PrimeiraTroca: recusas = {mdb + QStringLiteral(">") + bak}; break;
    case Passo::SegundaTroca: recusas = {pak + QStringLiteral(">") + mdb}; break;
    case Passo::SegundaTrocaSemVolta: recusas = {pak + QStringLiteral(">") + mdb, bak + QStringLiteral(">") + mdb}; break;
    default: break;
    }
    auto renomeia = costuras::FalhaAoRenomear.EmTeste([&](const QString& de, const QString& para) {
        return recusas.removeOne(de + QStringLiteral(">") + para) ? EPERM : 0;
    });
    const QString naoGrava = c.passo == Passo::CopiaNoDisco ? pak : c.passo == Passo::PastaNoDisco ? pasta : QString();
    auto grava = costuras::FalhaAoGravarNoDisco.EmTeste([&](const QString& caminho) {
        return caminho == naoGrava ? EIO : 0;
    });

    try {
        TrocaCompactacao(mdb, ConexaoBanco(0)).Compacta();
        ADD_FAILURE() << "the compaction did not tell the failure";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero(), 3043);
        QString texto = QString::fromUtf8(c.texto);
        texto.replace(QStringLiteral("%1"), mdb).replace(QStringLiteral("%2"), pak).replace(QStringLiteral("%3"), bak);
        EXPECT_EQ(e.descricao().toStdString(), texto.replace(QStringLiteral("%4"), pasta).toStdString());
    }
    EXPECT_TRUE(recusas.isEmpty()) << "a refused rename was never tried";

    EXPECT_EQ(QFileInfo::exists(mdb), c.restaMdb);
    EXPECT_EQ(QFileInfo::exists(pak), c.restaPak);
    EXPECT_EQ(QFileInfo::exists(bak), c.restaBak);
    if (c.restaMdb) {
        EXPECT_EQ(Naturezas(mdb), QStringLiteral("123"));
        if (!c.compactado) {
            EXPECT_EQ(Conteudo(mdb), antes) << "the database is not the file it was";
        }
    }
    if (c.restaBak) {
        EXPECT_EQ(Conteudo(bak), antes);
    }
    if (c.restaPak) {
        EXPECT_EQ(Naturezas(pak), QStringLiteral("123"));
    }
    // The next opening finds the data (and puts them back when the database is missing).
    std::optional<DbError> falha;
    ASSERT_TRUE(AbreBancos(falha)) << falha->descricao().toStdString();
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT Codigo_n FROM Natureza")), QStringList{QStringLiteral("123")});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TrocaRecusadaTest,
    ::testing::Values(
        CasoTroca{"PrimeiraTroca", Passo::PrimeiraTroca,
                  "Não foi possível renomear o arquivo '%1' para '%3': o sistema não tem permissão de acesso ao "
                  "arquivo ou à pasta. O banco de dados continua como estava.",
                  false, true, false, false},
        CasoTroca{"SegundaTroca", Passo::SegundaTroca,
                  "Não foi possível renomear o arquivo '%2' para '%1': o sistema não tem permissão de acesso ao "
                  "arquivo ou à pasta. O banco de dados continua como estava.",
                  false, true, false, false},
        CasoTroca{"SegundaTrocaSemVolta", Passo::SegundaTrocaSemVolta,
                  "Não foi possível renomear o arquivo '%2' para '%1': o sistema não tem permissão de acesso ao "
                  "arquivo ou à pasta. Nem o arquivo '%3' pôde voltar ao seu nome: o sistema não tem permissão de "
                  "acesso ao arquivo ou à pasta. Os dados estão inteiros em '%3' e em '%2'; a próxima abertura do "
                  "sistema põe um deles no lugar do banco de dados.",
                  false, false, true, true},
        CasoTroca{"CopiaNoDisco", Passo::CopiaNoDisco,
                  "Não foi possível gravar no disco a cópia compactada '%2': erro de leitura ou gravação no disco "
                  "(falha do disco ou da conexão com a pasta de rede). O banco de dados continua como estava.",
                  false, true, false, false},
        CasoTroca{"PastaNoDisco", Passo::PastaNoDisco,
                  "O banco de dados '%1' foi compactado, mas o sistema não confirmou a gravação da pasta '%4' no "
                  "disco: erro de leitura ou gravação no disco (falha do disco ou da conexão com a pasta de rede).",
                  true, true, false, true}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// The daily maintenance shows the swap's own words, not only a number.
TEST_F(ComUmaLinha, ManutencaoDizACausaDaTrocaRecusada) {
    auto renomeia = costuras::FalhaAoRenomear.EmTeste(
        [&](const QString& de, const QString&) { return de == mdb ? EPERM : 0; });
    ASSERT_TRUE(AbreBancos(false));
    EXPECT_FALSE(ManutencaoDiaria());
    ASSERT_EQ(u.avisos, std::vector<int>{120});
    EXPECT_EQ(u.textosAvisos.value(0),
              QStringLiteral("Não foi possível renomear o arquivo '%1' para '%2': o sistema não tem permissão de "
                             "acesso ao arquivo ou à pasta. O banco de dados continua como estava. (3043)")
                  .arg(mdb, bak));
    EXPECT_TRUE(BancosAbertos());
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT Codigo_n FROM Natureza")), QStringList{QStringLiteral("123")});
}

// The opening's recovery of a stopped swap, its renames refused: the files stay where they were,
// whole, and the opening says which rename failed and why; a refused "PAK" leaves the way to "BAK".
struct CasoRecuperacao {
    const char* nome;
    bool comPak;       // the swap stopped after its first rename; else a restore's "RST" beside "BAK"
    const char* recusa; // the files whose rename to the database is refused
    bool abre;
};

class RecuperacaoRecusadaTest : public ComUmaLinha, public ::testing::WithParamInterface<CasoRecuperacao> {};

TEST_P(RecuperacaoRecusadaTest, ArquivosFicamInteirosEACausaEDita) {
    const CasoRecuperacao& c = GetParam();
    const QString rst = TrocaCompactacao::Restaurado(mdb);
    if (c.comPak) gDBEngine().CompactDatabase(mdb, pak, {}, zov::engine::dbEncrypt, ConexaoBanco(0));
    const QByteArray antes = Conteudo(mdb);
    ASSERT_TRUE(QFile::rename(mdb, bak));
    if (!c.comPak) {
        ASSERT_TRUE(QFile::copy(u.arquivo(1), rst));
    }
    const QStringList recusados = QString::fromLatin1(c.recusa).split(u',', Qt::SkipEmptyParts);
    auto renomeia = costuras::FalhaAoRenomear.EmTeste([&](const QString& de, const QString& para) {
        return para == mdb && recusados.contains(QFileInfo(de).suffix()) ? EPERM : 0;
    });

    std::optional<DbError> falha;
    ASSERT_EQ(AbreBancos(falha), c.abre) << (falha ? falha->descricao().toStdString() : std::string());
    EXPECT_EQ(QFileInfo::exists(pak), c.comPak);
    if (c.abre) {
        EXPECT_EQ(Naturezas(mdb), QStringLiteral("123"));
        return;
    }
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->numero(), 3043);
    QStringList nomes;
    for (const QString& r : recusados)
        nomes << QStringLiteral("o arquivo '%1' (o sistema não tem permissão de acesso ao arquivo ou à pasta)")
                     .arg(u.arquivo(0, r));
    EXPECT_EQ(falha->descricao(),
              QStringLiteral("O banco de dados '%1' não está na pasta, e o sistema não conseguiu pôr no lugar dele os "
                             "dados guardados: não foi possível renomear para '%1' %2. Nada foi mudado: os dados "
                             "continuam onde estavam. Resolva a causa e abra o sistema de novo.")
                  .arg(mdb, nomes.join(QStringLiteral(" nem "))));
    EXPECT_FALSE(QFileInfo::exists(mdb)) << "half a database under its name";
    EXPECT_EQ(Conteudo(bak), antes);
    if (c.comPak) {
        EXPECT_EQ(Naturezas(pak), QStringLiteral("123"));
    }
    EXPECT_TRUE(QFileInfo::exists(rst) != c.comPak);
}

INSTANTIATE_TEST_SUITE_P(Casos, RecuperacaoRecusadaTest,
                         ::testing::Values(CasoRecuperacao{"CopiaEAnteriorRecusados", true, "PAK,BAK", false},
                                           CasoRecuperacao{"CopiaRecusadaAnteriorVolta", true, "PAK", true},
                                           CasoRecuperacao{"RestauracaoDesfeitaRecusada", false, "BAK", false}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// The system's own refusal: the unit's folder shared with the sticky bit, "PAK" and "BAK" belonging
// to another station's user, and this station a third user. (Root passes the sticky bit, so the
// station runs as "nobody" in a process of its own.) The opening's recovery says which renames the
// system refused and why, and puts nothing under the database's name.
TEST_F(ComUmaLinha, PastaComStickyBitRecusaDeVerdade) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
    gDBEngine().CompactDatabase(mdb, pak, {}, zov::engine::dbEncrypt, ConexaoBanco(0));
    ASSERT_TRUE(QFile::rename(mdb, bak));
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden))
        ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(nome)).constData(), 0666), 0) << nome.toStdString();
    for (const QString& outro : {pak, bak})
        ASSERT_EQ(::chown(QFile::encodeName(outro).constData(), 4321, 4321), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 01777), 0);

    QProcess estacao;
    estacao.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                              QStringLiteral("--clear-groups"),
                                              QStringLiteral(ZOV_TEST_BIN_DIR "/bancos_estacao"), pasta,
                                              QStringLiteral("abre")});
    ASSERT_TRUE(estacao.waitForFinished(zov::teste::kGuardaMs));
    EXPECT_EQ(estacao.exitCode(), 1);
    const QString semPermissao = QStringLiteral("(o sistema não tem permissão de acesso ao arquivo ou à pasta)");
    EXPECT_EQ(QString::fromUtf8(estacao.readAllStandardError()).trimmed().toStdString(),
              QStringLiteral("O banco de dados '%1' não está na pasta, e o sistema não conseguiu pôr no lugar dele os "
                             "dados guardados: não foi possível renomear para '%1' o arquivo '%2' %4 nem o arquivo "
                             "'%3' %4. Nada foi mudado: os dados continuam onde estavam. Resolva a causa e abra o "
                             "sistema de novo.")
                  .arg(mdb, pak, bak, semPermissao)
                  .toStdString());
    EXPECT_FALSE(QFileInfo::exists(mdb)) << "a database was put under its name";
    EXPECT_EQ(Naturezas(pak), QStringLiteral("123"));
    EXPECT_EQ(Naturezas(bak), QStringLiteral("123"));
}

// The database cut short (what a copy stopped half-way leaves) beside files that hold its data: the
// opening names the whole ones with their times, never a damaged one nor a restore's staged file,
// and does not offer the repair (a compaction, which deletes "BAK"). Without a whole copy the repair
// is offered. No words send the user to the restore window, which needs the databases open.
struct CasoDanificado {
    const char* nome;
    const char* guardados;  // files beside it holding its data: "BAK", "PAK", "GUARDADO", "RST"
    const char* danificados; // which of them are cut short too
    const char* nomeados;    // which the message names as whole; "": the engine's message
};

class DanificadoTest : public ComUmaLinha, public ::testing::WithParamInterface<CasoDanificado> {
protected:
    QString Arquivo(const QString& tipo) const {
        if (tipo == QLatin1String("GUARDADO")) return TrocaCompactacao::Guardado(mdb, QStringLiteral("20240102-030405"));
        if (tipo == QLatin1String("RST")) return TrocaCompactacao::Restaurado(mdb);
        return u.arquivo(0, tipo);
    }
};

TEST_P(DanificadoTest, NomeiaAsCopiasInteirasSemMandarRestaurar) {
    const CasoDanificado& c = GetParam();
    // In their order, each cut as soon as it is made: a "PAK" made after "BAK" is not older than it.
    const QStringList danificados = QString::fromLatin1(c.danificados).split(u',', Qt::SkipEmptyParts);
    for (const QString& tipo : QString::fromLatin1(c.guardados).split(u',', Qt::SkipEmptyParts)) {
        ASSERT_TRUE(QFile::copy(mdb, Arquivo(tipo)));
        if (danificados.contains(tipo)) {
            ASSERT_TRUE(QFile::resize(Arquivo(tipo), QFileInfo(Arquivo(tipo)).size() / 2));
        }
    }
    ASSERT_TRUE(QFile::resize(mdb, QFileInfo(mdb).size() / 2));
    const QScopedValueRollback<bool> reparo(gPermiteReparo, true);
    const QByteArray antes = Conteudo(mdb);

    std::optional<DbError> falha;
    EXPECT_FALSE(AbreBancos(falha));
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->numero(), 3343);
    const QString texto = falha->descricao();
    const QStringList nomeados = QString::fromLatin1(c.nomeados).split(u',', Qt::SkipEmptyParts);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("O banco de dados '%1' está danificado: o sistema não consegue lê-lo")
                                     .arg(mdb)))
        << texto.toStdString();
    // The restore window is reached only with the databases open, and a newer backup is never ruled out.
    EXPECT_FALSE(texto.contains(QStringLiteral("Restaure"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Não restaure"))) << texto.toStdString();
    if (nomeados.isEmpty())
        EXPECT_EQ(u.perguntas, std::vector<int>{1131}) << "the repair is offered";
    else
        EXPECT_TRUE(u.perguntas.empty()) << "the repair would delete BAK";
    for (const QString& tipo : QString::fromLatin1(c.guardados).split(u',', Qt::SkipEmptyParts))
        EXPECT_EQ(texto.contains(QStringLiteral("'%1' (de ").arg(Arquivo(tipo))), nomeados.contains(tipo))
            << tipo.toStdString() << ": " << texto.toStdString();
    EXPECT_EQ(Conteudo(mdb), antes) << "the damaged file is left as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DanificadoTest,
    ::testing::Values(CasoDanificado{"AnteriorInteiro", "BAK", "", "BAK"},
                      CasoDanificado{"CopiaEAnteriorInteiras", "BAK,PAK", "", "BAK,PAK"},
                      CasoDanificado{"SoACopiaInteira", "BAK,PAK", "BAK", "PAK"},
                      CasoDanificado{"NomeGuardadoInteiro", "GUARDADO", "", "GUARDADO"},
                      CasoDanificado{"AnteriorDanificado", "BAK", "BAK", ""},
                      CasoDanificado{"SoUmBackupRestaurado", "RST", "", ""},
                      CasoDanificado{"NadaAoLado", "", "", ""}),
    [](const auto& caso) { return std::string(caso.param.nome); });

} // namespace
