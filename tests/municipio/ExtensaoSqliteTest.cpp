// A generated municipality read with the stock sqlite3 shell through the zov_sqlite extension of
// the program folder: every table opens there, with the row counts and the text order the engine
// gives.

#include "apoio/Espera.h"
#include "apoio/UnidadeDeTeste.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "engine/Workspace.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace zov {
namespace {

const QString kExtensao = QStringLiteral(ZOV_PROGRAM_DIR "/zov_sqlite");

struct Saida {
    int codigo = -1;
    QStringList linhas;
    QString erros;
};

// The sqlite3 shell on banco (read only), fed script; with the program folder's extension loaded
// as the README shows, or without it.
Saida Shell(const QString& banco, const QString& script, bool comExtensao) {
    QStringList args{QStringLiteral("-batch"), QStringLiteral("-readonly")};
    if (comExtensao) args << QStringLiteral("-cmd") << QStringLiteral(".load ") + kExtensao;
    args << banco;
    QProcess p;
    p.start(QStringLiteral("sqlite3"), args);
    p.write(script.toUtf8());
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(zov::teste::kGuardaMs));
    Saida s;
    s.codigo = p.exitCode();
    s.linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    s.erros = QString::fromUtf8(p.readAllStandardError());
    return s;
}

QStringList TabelasDoSistema(const QString& banco) {
    engine::Workspace ws(core::gDBEngine());
    auto db = ws.OpenDatabase(banco, false, true, core::ConexaoBanco(0));
    QStringList nomes;
    for (const engine::TableDef& t : db->TableDefs())
        if (!(t.Attributes & engine::dbSystemObject)) nomes << t.Name;
    return nomes;
}

class ExtensaoSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        unidade.usaMunicipio(0.05);
        // Names whose order only the collation decides: case, accents, digits, signs.
        const char* nomes[] = {"Érica Souza", "erica souza", "Eduardo", "ÉDSON", "Ana", "ágata", "Álvaro",
                               "alvaro", "Zé", "10 de Maio", "Ção", "Cabral", "Çarlos", "(sem nome)"};
        int codigo = 9900;
        for (const char* nome : nomes)
            unidade.insere(0, QStringLiteral("Motorista"),
                           {{QStringLiteral("Codigo_m"), QString::number(codigo++)},
                            {QStringLiteral("Nome"), QString::fromUtf8(nome)}});
    }
    core::teste::UnidadeDeTeste unidade;
};

TEST_F(ExtensaoSqlite, TheShellCountsEveryTableAsTheEngineDoes) {
    const QString banco = unidade.arquivo(0);
    const QStringList tabelas = TabelasDoSistema(banco);
    ASSERT_GT(tabelas.size(), 40);
    QString script;
    QStringList esperado;
    for (const QString& t : tabelas) {
        script += QStringLiteral("SELECT '%1', COUNT(*) FROM [%1];\n").arg(t);
        esperado << QStringLiteral("%1|%2").arg(t, unidade.consulta(0, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(t)).value(0));
    }
    // Without the extension the shell cannot read a table with text columns.
    const Saida sem = Shell(banco, QStringLiteral("SELECT COUNT(*) FROM Veiculo;\n"), false);
    EXPECT_NE(sem.codigo, 0);
    EXPECT_TRUE(sem.erros.contains(QLatin1String("no such collation sequence: PTBR"))) << sem.erros.toStdString();

    const Saida com = Shell(banco, script, true);
    EXPECT_EQ(com.codigo, 0) << com.erros.toStdString();
    EXPECT_TRUE(com.erros.isEmpty()) << com.erros.toStdString();
    EXPECT_EQ(com.linhas, esperado);
    EXPECT_NE(esperado.filter(QRegularExpression(QStringLiteral("^Abastecimento\\|[1-9]"))).size(), 0);
}

TEST_F(ExtensaoSqlite, OrderByATextColumnIsTheEngines) {
    const QString banco = unidade.arquivo(0);
    const QString consulta = QStringLiteral("SELECT Codigo_m FROM Motorista ORDER BY Nome, Codigo_m");
    const QStringList doMotor = unidade.consulta(0, consulta);
    ASSERT_GT(doMotor.size(), 14);
    const Saida shell = Shell(banco, consulta + QStringLiteral(";\n"), true);
    EXPECT_EQ(shell.codigo, 0) << shell.erros.toStdString();
    EXPECT_EQ(shell.linhas, doMotor);
    // Not byte order: there "Zé" would come before "ágata" and "erica" after "Zé".
    const Saida binaria = Shell(banco, QStringLiteral("SELECT Codigo_m FROM Motorista ORDER BY Nome COLLATE BINARY, "
                                                      "Codigo_m;\n"),
                                true);
    EXPECT_NE(binaria.linhas, doMotor);
    // The names added here, in the engine's order.
    const Saida nomes = Shell(banco, QStringLiteral("SELECT Nome FROM Motorista WHERE Codigo_m >= '9900' ORDER BY Nome, "
                                                    "Codigo_m;\n"),
                              true);
    EXPECT_EQ(nomes.linhas.join(QStringLiteral(" ; ")).toStdString(),
              QStringLiteral("(sem nome) ; 10 de Maio ; ágata ; alvaro ; Álvaro ; Ana ; Cabral ; Ção ; Çarlos ; ÉDSON ; "
                             "Eduardo ; erica souza ; Érica Souza ; Zé")
                  .toStdString());
}

} // namespace
} // namespace zov
