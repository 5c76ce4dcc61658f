// What a user reads when a save breaks a field's rule or a data file is damaged: a whole
// Portuguese sentence naming the table, the field and the value, or the file and what to do, in
// the error box itself (not "Ocorreu um erro inesperado" with SQLite's English in the details).
#include "apoio/UnidadeDeTeste.h"
#include "core/bancos/AbreBancos.h"
#include "core/dialogos/frmMsgErros.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Tipos.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>
#include <optional>

using namespace zov;
using core::teste::UnidadeDeTeste;

namespace {

// The error a piece of work ends with (nullopt when it ends well).
std::optional<engine::DbError> ErroDe(const std::function<void()>& trabalho) {
    try {
        trabalho();
    } catch (const engine::DbError& e) {
        return e;
    }
    return std::nullopt;
}

// What the error box shows as its message for the error.
QString TextoDaCaixa(const engine::DbError& e) {
    return core::frmMsgErros::MapeiaErro(e.numero(), e.descricao()).texto;
}

void ConfereTexto(const engine::DbError& e, int numero, const QStringList& partes) {
    EXPECT_EQ(e.numero(), numero) << e.descricao().toStdString();
    for (const QString& parte : partes)
        EXPECT_TRUE(e.descricao().contains(parte)) << "falta \"" << parte.toStdString() << "\" em: " << e.descricao().toStdString();
    for (const char* ingles : {"constraint", "CHECK", "malformed", "database", "unable", "disk"})
        EXPECT_FALSE(e.descricao().contains(QLatin1String(ingles))) << e.descricao().toStdString();
    EXPECT_EQ(TextoDaCaixa(e), e.descricao());
}

struct Gravacao {
    const char* nome;
    std::function<void()> grava; // on the program's database 0, inside one unit of work
    QStringList partes;          // what the message names
};

class ValorQueNaoCabe : public ::testing::TestWithParam<Gravacao> {
protected:
    void SetUp() override {
        u.insere(0, "Veiculo", {{"Codigo_v", "001"}, {"Placa", "ABC1234"}});
        ASSERT_TRUE(u.abre());
    }
    UnidadeDeTeste u;
};

// Each save breaking the length rule of a text field, through the record set the data windows save
// with and through the statements the postings and corrections run: refused with the table, the
// field, its size and the value; nothing written.
TEST_P(ValorQueNaoCabe, DizTabelaCampoTamanhoEValor) {
    const Gravacao& g = GetParam();
    const auto erro = ErroDe([&] {
        engine::UnidadeTrabalho unidade(core::gDBEngine().Workspaces(0));
        g.grava();
        unidade.commit();
    });
    ASSERT_TRUE(erro.has_value());
    ConfereTexto(*erro, engine::Erro::CampoPequeno, g.partes);
    EXPECT_EQ(u.consulta(0, "SELECT Placa FROM Veiculo ORDER BY Codigo_v"), QStringList{"ABC1234"});
    EXPECT_EQ(u.consulta(0, "SELECT Count(*) FROM Motorista"), QStringList{"0"});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValorQueNaoCabe,
    ::testing::Values(
        Gravacao{"registroNovo",
                 [] {
                     auto rs = core::gBD[0]->OpenRecordset("Veiculo", engine::dbOpenTable);
                     rs->AddNew();
                     rs->Fields("Codigo_v").setValue(QString("002"));
                     rs->Fields("Placa").setValue(QString("ABC1234567890"));
                     rs->Update();
                 },
                 {"\"ABC1234567890\"", "campo Placa", "tabela Veiculo", "no máximo 9 caracteres", "tem 13"}},
        Gravacao{"instrucaoUpdate",
                 [] {
                     core::gBD[0]->Execute("UPDATE [Veiculo] SET [Placa] = ? WHERE [Codigo_v] = ?",
                                           {QString("XYZ98765432"), QString("001")});
                 },
                 {"\"XYZ98765432\"", "campo Placa", "tabela Veiculo", "no máximo 9 caracteres", "tem 11",
                  "Nada foi gravado."}},
        Gravacao{"instrucaoInsert",
                 [] {
                     core::gBD[0]->Execute("INSERT INTO [Motorista] ([Nome], [Codigo_m]) VALUES (?, ?)",
                                           {QString("JOSÉ D'ÁVILA"), QString("00012")});
                 },
                 {"\"00012\"", "campo Codigo_m", "tabela Motorista", "no máximo 4 caracteres", "tem 5"}},
        Gravacao{"textoComAspas",
                 [] {
                     core::gBD[0]->Execute("UPDATE Veiculo SET Placa = ?, Cor = 'AZUL' WHERE Codigo_v = '001'",
                                           {QString("O'NEIL 'X' 9")});
                 },
                 {"\"O'NEIL 'X' 9\"", "campo Placa", "tabela Veiculo", "tem 12"}},
        Gravacao{"valorDeUmaExpressao",
                 [] { core::gBD[0]->Execute("UPDATE [Veiculo] SET [Placa] = [Placa] & '1234567890'"); },
                 {"Um valor não cabe no campo Placa da tabela Veiculo", "no máximo 9 caracteres"}}),
    [](const ::testing::TestParamInfo<Gravacao>& i) { return std::string(i.param.nome); });

// The page size and the first page of a table's B-tree, read by the sqlite3 shell.
qint64 Sqlite3(const QString& arquivo, const QString& sql) {
    QProcess p;
    p.start("sqlite3", {arquivo, sql});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toLongLong();
}

// Bytes of the file overwritten with 0x7f: the first page of a table's B-tree, or the file's header.
void Sobrescreve(const QString& arquivo, qint64 inicio, qint64 tamanho) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(inicio));
    ASSERT_EQ(f.write(QByteArray(int(tamanho), '\x7f')), tamanho);
}

