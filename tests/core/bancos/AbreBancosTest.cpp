#include "OutraEstacao.h"
#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/bancos/GanchosBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/ArquivoTravas.h"
#include "engine/DbError.h"

#include "core/bancos/AbreBancos.h"
#include "core/base/Ini.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace zov::core;
using zov::core::teste::UnidadeDeTeste;

namespace {

class AbreBancosTest : public ::testing::Test {
protected:
    UnidadeDeTeste u;
};

TEST_F(AbreBancosTest, LinhasEmBrancoSoNaPrimeiraAbertura) {
    GravaIni(QStringLiteral("Opcoes"), QStringLiteral("Maximo Locks"), QStringLiteral("9500"), gArqIni);
    const struct {
        std::unique_ptr<zov::engine::Recordset>* rs;
        const char* tabela;
        const char* campo;
    } unicas[] = {{&gTbCoordenador, "Coordenador", "Nome_coordenador"},
                  {&gTbRespAbastece, "Responsavel_abastece", "Nome"},
                  {&gTbRespServico, "Responsavel_servico", "Nome"},
                  {&gTbUsuario, "Usuario", "Sigla"}};
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_TRUE(AbreBancos(false));
        EXPECT_TRUE(BancosAbertos());
        for (const auto& t : unicas) {
            EXPECT_EQ((*t.rs)->RecordCount(), 1) << t.tabela;
            // the blank row is current: readable without moving
            EXPECT_EQ((*t.rs)->Fields(QString::fromUtf8(t.campo)).Value(), QVariant(QString())) << t.tabela;
        }
        EXPECT_EQ(gTbSequencial->Index(), QStringLiteral("Chave sequencial"));
        EXPECT_TRUE(gTbSequencial->LockEdits());
        FechaBancos();
    }
    for (const auto& t : unicas)
        EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT count(*) FROM [%1]").arg(QString::fromUtf8(t.tabela))),
                  QStringList{QStringLiteral("1")});
    EXPECT_EQ(gDBEngine().opcao(zov::engine::dbMaxLocksPerFile).toInt(), 9500);
    EXPECT_TRUE(u.erros.empty());
}

// The fleet database and XAL carry a password; the first opening goes without it (3031).
TEST_F(AbreBancosTest, SenhaPedidaAbreComASenhaDoBanco) {
    const struct {
        const char* senha; // nullptr: the right one
        bool silencioso;
        bool abre;
        std::vector<int> erros;
    } casos[] = {
        {nullptr, false, true, {}},
        {"errada", false, false, {3031}},
        {"errada", true, false, {}},
    };
    const QString certa = gSenhaBancos[0];
    for (const auto& c : casos) {
        SCOPED_TRACE(c.senha ? c.senha : "certa");
        u.erros.clear();
        gSenhaBancos[0] = gSenhaBancos[2] = c.senha ? QString::fromUtf8(c.senha) : certa;
        EXPECT_EQ(AbreBancos(c.silencioso), c.abre);
        EXPECT_EQ(BancosAbertos(), c.abre);
        EXPECT_EQ(u.erros, c.erros);
        FechaBancos();
    }
}

TEST_F(AbreBancosTest, FormatoNaoReconhecidoOfereceReparoSoQuandoPermitido) {
    const struct {
        bool permite;
        bool resposta;
        bool abre;
        int perguntas;
        int reparos;
        std::vector<int> erros;
    } casos[] = {
        {false, true, false, 0, 0, {}},
        {true, false, false, 1, 0, {3343}},
        {true, true, true, 1, 1, {}},
    };
    const QString xal = u.arquivo(2), copia = u.arquivo(2, QStringLiteral("ORI"));
    ASSERT_TRUE(QFile::copy(xal, copia));
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.permite << c.resposta);
        QFile::remove(xal);
        QFile lixo(xal);
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(4096, 'x'));
        lixo.close();
        u.perguntas.clear();
        u.erros.clear();
        u.resposta = c.resposta;
        gPermiteReparo = c.permite;
        int reparos = 0;
        bool permitiaDuranteReparo = true;
        Ganchos().ReparaBD = [&] {
            ++reparos;
            permitiaDuranteReparo = gPermiteReparo;
            FechaBancos();
            QFile::remove(xal);
            QFile::copy(copia, xal);
            AbreBancos(false);
        };
        EXPECT_EQ(AbreBancos(false), c.abre);
        EXPECT_EQ(int(u.perguntas.size()), c.perguntas);
        if (c.perguntas) {
            EXPECT_EQ(u.perguntas[0], 1131);
        }
        EXPECT_EQ(reparos, c.reparos);
        if (reparos) {
            EXPECT_FALSE(permitiaDuranteReparo);
        }
        EXPECT_EQ(gPermiteReparo, c.permite);
        EXPECT_EQ(u.erros, c.erros);
        FechaBancos();
    }
}

// Another station holding the databases exclusively (its daily maintenance, a backup): the
// opening asks whether to try again instead of reporting an unexpected error, and opens once the
// other station let go; answered No, it fails without the error box.
TEST_F(AbreBancosTest, BancoExclusivoDeOutraEstacaoPerguntaSeTentaDeNovo) {
    for (const bool tenta : {true, false}) {
        SCOPED_TRACE(tenta);
        auto outra = std::make_unique<zov::engine::ArquivoTravas>(u.arquivo(0), false);
        outra->abreExclusivo();
        std::vector<QString> perguntas;
        Ganchos().Pergunta = [&](int, const QString& texto) {
            perguntas.push_back(texto);
            outra.reset(); // the maintenance is over meanwhile
            return tenta;
        };
        u.erros.clear();
        EXPECT_EQ(AbreBancos(false), tenta);
        ASSERT_EQ(perguntas.size(), 1u);
        EXPECT_TRUE(perguntas[0].contains(QStringLiteral("modo exclusivo"))) << perguntas[0].toStdString();
        EXPECT_EQ(u.erros, std::vector<int>{});
        FechaBancos();
    }
}

