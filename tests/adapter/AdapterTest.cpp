#include "AplicacaoTeste.h"
#include "CenarioAdapta.h"

#include "adapter/AdaptaBanco.h"
#include "adapter/ConverteValor.h"
#include "core/base/Embaralha.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/DbError.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "engine/Relation.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using zov::adapter::AdaptaBanco;
using zov::adapter::ConverteValor;
namespace engine = zov::engine;


namespace {

class Adaptacao : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        ASSERT_TRUE(pasta.isValid());
        QString falha;
        ASSERT_TRUE(cenario::Cria(pasta.path(), motor.Workspaces(0), &falha)) << falha.toStdString();
        mdb = pasta.filePath(QStringLiteral("VEICULO.MDB"));
        resumoAntes = cenario::Resumo(mdb);
        ASSERT_FALSE(resumoAntes.isEmpty());
    }
    AdaptaBanco::Resultado Adapta() {
        AdaptaBanco adapta(motor.Workspaces(0), respostas);
        adaptador = &adapta;
        const auto r = adapta.Executa({pasta.path(), mdb, cenario::kSenha, cenario::kChave});
        adaptador = nullptr;
        return r;
    }
    std::unique_ptr<engine::Database> Abre() {
        return motor.Workspaces(0).OpenDatabase(mdb, false, true, QStringLiteral(";PWD=") + cenario::kSenha);
    }
    static QStringList Linhas(engine::Database& db, const QString& sql) {
        QStringList linhas;
        auto rs = db.OpenRecordset(sql);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs->Fields().Count(); ++i) {
                const QVariant v = rs->Fields(i).Value();
                campos << (v.isValid() ? v.toString() : QStringLiteral("<nulo>"));
            }
            linhas << campos.join(QLatin1Char('|'));
        }
        return linhas;
    }
    // The folder holds the database and its schema texts, and nothing a run leaves behind.
    QStringList Restos() const {
        QStringList restos;
        for (const QString& nome : QDir(pasta.path()).entryList(QDir::Files))
            if (nome.contains(QLatin1String(".adaptando")) || nome.endsWith(QLatin1String(".PAK")) ||
                nome.endsWith(QLatin1String(".novo")))
                restos << nome;
        return restos;
    }

    QTemporaryDir pasta;
    engine::DBEngine motor;
    cenario::Respostas respostas;
    AdaptaBanco* adaptador = nullptr;
    QString mdb;
    QByteArray resumoAntes;
};