void EstragaTabela(const QString& arquivo, const QString& tabela) {
    const qint64 pagina = Sqlite3(arquivo, "PRAGMA page_size");
    const qint64 raiz = Sqlite3(arquivo, QString("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(tabela));
    ASSERT_GT(raiz, 1);
    Sobrescreve(arquivo, (raiz - 1) * pagina, pagina);
}

struct Dano {
    const char* nome;
    std::function<void(const QString&)> estraga;
    std::function<void()> usa; // what the user does next
};

class ArquivoDanificado : public ::testing::TestWithParam<Dano> {};

// A data file damaged on the disk (bytes overwritten): the opening or the reading that meets the
// damage names the file and says to restore the last backup.
TEST_P(ArquivoDanificado, NomeiaOArquivoEDizOQueFazer) {
    UnidadeDeTeste u;
    for (int i = 0; i < 50; ++i)
        u.insere(0, "Veiculo", {{"Codigo_v", QString("%1").arg(i, 3, 10, QChar('0'))}, {"Placa", "ABC1234"}});
    GetParam().estraga(u.arquivo(0));
    const auto erro = ErroDe(GetParam().usa);
    ASSERT_TRUE(erro.has_value());
    ConfereTexto(*erro, engine::Erro::FormatoNaoReconhecido,
                 {"'" + QFileInfo(u.arquivo(0)).absoluteFilePath() + "'", "está danificado", "Restaure o último backup",
                  "Backup / Restauração"});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoDanificado,
    ::testing::Values(
        Dano{"paginaDeUmaTabela", [](const QString& a) { EstragaTabela(a, "Veiculo"); },
             [] {
                 ASSERT_TRUE(core::AbreBancos(false));
                 auto rs = core::gBD[0]->OpenRecordset("SELECT * FROM Veiculo ORDER BY Placa");
             }},
        Dano{"cabecalho", [](const QString& a) { Sobrescreve(a, 0, 100); },
             [] { core::gDBEngine().Workspaces(0).OpenDatabase(core::CaminhoBanco(0)); }}),
    [](const ::testing::TestParamInfo<Dano>& i) { return std::string(i.param.nome); });

} // namespace