// Overwrites the first page of a table's B-tree with bytes that are no page.
void EstragaTabela(const QString& arquivo, const QString& tabela) {
    const auto sqlite3 = [&](const QString& sql) {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {arquivo, sql});
        EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toLongLong();
    };
    const qint64 tamanho = sqlite3(QStringLiteral("PRAGMA page_size"));
    const qint64 raiz = sqlite3(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(tabela));
    ASSERT_GT(raiz, 1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((raiz - 1) * tamanho));
    f.write(QByteArray(int(tamanho), '\x7f'));
}

// A table whose first read fails while the databases open: the error is shown, closing everything
// afterwards is safe, and once the file is sound again the program opens it.
TEST_F(AbreBancosTest, TabelaDanificadaDaErroEFechaBancosContinua) {
    const QString banco = u.arquivo(0), original = u.arquivo(0, QStringLiteral("ORI"));
    ASSERT_TRUE(QFile::copy(banco, original));
    EstragaTabela(banco, QStringLiteral("PW~Grupos"));
    gPermiteReparo = true;
    u.resposta = false; // the repair offered is declined
    EXPECT_FALSE(AbreBancos(false));
    EXPECT_EQ(u.erros, std::vector<int>{3343});
    EXPECT_NO_THROW(FechaBancos());
    for (const auto& b : gBD)
        EXPECT_EQ(b, nullptr);

    ASSERT_TRUE(QFile::remove(banco));
    ASSERT_TRUE(QFile::copy(original, banco));
    EXPECT_TRUE(AbreBancos(false));
    EXPECT_NE(gTbPermissoes, nullptr);
    FechaBancos();
}

TEST_F(AbreBancosTest, FechaBancosNuncaFalha) {
    EXPECT_NO_THROW(FechaBancos()); // nothing open
    ASSERT_TRUE(AbreBancos(false));
    gBD[0]->Close(); // the record sets lose their database under them
    EXPECT_NO_THROW(FechaBancos());
    EXPECT_FALSE(BancosAbertos());
    for (const auto& banco : gBD)
        EXPECT_EQ(banco, nullptr);
    EXPECT_EQ(gTbSequencial, nullptr);
    EXPECT_NO_THROW(FechaBancos());
}

// What still reaches a database of the session that is not open (an opening refused, as after a
// restore whose reopening failed, or a database closed under the code that holds it) gets the
// engine's error naming the file, never a crash.
TEST_F(AbreBancosTest, BancoQueNaoEstaAbertoDaOErroDoMotor) {
    const struct {
        const char* nome;
        std::function<void()> uso;
    } usos[] = {
        {"OpenRecordset", [] { gBD[0]->OpenRecordset(QStringLiteral("Motorista")); }},
        {"OpenRecordsetComValores",
         [] { gBD[0]->OpenRecordset(QStringLiteral("SELECT * FROM Motorista WHERE Codigo_m = ?"), {QStringLiteral("1")}); }},
        {"Execute", [] { gBD[0]->Execute(QStringLiteral("DELETE FROM Motorista")); }},
        {"TableDefs", [] { gBD[0]->TableDefs(); }},
        {"DefinicaoTabela", [] { gBD[0]->DefinicaoTabela(QStringLiteral("Motorista")); }},
        {"Relations", [] { gBD[0]->Relations(); }},
        {"QueryDefs", [] { gBD[0]->QueryDefs(); }},
        {"CreateQueryDef", [] { gBD[0]->CreateQueryDef(QStringLiteral("q"), QStringLiteral("SELECT 1")); }},
        {"AlteraQueryDef", [] { gBD[0]->AlteraQueryDef(QStringLiteral("q"), QStringLiteral("SELECT 2")); }},
        {"NewPassword", [] { gBD[0]->NewPassword(QString(), QStringLiteral("x")); }},
        {"Referencia", [] { zov::engine::Database& banco = *gBD[0]; banco.TableDefs(); }},
    };
    u.insere(0, "Motorista", {{"Codigo_m", "0001"}, {"Nome", "ANTIGO"}});
    const QString arquivo = u.arquivo(0);
    const auto confere = [&](const char* estado) {
        for (const auto& c : usos) {
            SCOPED_TRACE(std::string(estado) + ' ' + c.nome);
            try {
                c.uso();
                ADD_FAILURE() << "nenhum erro";
            } catch (const zov::engine::DbError& e) {
                EXPECT_EQ(e.numero(), zov::engine::Erro::BancoFechado);
                EXPECT_TRUE(e.descricao().contains(QStringLiteral("'%1' não está aberto").arg(arquivo)))
                    << e.descricao().toStdString();
            }
        }
    };

    // The opening refused: a folder where the database goes (its data moved aside).
    const QString guardado = u.arquivo(0, QStringLiteral("GUARDADO"));
    ASSERT_TRUE(QFile::rename(arquivo, guardado));
    ASSERT_TRUE(QDir().mkpath(arquivo + QStringLiteral("/ocupado")));
    EXPECT_FALSE(AbreBancos(true));
    ASSERT_EQ(gBD[0], nullptr);
    confere("recusado");

    // Open, then closed under its users.
    ASSERT_TRUE(QDir(arquivo).removeRecursively());
    ASSERT_TRUE(QFile::rename(guardado, arquivo));
    ASSERT_TRUE(AbreBancos(false));
    gBD[0]->Close();
    confere("fechado");
    FechaBancos();
    EXPECT_EQ(u.consulta(0, QStringLiteral("SELECT Nome FROM Motorista")), QStringList{"ANTIGO"});
}

} // namespace
