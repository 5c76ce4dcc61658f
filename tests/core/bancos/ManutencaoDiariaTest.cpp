#include "OutraEstacao.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/DbError.h"

#include "core/bancos/AbreBancos.h"
#include "core/bancos/ManutencaoDiaria.h"
#include "core/bancos/TrocaCompactacao.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Tipos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <optional>

using namespace zov::core;
using zov::core::teste::OutraEstacao;
using zov::core::teste::UnidadeDeTeste;

namespace {

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kSequencias =
    QStringLiteral("SELECT Tabela & '.' & Campo & '=' & Valor FROM [SYS~Sequencial] ORDER BY Tabela");

class ManutencaoTest : public ::testing::Test {
protected:
    // Two numbered tables with rows, a sequence row the reseeding must drop, and everything closed.
    void SetUp() override {
        ASSERT_TRUE(AbreBancos(false));
        for (const char* sql : {"INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('007', 'a')",
                                "INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('012', 'b')",
                                "INSERT INTO Pecas (Codigo_p, Descricao) VALUES ('0042', 'c')",
                                "INSERT INTO [SYS~Sequencial] (Bd, Tabela, Campo, Valor) "
                                "VALUES ('VEICULO.MDB', 'Veiculo', 'Codigo_v', '999')"})
            gBD[0]->Execute(QString::fromUtf8(sql));
        FechaBancos();
        for (int i = 0; i < kNumBancos; ++i)
            antes.push_back(Conteudo(u.arquivo(i)));
    }

    UnidadeDeTeste u;
    std::vector<QByteArray> antes;
};

TEST_F(ManutencaoTest, CompactaOsTresGuardaOAnteriorEReiniciaAsSequencias) {
    ManutencaoDiaria();
    EXPECT_TRUE(BancosAbertos());
    for (int i = 0; i < kNumBancos; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Conteudo(u.arquivo(i, QStringLiteral("BAK"))), antes[i]);
        EXPECT_FALSE(QFileInfo::exists(u.arquivo(i, QStringLiteral("PAK"))));
        EXPECT_EQ(gDBEngine().VerificaIntegridade(u.arquivo(i), ConexaoBanco(i)), QStringList());
    }
    // Only the numbered tables with rows get a row; the old row is gone.
    EXPECT_EQ(u.consulta(0, kSequencias),
              (QStringList{QStringLiteral("Natureza.Codigo_n=012"), QStringLiteral("Pecas.Codigo_p=0042")}));
    EXPECT_EQ(u.permissoes, (std::vector<std::pair<int, int>>{{-1, -1}}));
    EXPECT_TRUE(u.avisos.empty());
    EXPECT_EQ(u.encerramentos, 0);
}

// The compaction of database `banco` fails: the ones before it are compacted, it and the later ones
// keep their files, the sequences and the rights are not touched, the databases are open again.
struct CasoRecusa {
    const char* nome;
    int banco;
    bool outraEstacao; // another station holds it open; else its "BAK" cannot be deleted
    int aviso;
    const char* fimDoTexto;
};

class ManutencaoRecusadaTest : public ManutencaoTest, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(ManutencaoRecusadaTest, NadaMudaDaliEmDiante) {
    const CasoRecusa& c = GetParam();
    OutraEstacao outra;
    if (c.outraEstacao) {
        ASSERT_TRUE(outra.inicia(u.pasta(), {QStringLiteral("segura"), QString::number(c.banco)}));
    } else {
        ASSERT_TRUE(QDir().mkpath(u.arquivo(c.banco, QStringLiteral("BAK")) + QStringLiteral("/ocupada")));
    }
    ManutencaoDiaria();
    EXPECT_EQ(u.avisos, std::vector<int>{c.aviso});
    EXPECT_TRUE(u.textosAvisos.value(0).endsWith(QString::fromUtf8(c.fimDoTexto)))
        << u.textosAvisos.value(0).toStdString();
    EXPECT_TRUE(BancosAbertos());
    for (int i = 0; i < kNumBancos; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(QFileInfo::exists(u.arquivo(i, QStringLiteral("PAK"))));
        EXPECT_EQ(QFileInfo(u.arquivo(i, QStringLiteral("BAK"))).isFile(), i < c.banco);
        if (i >= c.banco) {
            EXPECT_EQ(Conteudo(u.arquivo(i)), antes[i]);
        }
    }
    EXPECT_EQ(u.consulta(0, kSequencias), QStringList{QStringLiteral("Veiculo.Codigo_v=999")});
    EXPECT_TRUE(u.permissoes.empty());
    EXPECT_EQ(u.encerramentos, 0);
    outra.termina();
}

