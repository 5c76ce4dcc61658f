// A damaged database file: every failure is the engine's error, nothing is left dangling, and the
// program goes on with its other databases.
#include "BancoDeTeste.h"

#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"

#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace zov::engine {
namespace {

using teste::BancoDeTeste;
using teste::erroDe;
using teste::sqlite3;

// Overwrites the first page of the table's B-tree with bytes that are no page.
void estragaPaginaRaiz(const QString& arquivo) {
    const qint64 tamanho = sqlite3(arquivo, QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 raiz =
        sqlite3(arquivo, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Pessoa'")).toLongLong();
    ASSERT_GT(raiz, 1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((raiz - 1) * tamanho));
    f.write(QByteArray(int(tamanho), '\x7f'));
}

// The table made again by another tool without the catalogued columns.
void trocaTabelaDoCatalogo(const QString& arquivo) {
    sqlite3(arquivo, QStringLiteral("DROP TABLE Pessoa; CREATE TABLE Pessoa (Outra INTEGER)"));
}

// The file cut short: the later pages, where the table's rows lie, read as missing.
void cortaArquivo(const QString& arquivo) {
    QFile f(arquivo);
    ASSERT_TRUE(f.resize(f.size() / 2));
}

struct Dano {
    const char* nome;
    std::function<void(const QString&)> aplica;
    bool paginasEstragadas; // SQLite's own check finds it (else only the catalogue disagrees)
};

class BancoDanificado : public ::testing::TestWithParam<Dano> {};

TEST_P(BancoDanificado, DaOErroENaoDeixaNadaPendurado) {
    BancoDeTeste b;
    {
        UnidadeTrabalho u(b.engine.Workspaces(0));
        for (int i = 0; i < 400; ++i)
            b.db->Execute(QStringLiteral("INSERT INTO Pessoa (Sobrenome, Nome, Obs) VALUES (?, ?, ?)"),
                          {QStringLiteral("S%1").arg(i), QStringLiteral("N"), QString(500, u'o')});
        u.commit();
    }
    b.db->Close();
    GetParam().aplica(b.arquivo);

    Workspace& ws = b.engine.Workspaces(0);
    std::unique_ptr<Database> db;
    const int abertura = erroDe([&] { db = ws.OpenDatabase(b.arquivo); });
    if (abertura == 0) {
        std::unique_ptr<Recordset> aberto;
        EXPECT_NE(erroDe([&] {
                      auto rs = db->OpenRecordset(QStringLiteral("Pessoa"));
                      rs->setIndex(QStringLiteral("NomeCompleto"));
                      while (!rs->Eof())
                          rs->MoveNext();
                  }),
                  0);
        EXPECT_NE(erroDe([&] { aberto = db->OpenRecordset(QStringLiteral("SELECT * FROM Pessoa ORDER BY Obs")); }),
                  0);
        EXPECT_NE(erroDe([&] { aberto = db->OpenRecordset(QStringLiteral("Pessoa"), dbOpenTable); }), 0);
        db->Close();
        db->Close();
    }
    if (GetParam().paginasEstragadas) { // the check reports it, or the file does not even open
        QStringList problemas;
        const int erro = erroDe([&] { problemas = b.engine.VerificaIntegridade(b.arquivo); });
        EXPECT_TRUE(erro != 0 || !problemas.isEmpty());
    }

    // The program goes on: another database of the same workspace opens, writes and reads.
    BancoDeTeste outro;
    outro.inserePessoa(QStringLiteral("Vivo"), QStringLiteral("x"));
    EXPECT_EQ(outro.db->OpenRecordset(QStringLiteral("Pessoa"))->RecordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engine, BancoDanificado,
                         ::testing::Values(Dano{"PaginaRaiz", estragaPaginaRaiz, true},
                                           Dano{"TabelaDiferenteDoCatalogo", trocaTabelaDoCatalogo, false},
                                           Dano{"ArquivoCortado", cortaArquivo, true}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

} // namespace
} // namespace zov::engine
