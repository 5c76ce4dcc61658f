#include "apoio/FeitoUmaVez.h"
#include "apoio/ReceitasDoApoio.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace zov::teste {
namespace {

// A kept folder of one file, "a.txt" = "feito", under a root of the test's own; feitos counts how
// often the recipe ran.
class FeitoUmaVezTest : public ::testing::Test {
protected:
    QString feito() {
        return FeitoUmaVezEm(raiz.path(), QStringLiteral("caso"), "chave", [this](const QString& pasta) {
            ++feitos;
            QFile f(QDir(pasta).filePath(QStringLiteral("a.txt")));
            return f.open(QIODevice::WriteOnly) && f.write("feito") == 5;
        });
    }
    // Writes into a kept file as root would, whatever its mode.
    static void Grava(const QString& caminho, const QByteArray& texto) {
        QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
        f.write(texto);
    }
    static QByteArray Le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir raiz;
    int feitos = 0;
};

TEST_F(FeitoUmaVezTest, UsadoDeNovoSemMudancaNaoEhRefeito) {
    const QString pasta = feito();
    ASSERT_FALSE(pasta.isEmpty());
    EXPECT_EQ(feito(), pasta);
    EXPECT_EQ(feitos, 1);
    EXPECT_EQ(MudancaNoFeito(pasta), QString());
}

// A test that wrote into a kept folder (root writes through the read-only mode): the next use fails
// naming what changed and gets the recipe's files again.
TEST_F(FeitoUmaVezTest, EscritaNoFeitoFalhaEEleEhRefeito) {
    struct Caso {
        const char* descricao;
        std::function<void(const QString& pasta)> escreve;
        const char* mudanca;
    };
    const Caso casos[] = {
        {"o arquivo reescrito, mesmo tamanho", [](const QString& p) { Grava(p + "/a.txt", "outro"); },
         "a.txt mudou"},
        {"um diário ao lado", [](const QString& p) { Grava(p + "/a.txt-journal", "x"); },
         "a.txt-journal a mais"},
        {"o arquivo apagado", [](const QString& p) { QFile::remove(p + "/a.txt"); }, "a.txt faltando"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        const QString pasta = feito();
        ASSERT_FALSE(pasta.isEmpty());
        feitos = 0;
        caso.escreve(pasta);
        EXPECT_EQ(MudancaNoFeito(pasta), QString::fromUtf8(caso.mudanca));
        QString denovo;
        EXPECT_NONFATAL_FAILURE(denovo = feito(), caso.mudanca);
        EXPECT_EQ(denovo, pasta);
        EXPECT_EQ(feitos, 1);
        EXPECT_EQ(Le(pasta + "/a.txt"), "feito");
        EXPECT_EQ(MudancaNoFeito(pasta), QString());
    }
}

// The recipes' digest built into the test support is that of its sources as they are now: a
// changed recipe is a new key, never the old folder.
TEST(ReceitasDoApoio, ResumoEhODasFontesAtuais) {
    const QDir apoio(QStringLiteral(ZOV_SOURCE_DIR "/tests/apoio"));
    QStringList nomes = apoio.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    nomes.removeIf([](const QString& n) { return n.endsWith(QStringLiteral("Test.cpp")); });
    std::sort(nomes.begin(), nomes.end());
    ASSERT_TRUE(nomes.contains(QStringLiteral("MunicipioDeTeste.cpp")));
    QByteArray texto;
    for (const QString& nome : nomes)
        texto += nome.toUtf8() + ' ' + ResumoDoArquivo(apoio.filePath(nome)) + '\n';
    EXPECT_EQ(QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex(),
              QByteArray(ZOV_RECEITAS_APOIO));
}

} // namespace
} // namespace zov::teste