INSTANTIATE_TEST_SUITE_P(Casos, ManutencaoRecusadaTest,
                         ::testing::Values(CasoRecusa{"EmUsoBanco0", 0, true, 130, "novamente."},
                                           CasoRecusa{"EmUsoBanco1", 1, true, 130, "novamente."},
                                           CasoRecusa{"EmUsoBanco2", 2, true, 130, "novamente."},
                                           CasoRecusa{"AnteriorNaoSaiBanco1", 1, false, 120, " (3043)"}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// The swap of the fleet database stopped between its renames (or never began); the next opening
// decides from the files left. The row of Natureza '123' was written before the compaction.
enum class Copia { Integra, Danificada, AnteriorAoUltimoDado, Ausente };

struct CasoTroca {
    const char* nome;
    Copia pak;
    bool primeiraTrocaFeita; // database renamed to "BAK"; otherwise the database file is gone
    bool abre;
    bool restaPak;
    bool restaBak;
};

class TrocaInterrompidaTest : public ::testing::TestWithParam<CasoTroca> {
protected:
    UnidadeDeTeste u;
};

TEST_P(TrocaInterrompidaTest, ProximaAberturaRecupera) {
    const CasoTroca& c = GetParam();
    const QString mdb = u.arquivo(0), pak = u.arquivo(0, QStringLiteral("PAK")),
                  bak = u.arquivo(0, QStringLiteral("BAK"));
    auto insere = [&] { u.executa(0, QStringLiteral("INSERT INTO Natureza (Codigo_n) VALUES ('123')")); };
    if (c.pak != Copia::AnteriorAoUltimoDado) insere();
    if (c.pak != Copia::Ausente)
        gDBEngine().CompactDatabase(mdb, pak, {}, zov::engine::dbEncrypt, ConexaoBanco(0));
    if (c.pak == Copia::AnteriorAoUltimoDado) {
        // The copy dates from before the last data: its time is set back rather than waited out.
        QFile copia(pak);
        ASSERT_TRUE(copia.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copia.setFileTime(QFileInfo(pak).lastModified().addSecs(-2), QFileDevice::FileModificationTime));
        copia.close();
        insere();
    }
    if (c.pak == Copia::Danificada) QFile::resize(pak, QFileInfo(pak).size() / 2);
    if (c.primeiraTrocaFeita)
        ASSERT_TRUE(QFile::rename(mdb, bak));
    else
        ASSERT_TRUE(QFile::remove(mdb));

    ASSERT_EQ(AbreBancos(false), c.abre);
    if (c.abre) {
        EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT Codigo_n FROM Natureza")),
                  QStringList{QStringLiteral("123")});
        EXPECT_EQ(gDBEngine().VerificaIntegridade(mdb, ConexaoBanco(0)), QStringList());
    } else {
        EXPECT_EQ(u.erros, std::vector<int>{3024});
    }
    EXPECT_EQ(QFileInfo::exists(pak), c.restaPak);
    EXPECT_EQ(QFileInfo::exists(bak), c.restaBak);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TrocaInterrompidaTest,
    ::testing::Values(CasoTroca{"PrimeiraTrocaFeita", Copia::Integra, true, true, false, true},
                      CasoTroca{"CopiaDanificada", Copia::Danificada, true, true, true, false},
                      CasoTroca{"CopiaAnteriorAoUltimoDado", Copia::AnteriorAoUltimoDado, true, true, true,
                                false},
                      CasoTroca{"SoACopia", Copia::Integra, false, true, false, false},
                      CasoTroca{"SoOAnterior", Copia::Ausente, true, false, false, true},
                      CasoTroca{"SoACopiaDanificada", Copia::Danificada, false, false, true, false}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// The fleet database missing beside files that hold its data: what a restore or a compaction left
// when it could not put the database back. The opening puts back only a file it finds whole; else
// it refuses, naming where the data are, and never makes a new empty database over them (nor lets
// the start-up make one). A folder without any of them is a unit's first start.
struct CasoAusente {
    const char* nome;
    const char* guardadoEm; // "BAK", "RST" (a restore's staged file), "GUARDADO" (a restore's kept name); "": none
    bool comRestauracao;     // a restore's staged file beside it
    bool danificado;         // the file is cut in half
    bool volta;              // the opening puts it back
};

class BancoAusenteTest : public ::testing::TestWithParam<CasoAusente> {
protected:
    UnidadeDeTeste u;
};

TEST_P(BancoAusenteTest, VoltaInteiroOuRecusaDizendoOnde) {
    const CasoAusente& c = GetParam();
    const QString mdb = u.arquivo(0);
    const QString rst = TrocaCompactacao::Restaurado(mdb);
    u.executa(0, QStringLiteral("INSERT INTO Natureza (Codigo_n) VALUES ('123')"));
    const QString tipo = QString::fromLatin1(c.guardadoEm);
    const QString onde = tipo == QLatin1String("GUARDADO") ? TrocaCompactacao::Guardado(mdb, QStringLiteral("20240102-030405"))
                         : tipo.isEmpty()                   ? QString()
                                                            : u.arquivo(0, tipo);
    if (onde.isEmpty()) {
        ASSERT_TRUE(QFile::remove(mdb));
    } else {
        ASSERT_TRUE(QFile::rename(mdb, onde));
    }
    if (c.danificado) {
        ASSERT_TRUE(QFile::resize(onde, QFileInfo(onde).size() / 2));
    }
    if (c.comRestauracao && onde != rst) {
        ASSERT_TRUE(QFile::copy(u.arquivo(1), rst)); // another file: never opened
    }

    std::optional<zov::engine::DbError> falha;
    ASSERT_EQ(AbreBancos(falha), c.volta) << (falha ? falha->descricao().toStdString() : std::string());
    if (c.volta) {
        EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT Codigo_n FROM Natureza")), QStringList{QStringLiteral("123")});
        return;
    }
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->numero(), 3024);
    EXPECT_FALSE(QFileInfo::exists(mdb)) << "nothing is put under the database's name";
    if (onde.isEmpty()) {
        // The first start of a unit: the start-up may make the database.
        EXPECT_NO_THROW(RecusaBancoVazio(0));
        return;
    }
    EXPECT_TRUE(QFileInfo(onde).isFile());
    const QString texto = falha->descricao();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("O banco de dados '%1' não está na pasta, mas há cópias dos dados dele. O "
                                                "sistema não cria um banco de dados vazio no lugar dele nem continua sem ele. ")
                                     .arg(mdb)))
        << texto.toStdString();
    // A whole copy is offered; a damaged one, or a restore's staged file (a backup's data), is named apart.
    const bool inteira = !c.danificado && tipo != QLatin1String("RST");
    EXPECT_TRUE(texto.contains((inteira ? QStringLiteral("'%1' (de ") : QStringLiteral("\n- '%1', de ")).arg(onde)))
        << texto.toStdString();
    EXPECT_EQ(texto.contains(QStringLiteral("\nA mais recente é '%1'").arg(onde)), inteira) << texto.toStdString();
    // The start-up's check before it makes a missing database says the same.
    try {
        RecusaBancoVazio(0);
        ADD_FAILURE() << "a new empty database would be made over the data in " << onde.toStdString();
    } catch (const zov::engine::DbError& e) {
        EXPECT_EQ(e.descricao(), texto);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BancoAusenteTest,
    ::testing::Values(CasoAusente{"RestauracaoDesfeita", "BAK", true, false, true},
                      CasoAusente{"RestauracaoComAnteriorDanificado", "BAK", true, true, false},
                      CasoAusente{"SoOAnterior", "BAK", false, false, false},
                      CasoAusente{"SoONomeGuardado", "GUARDADO", false, false, false},
                      CasoAusente{"NomeGuardadoComRestauracao", "GUARDADO", true, false, false},
                      CasoAusente{"SoARestauracao", "RST", false, false, false},
                      CasoAusente{"PrimeiroInicio", "", false, false, false}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// A copy left by a compaction that failed, beside a sound database, neither changes the opening nor
// blocks the next maintenance.
TEST(SobraDeCompactacao, NaoImpedeAManutencao) {
    UnidadeDeTeste u;
    const QString pak = u.arquivo(0, QStringLiteral("PAK"));
    QFile sobra(pak);
    ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
    sobra.write("meia copia");
    sobra.close();
    ASSERT_TRUE(AbreBancos(false));
    ManutencaoDiaria();
    EXPECT_TRUE(u.avisos.empty());
    EXPECT_FALSE(QFileInfo::exists(pak));
    EXPECT_TRUE(QFileInfo::exists(u.arquivo(0, QStringLiteral("BAK"))));
    EXPECT_TRUE(BancosAbertos());
}

} // namespace

// Another station that draws numbers while the sequences are reseeded never gets one that the data
// already holds: the rows it draws from are never seen missing.
TEST(ReinicioDasSequencias, OutraEstacaoNuncaRecebeNumeroJaUsado) {
    UnidadeDeTeste u;
    ASSERT_TRUE(AbreBancos(false));
    // Suppliers are reseeded before drivers: with many of them the reseed takes a while.
    gDBEngine().Workspaces(0).BeginTrans();
    for (int i = 1; i <= 3000; ++i)
        gBD[0]->Execute(QStringLiteral("INSERT INTO Fornecedor (Codigo, Nome) VALUES ('%1', 'f')")
                            .arg(i, 5, 10, QLatin1Char('0')));
    gBD[0]->Execute(QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0500', 'm')"));
    gDBEngine().Workspaces(0).CommitTrans();
    ReiniciaSequencias();
    ASSERT_EQ(u.consulta(0, kSequencias).filter("Motorista"), QStringList("Motorista.Codigo_m=0500"));

    OutraEstacao outra;
    ASSERT_TRUE(
        outra.inicia(u.pasta(), {QStringLiteral("numeros"), QStringLiteral("150"), QStringLiteral("1")}));
    outra.envia("vai");
    for (int vez = 0; vez < 20; ++vez)
        ReiniciaSequencias();
    const QStringList numeros = outra.termina();
    ASSERT_EQ(numeros.size(), 150);
    for (const QString& numero : numeros)
        EXPECT_GT(numero.toInt(), 500) << numero.toStdString();
}

// A reseed that fails (a numbered table gone) changes nothing and reaches the error box.
TEST(ReinicioDasSequencias, FalhaNumParDeixaTudoComoEstavaEMostraOErro) {
    UnidadeDeTeste u;
    ASSERT_TRUE(AbreBancos(false));
    u.executa(0, QStringLiteral("INSERT INTO Motorista (Codigo_m, Nome) VALUES ('0042', 'm')"));
    u.executa(0, QStringLiteral("INSERT INTO [SYS~Sequencial] (Bd, Tabela, Campo, Valor) "
                                "VALUES ('VEICULO.MDB', 'Motorista', 'Codigo_m', '7')"));
    FechaBancos();
    zov::engine::Workspace ws(gDBEngine());
    ws.OpenDatabase(u.arquivo(0), false, false, ConexaoBanco(0))->TableDefs().Delete(QStringLiteral("Pecas"));
    ASSERT_TRUE(AbreBancos(false));
    const QStringList antes = u.consulta(0, kSequencias);
    EXPECT_FALSE(ReiniciaSequencias());
    EXPECT_EQ(u.consulta(0, kSequencias), antes);
    EXPECT_EQ(u.erros, std::vector<int>{3078});
}
