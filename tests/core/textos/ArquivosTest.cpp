/*
 * Tests the helpers that look up files, number the databases and manage temporary export folders.
 * The tests that touch the disk work inside a QTemporaryDir, which removes its contents when it
 * goes out of scope, so they leave nothing behind and do not depend on each other.
 */
#include "core/base/Arquivos.h"
#include "core/base/PastasTemporarias.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

using namespace zov::core;

TEST(ExisteArquivo, ArquivosPastasECuringas) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString raiz = tmp.path();
    for (const char* nome : {"a.txt", ".oculto"}) {
        QFile f(raiz + QLatin1Char('/') + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(raiz).mkdir(QStringLiteral("sub")));
    QFile somenteLeitura(raiz + QStringLiteral("/sub/ro.dat"));
    ASSERT_TRUE(somenteLeitura.open(QIODevice::WriteOnly));
    somenteLeitura.close();
    somenteLeitura.setPermissions(QFileDevice::ReadOwner);

    const struct {
        QString caminho;
        int esperado;
    } casos[] = {
        {raiz, -1},
        {raiz + QStringLiteral("/sub"), -1},
        {raiz + QStringLiteral("/sub/"), -1},
        {raiz + QStringLiteral("/a.txt"), -1},
        {raiz + QStringLiteral("/.oculto"), -1},
        {raiz + QStringLiteral("/sub/ro.dat"), -1},
        {raiz + QStringLiteral("/b.txt"), 0},
        {raiz + QStringLiteral("/*.txt"), -1},
        {raiz + QStringLiteral("/?.txt"), -1},
        {raiz + QStringLiteral("/.ocu*"), -1},
        {raiz + QStringLiteral("/su?"), -1},
        {raiz + QStringLiteral("/*.doc"), 0},
        {raiz + QStringLiteral("/nada/a.txt"), 0},
        {raiz + QStringLiteral("/nada/*.txt"), 0},
        {raiz + QStringLiteral("/s*/ro.dat"), 2},
        {QString(), 2},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ExisteArquivo(c.caminho), c.esperado) << c.caminho.toStdString();
}

// The extension and the case are ignored but the rest must match in full, so "CLIENTESX.MDB" gives
// 0. That value is shared by VEICULO, unknown names and the empty name.
TEST(IndiceBanco, NomeBaseEmMaiusculas) {
    const struct {
        const char* nome;
        int indice;
    } casos[] = {
        {"clientes", 1},    {"Clientes.mdb", 1}, {"XAL.MDB", 2}, {"xal.bak", 2},
        {"VEICULO.MDB", 0}, {"OUTRO.MDB", 0},    {"", 0},        {"CLIENTESX.MDB", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(IndiceBanco(QString::fromLatin1(c.nome)), c.indice) << c.nome;
}

// The sweep removes the program's export folders last changed more than a day ago, with their
// files, and nothing else of the temporary folder.
TEST(PastasTemporarias, VarreSoAsDoProgramaComMaisDeUmDia) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString velha = NovaPastaTemporaria(tmp.path());
    const QString nova = NovaPastaTemporaria(tmp.path());
    ASSERT_FALSE(velha.isEmpty());
    ASSERT_NE(velha, nova);
    // Starts with "ZOV-" and is aged like the old folder, so the sweep has to spare it for its
    // name and not for its age.
    const QString alheia = tmp.filePath(QStringLiteral("ZOV-outra"));
    ASSERT_TRUE(QDir().mkpath(alheia));
    QFile arquivo(QDir(velha).filePath(QStringLiteral("Rel00328.html")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // The dates are set back only after the file is in place, because creating a file in a folder
    // renews the folder's own change time.
    const auto doisDiasAtras = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    for (const QString& pasta : {velha, alheia})
        std::filesystem::last_write_time(std::filesystem::path(pasta.toStdString()), doisDiasAtras);
    EXPECT_EQ(VarrePastasTemporarias(QDateTime::currentDateTime(), tmp.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(velha));
    EXPECT_TRUE(QFileInfo::exists(nova));
    EXPECT_TRUE(QFileInfo::exists(alheia));
}