TEST_F(Adaptacao, CopiesGoodRowsLogsBadOnesReseedsSequencesAndKeepsTheOldFile) {
    const QString consultas = pasta.filePath(QStringLiteral("ZOV VIEW.INI"));
    {
        QFile ini(consultas);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    }
    respostas.apagaConsultas = true;
    ASSERT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido) << respostas.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(respostas.erros.isEmpty()) << respostas.erros.join(QLatin1Char('\n')).toStdString();
    // The old file, exactly as it was, under .ANT.
    EXPECT_EQ(cenario::Resumo(pasta.filePath(QStringLiteral("VEICULO.ANT"))), resumoAntes);
    EXPECT_TRUE(Restos().isEmpty()) << Restos().join(QLatin1Char(' ')).toStdString();
    // Combustivel kept its structure: no question; the two others were asked about.
    ASSERT_EQ(respostas.perguntas.size(), 2);
    EXPECT_EQ(respostas.perguntas[0],
              QStringLiteral("Conversão da Tabela VEICULO. Relacione os campos da tabela anterior."));
    EXPECT_EQ(respostas.progresso.last(), 100);
    EXPECT_FALSE(QFileInfo::exists(consultas)); // the user said Yes

    auto db = Abre();
    EXPECT_EQ(Linhas(*db, QStringLiteral("SELECT * FROM [Veiculo] ORDER BY [Codigo_v]")),
              (QStringList{QStringLiteral("001|ABC1234|Gol|2010|12345.6|07"),  // plate cut to 7
                           QStringLiteral("002|DEF5678|Uno|0|0|07"),           // "abc" and "" read as 0
                           QStringLiteral("004|GHI9012|Palio|0|7|07")}));     // 99999 does not fit: default
    EXPECT_EQ(Linhas(*db, QStringLiteral("SELECT [Codigo_m], [Nome], [Admissao] FROM [Motorista] ORDER BY [Codigo_m]")),
              (QStringList{QStringLiteral("0001|José da Silva|2020-12-31"), QStringLiteral("0002|Maria Souza|<nulo>")}));
    EXPECT_EQ(Linhas(*db, QStringLiteral("SELECT * FROM [Combustivel]")),
              (QStringList{QStringLiteral("01|Gasolina"), QStringLiteral("02|Diesel")}));
    EXPECT_EQ(Linhas(*db, QStringLiteral("SELECT [Tabela], [Campo], [Valor] FROM [SYS~Sequencial] ORDER BY [Tabela]")),
              (QStringList{QStringLiteral("Combustivel|Codigo_c|02"), QStringLiteral("Motorista|Codigo_m|0002"),
                           QStringLiteral("Veiculo|Codigo_v|004")}));
    const QString certo = zov::core::CriptoNome(QStringLiteral("ADMINISTRAÇÃO"), cenario::kChave);
    const QString errado = zov::core::CriptoNome(QStringLiteral("ADMINISTRAÇÂO"), cenario::kChave);
    const QStringList grupos = Linhas(*db, QStringLiteral("SELECT [Nome] FROM [PW~Grupos]"));
    ASSERT_EQ(grupos.size(), 3);
    EXPECT_EQ(grupos[0], certo);
    EXPECT_EQ(grupos[1], errado); // only the first row changes
    EXPECT_EQ(db->Relations().Count(), 1);
    db.reset();
    EXPECT_TRUE(motor.VerificaIntegridade(mdb, QStringLiteral(";PWD=") + cenario::kSenha).isEmpty());

    // Every refused row or value has its line with its reason.
    QFile log(pasta.filePath(QStringLiteral("VEICULO.LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 7);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("ERROS ENCONTRADOS NA ADAPTAÇÃO DO BANCO DE DADOS em ")));
    EXPECT_EQ(linhas[2], QStringLiteral("REG   ORIGEM                     DESTINO                    # ERRO MENSAGEM"));
    EXPECT_EQ(linhas[4].left(67), QStringLiteral("3     Veiculo                    Veiculo                    3022   "));
    EXPECT_TRUE(linhas[5].startsWith(QLatin1String("4     Veiculo                    Veiculo                    3349   ")))
        << linhas[5].toStdString();
    EXPECT_TRUE(linhas[6].startsWith(QLatin1String("3     Motorista                  Motorista                  3022   ")))
        << linhas[6].toStdString();
    EXPECT_TRUE(respostas.avisos.first().startsWith(QLatin1String("ERRO DE INTEGRIDADE ao apendar registro.")));
    EXPECT_TRUE(respostas.avisos.last().startsWith(QLatin1String("Ocorreram erros de integridade!")));

    // A second run starts from the adapted file and replaces the .ANT.
    respostas = {};
    ASSERT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido);
    EXPECT_NE(cenario::Resumo(pasta.filePath(QStringLiteral("VEICULO.ANT"))), resumoAntes);
}

struct Interrupcao {
    const char* nome;
    bool noDialogo; // the mapping dialog's "Cancela", else the window's cancel during the rows
};

class AdaptacaoCancelada : public Adaptacao, public ::testing::WithParamInterface<Interrupcao> {};

TEST_P(AdaptacaoCancelada, LeavesTheOldDatabaseAsItWas) {
    if (GetParam().noDialogo) {
        respostas.cancelaMapa = true;
    } else {
        respostas.aoProcessar = [this](int eventos) {
            if (eventos == 6 && adaptador && adaptador->Copiando()) adaptador->Cancela();
        };
    }
    EXPECT_EQ(Adapta(), AdaptaBanco::Resultado::Cancelado);
    EXPECT_TRUE(respostas.erros.isEmpty());
    EXPECT_EQ(cenario::Resumo(mdb), resumoAntes);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("VEICULO.ANT"))));
    EXPECT_TRUE(Restos().isEmpty()) << Restos().join(QLatin1Char(' ')).toStdString();
    // The program goes on: the next run adapts.
    respostas = {};
    EXPECT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido);
}

INSTANTIATE_TEST_SUITE_P(Casos, AdaptacaoCancelada,
                         ::testing::Values(Interrupcao{"NoDialogo", true}, Interrupcao{"DuranteACopia", false}),
                         [](const auto& caso) { return caso.param.nome; });

TEST_F(Adaptacao, AProcessKilledMidCopyLeavesTheOldDatabaseUsable) {
    QProcess outro;
    outro.start(QStringLiteral(ZOV_TEST_BIN_DIR "/adapta_estacao"), {pasta.path()});
    ASSERT_TRUE(outro.waitForStarted(10000));
    QByteArray saida;
    while (!saida.contains("copiando") && outro.waitForReadyRead(30000))
        saida += outro.readAllStandardOutput();
    ASSERT_TRUE(saida.contains("copiando")) << outro.readAllStandardError().toStdString();
    outro.kill(); // SIGKILL
    ASSERT_TRUE(outro.waitForFinished(10000));

    EXPECT_EQ(cenario::Resumo(mdb), resumoAntes);
    EXPECT_TRUE(motor.VerificaIntegridade(mdb, QStringLiteral(";PWD=") + cenario::kSenha).isEmpty());
    EXPECT_EQ(Linhas(*Abre(), QStringLiteral("SELECT [Codigo_v] FROM [Veiculo]")).size(), 4);
    // What the killed run left is cleared by the next, which adapts.
    ASSERT_EQ(Adapta(), AdaptaBanco::Resultado::Concluido) << respostas.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Restos().isEmpty()) << Restos().join(QLatin1Char(' ')).toStdString();
}

