/*
 * Checks the resource file from both ends. The fixture opens the built file with its key and
 * compares each text and image with the sources under data. The plain tests feed TabelaTextos and
 * CompiladorRecursos small inputs, to pin down the source format and what the compiler refuses to
 * store. Reading back depends on the key being set after the file is opened, which SetUp does for
 * each test.
 */
#include "CompiladorRecursos.h"
#include "ImagemRecurso.h"
#include "TabelaTextos.h"
#include "core/base/Embaralha.h"
#include "core/base/Recursos.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using zov::core::Recursos;
using zov::rescomp::CompiladorRecursos;
using zov::rescomp::ErroRecurso;
using zov::rescomp::ImagemRecurso;
using zov::rescomp::TabelaTextos;

namespace {

const QString kFontes = QStringLiteral(ZOV_SOURCE_DIR "/data");

// The ZOV.RES that the build laid in the program folder, read with the key of ZOV.INI.
class ArquivoDoPrograma : public testing::Test {
protected:
    // One application object serves the whole suite, as Qt allows only one at a time. The
    // offscreen platform lets it start without a display, unless the environment already names a
    // platform.
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps referring to argc and argv, so they are static and outlive this
        // function.
        static int argc = 1;
        static char nome[] = "test_core_recursos";
        static char* argv[] = {nome, nullptr};
        s_aplicacao = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { s_aplicacao.reset(); }

    void SetUp() override {
        ASSERT_TRUE(m_recursos.AbreRecursos(QStringLiteral(ZOV_PROGRAM_DIR)));
        const QSettings ini(kFontes + QStringLiteral("/ZOV.INI"), QSettings::IniFormat);
        m_recursos.DefineChave(ini.value(QStringLiteral("Chaves/Recursos")).toString());
    }

    static inline std::unique_ptr<QGuiApplication> s_aplicacao;
    // Declared before m_recursos, which takes its path on construction; the folder is also removed
    // only after m_recursos is gone.
    QTemporaryDir m_temporaria;
    Recursos m_recursos{m_temporaria.path()};
};

TEST_F(ArquivoDoPrograma, TodoTextoDaTabelaVoltaIgual) {
    const auto textos = TabelaTextos::Le(kFontes + QStringLiteral("/resources/textos.tsv"));
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(textos.empty());
    for (const auto& [numero, texto] : textos)
        EXPECT_EQ(m_recursos.LeRecurso(numero), texto) << numero;
    // A literal value, so that the check does not rest on the table parser alone. The reserved
    // word is found although it is given in lower case.
    EXPECT_EQ(m_recursos.LeRecurso(1020), QStringLiteral("ZOV"));
    EXPECT_TRUE(m_recursos.PalavraReservada(QStringLiteral("df")));
    EXPECT_FALSE(m_recursos.PalavraReservada(QStringLiteral("XX")));
}

TEST_F(ArquivoDoPrograma, TodaImagemVoltaIgual) {
    const QDir pasta(kFontes + QStringLiteral("/resources/imagens"));
    const QStringList imagens =
        pasta.entryList({QStringLiteral("*.svg"), QStringLiteral("*.png")}, QDir::Files);
    ASSERT_FALSE(imagens.isEmpty());
    for (const QString& nome : imagens) {
        const QString fonte = pasta.filePath(nome);
        // The extracted image comes back as a file path, and an empty path means that nothing was
        // extracted.
        const QString extraida = m_recursos.ExtraiImagem(ImagemRecurso::Numero(fonte));
        ASSERT_FALSE(extraida.isEmpty()) << nome.toStdString();
        const QImage lida(extraida);
        ASSERT_FALSE(lida.isNull()) << nome.toStdString();
        // The source goes through the same Prepara step before the comparison, and decoded images
        // are compared rather than file bytes.
        EXPECT_EQ(lida, QImage::fromData(ImagemRecurso::Prepara(fonte))) << nome.toStdString();
    }
}

TEST(TabelaTextos, FormatoDaFonte) {
    // Comment lines and blank lines are skipped, and both line endings are accepted, as is a last
    // line without one. Only the first tab separates number from text, so text 4 keeps its own raw
    // tab, while text 3 is present but empty.
    const auto textos = TabelaTextos::Interpreta(QStringLiteral("# comentário\n"
                                                                "\n"
                                                                "1\tUm\r\n"
                                                                "2\tLinha\\nnova\\tcom \\\\ barra\n"
                                                                "3\t\n"
                                                                "4\tcom\ttab cru e | barra"));
    ASSERT_EQ(textos.size(), 4u);
    EXPECT_EQ(textos.at(1), QStringLiteral("Um"));
    EXPECT_EQ(textos.at(2), QStringLiteral("Linha\nnova\tcom \\ barra"));
    EXPECT_EQ(textos.at(3), QString());
    EXPECT_EQ(textos.at(4), QStringLiteral("com\ttab cru e | barra"));
    // In order: no tab, a number that is not one, a repeated number, an unknown escape and a
    // backslash with nothing after it.
    for (const char* ruim : {"1 sem tab", "x\ttexto", "1\ta\n1\tb", "1\tbarra \\x", "1\tbarra final \\"}) {
        EXPECT_THROW(TabelaTextos::Interpreta(QString::fromUtf8(ruim)), ErroRecurso) << ruim;
    }
}

TEST(CompiladorRecursos, RecusaOQueNaoVoltaIgual) {
    CompiladorRecursos compilador(QStringLiteral("K3y"));
    compilador.AdicionaTexto(1, QStringLiteral("Ação é 100% - ok | ÿ"));
    compilador.AdicionaImagem(1, QByteArray("imagem 1 não colide com o texto 1"));
    // None of these would survive scrambling. Line feed and tab lie below 31, the euro sign and
    // curly quotes are bytes 0x80, 0x93 and 0x94 in the code page, inside the 128 to 158 gap, and
    // the last character has no byte at all.
    for (const QString& ruim :
         {QStringLiteral("linha\nquebrada"), QStringLiteral("tab\t"), QStringLiteral("\u20AC 5"),
          QStringLiteral("\u201Caspas\u201D"), QStringLiteral("\u4E2D")}) {
        EXPECT_THROW(compilador.AdicionaTexto(2, ruim), ErroRecurso) << ruim.toStdString();
    }
    // Numbers are unique within texts, although text 1 and image 1 live side by side.
    EXPECT_THROW(compilador.AdicionaTexto(1, QStringLiteral("repetido")), ErroRecurso);
    EXPECT_THROW(compilador.AdicionaImagem(1, QByteArray()), ErroRecurso);
    EXPECT_THROW(compilador.Monta(3), ErroRecurso); // two entries need at least one more slot
    EXPECT_NO_THROW(compilador.Monta(4));
    // Building twice must give identical bytes, so the output depends on the entries and the key
    // alone.
    EXPECT_EQ(compilador.Monta(), compilador.Monta());
    EXPECT_THROW(CompiladorRecursos(QStringLiteral("a\u0090")), zov::core::ChaveInvalida);
}

} // namespace
