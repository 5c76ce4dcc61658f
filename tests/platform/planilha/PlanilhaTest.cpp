// The spreadsheet writer tells why a workbook cannot be written, in Portuguese words: the writer
// opens its file only when the workbook is closed, and its own error texts are English.
#include "platform/planilha/Planilha.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zov::platform::FolhaPlanilha;
using zov::platform::GravaPlanilha;

namespace {

// Tries three paths that cannot hold a workbook and compares the whole message, then writes the
// same sheet to a good path, which shows the refusals came from the paths and not from the sheet.
TEST(Planilha, ArquivoQueNaoSeGravaDizACausa) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Opening for writing creates this empty file, which the second case then uses as if it were a
    // folder.
    QFile arquivo(pasta.filePath(QStringLiteral("um arquivo")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("uma pasta")));
    const struct {
        const char* caso;
        QString caminho;
        const char* causa;
    } casos[] = {
        {"pasta que não existe", pasta.filePath(QStringLiteral("nao existe/consumo.xlsx")), "o arquivo ou a pasta não existe"},
        {"um arquivo no caminho", pasta.filePath(QStringLiteral("um arquivo/consumo.xlsx")), "uma parte do caminho não é uma pasta"},
        {"uma pasta no lugar", pasta.filePath(QStringLiteral("uma pasta")), "é uma pasta, não um arquivo"},
    };
    FolhaPlanilha folha;
    folha.cabecalho = {QStringLiteral("Veículo"), QStringLiteral("Litros")};
    folha.linhas = {{QStringLiteral("001"), 12.5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both markers are filled in one call, so a percent sign in the temporary path is not
        // taken for a marker.
        const QString esperada =
            QStringLiteral("Não foi possível gravar a planilha \"%1\": %2.").arg(c.caminho, QString::fromUtf8(c.causa));
        EXPECT_EQ(GravaPlanilha(c.caminho, folha).toStdString(), esperada.toStdString());
    }
    const QString bom = pasta.filePath(QStringLiteral("consumo.xlsx"));
    // An empty text means success.
    EXPECT_EQ(GravaPlanilha(bom, folha), QString());
    // A file that does not exist has size 0, so this also fails when nothing was created.
    EXPECT_GT(QFile(bom).size(), 0);
}

} // namespace