TEST_F(Adaptacao, ADatabaseOpenElsewhereOrAMissingSchemaChangesNothing) {
    {
        auto aberto = motor.Workspaces(0).OpenDatabase(mdb, false, false, QStringLiteral(";PWD=") + cenario::kSenha);
        EXPECT_EQ(Adapta(), AdaptaBanco::Resultado::Falhou);
    }
    ASSERT_EQ(respostas.erros.size(), 1);
    EXPECT_EQ(respostas.erros[0], QStringLiteral("Arquivo ou diretório não pode ser acessado. Falta permissão ou "
                                                 "existe outro usuário acessando o arquivo!"));
    EXPECT_EQ(cenario::Resumo(mdb), resumoAntes);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("VEICULO.ANT"))));

    respostas = {};
    ASSERT_TRUE(QFile::remove(pasta.filePath(QStringLiteral("VEICULO.DEF"))));
    EXPECT_EQ(Adapta(), AdaptaBanco::Resultado::FaltaArquivo);
    ASSERT_EQ(respostas.erros.size(), 1);
    EXPECT_EQ(respostas.erros[0], QStringLiteral("Arquivo não existe no diretório informado!\r\n(%1)")
                                      .arg(pasta.filePath(QStringLiteral("VEICULO.DEF"))));
    EXPECT_EQ(cenario::Resumo(mdb), resumoAntes);
}

// --- Value conversion --------------------------------------------------------------------------

struct Conversao {
    QVariant valor;
    int tipoOrigem;
    bool constante;
    int tipoDestino;
    int tamanho;
    const char* nome;
    QVariant esperado;
};

TEST(ConverteValor, ConvertsByTheNewFieldsType) {
    const Conversao casos[] = {
        {QVariant(), engine::dbText, false, engine::dbText, 10, "Nome", QString()},
        {QVariant(), engine::dbText, false, engine::dbText, 10, "Cod~lan", QVariant()},
        {QString(), engine::dbText, false, engine::dbText, 10, "cod~LAN", QVariant()},
        {QVariant(), engine::dbLong, false, engine::dbDate, 0, "D", QVariant()},
        {QVariant(), engine::dbText, false, engine::dbBoolean, 0, "L", false},
        {QVariant(), engine::dbText, false, engine::dbCurrency, 0, "V", 0},
        {QStringLiteral("abcdef"), engine::dbText, false, engine::dbText, 3, "T", QStringLiteral("abc")},
        {QStringLiteral("0"), engine::dbText, true, engine::dbLong, 0, "N", 0},
        {QStringLiteral(" 12.5kg"), engine::dbText, false, engine::dbDouble, 0, "N", 12.5},
        {QStringLiteral("2"), engine::dbText, false, engine::dbBoolean, 0, "L", true},
        {QStringLiteral("31/02/2020"), engine::dbText, false, engine::dbDate, 0, "D", QVariant()},
        {QStringLiteral("05/03/2021"), engine::dbText, false, engine::dbDate, 0, "D", QDate(2021, 3, 5)},
        {QDate(2021, 3, 5), engine::dbDate, false, engine::dbText, 10, "T", QStringLiteral("05/03/2021")},
        {42, engine::dbLong, false, engine::dbText, 10, "T", QStringLiteral("42")},
    };
    for (const Conversao& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString() + " -> " + std::to_string(c.tipoDestino));
        engine::Field destino(QString::fromLatin1(c.nome), c.tipoDestino, c.tamanho);
        const QVariant r = ConverteValor::Converte(c.valor, c.tipoOrigem, c.constante, destino);
        EXPECT_EQ(r.isValid(), c.esperado.isValid());
        if (c.esperado.isValid()) {
            EXPECT_EQ(r.toString(), c.esperado.toString());
        }
    }
    engine::Field pequeno(QStringLiteral("Ano"), engine::dbInteger);
    try {
        ConverteValor::Converte(QStringLiteral("99999"), engine::dbText, false, pequeno);
        ADD_FAILURE() << "no overflow";
    } catch (const engine::DbError& erro) {
        EXPECT_EQ(erro.numero(), engine::Erro::EstouroNumerico);
    }
}

} // namespace
