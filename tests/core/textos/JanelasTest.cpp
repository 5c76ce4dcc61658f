/*
 * Checks the window helpers with real Qt widgets on the offscreen platform: filling an operator
 * list, finding a window by its title, opening a document and loading pictures from the resource
 * file. The tests share one QApplication, created before the first of them. The document test
 * replaces the desktop with a URL handler for success and answers the message box itself on
 * failure. The picture test needs the program's folder with its resource and INI files.
 */
#include "core/ui/Janelas.h"

#include "core/base/Ini.h"
#include "core/base/Recursos.h"
#include "core/ui/FiguraRecurso.h"
#include "platform/ui/FonteDaAplicacao.h"

#include <QApplication>
#include <QImage>
#include <QComboBox>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace zov::core;

// A plain QWidget cannot be created without a QApplication, and a process may have just one, so it
// belongs to the suite and not to each test.
class Janelas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv, so they must live as long as it does;
        // hence static, like the application itself.
        static int argc = 1;
        static char nome[] = "test_core_janelas";
        static char* argv[] = {nome, nullptr};
        // Offscreen, the desktop opens no document, so the failure path is certain.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
        [[maybe_unused]] static const bool fonte = zov::platform::DefineFonteDaAplicacao();
    }
};

// A refill clears what was there, including the entry "velho", and selects the first operator
// again even though index 3 was chosen in between. The flag adds LIKE at the end, for seven
// entries in place of six.
TEST_F(Janelas, PreencheOperadoresComESemLike) {
    QComboBox combo;
    combo.addItem(QStringLiteral("velho"));
    PreencheOperadores(&combo, true);
    QStringList itens;
    for (int i = 0; i < combo.count(); ++i)
        itens << combo.itemText(i);
    EXPECT_EQ(itens.join(QLatin1Char(' ')), QStringLiteral("= <> > >= < <= LIKE"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("="));
    combo.setCurrentIndex(3);
    PreencheOperadores(&combo, false);
    EXPECT_EQ(combo.count(), 6);
    EXPECT_EQ(combo.itemText(5), QStringLiteral("<="));
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(Janelas, ProcuraJanelaPeloTituloSemCaixa) {
    // An untitled window has to exist here, because a search for an empty title must return
    // nullptr and not this one.
    auto semTitulo = std::make_unique<QWidget>();
    auto principal = std::make_unique<QWidget>();
    principal->setWindowTitle(QStringLiteral("ZOV - Controle de Frota"));
    auto outra = std::make_unique<QWidget>();
    outra->setWindowTitle(QStringLiteral("Outra"));
    EXPECT_EQ(ProcuraJanela(QStringLiteral("zov - controle de FROTA")), principal.get());
    EXPECT_EQ(ProcuraJanela(QStringLiteral("OUTRA")), outra.get());
    EXPECT_EQ(ProcuraJanela(QString()), nullptr);
    // The whole title must match; its beginning is not enough.
    EXPECT_EQ(ProcuraJanela(QStringLiteral("ZOV")), nullptr);
}

namespace {

// Takes the place of the desktop. QDesktopServices finds Abre by name through the meta-object, so
// it has to be a slot in a Q_OBJECT class, and the .moc file is included below for that reason.
class Receptor : public QObject {
    Q_OBJECT
public:
    QList<QUrl> recebidos;
public slots:
    void Abre(const QUrl& url) { recebidos.append(url); }
};

} // namespace

TEST_F(Janelas, AbreDocumentoEntregaOEnderecoOuAvisa) {
    Receptor receptor;
    QDesktopServices::setUrlHandler(QStringLiteral("zovteste"), &receptor, "Abre");
    // The message is passed as a function, and this flag shows that it is not called when the
    // document opens.
    bool chamouTexto = false;
    const auto texto = [&chamouTexto] {
        chamouTexto = true;
        return QStringLiteral("Não foi possível abrir o documento.");
    };
    EXPECT_TRUE(AbreDocumento(QStringLiteral("zovteste:manual"), nullptr, QStringLiteral("ZOV"), texto));
    ASSERT_EQ(receptor.recebidos.size(), 1);
    EXPECT_EQ(receptor.recebidos[0], QUrl(QStringLiteral("zovteste:manual")));
    EXPECT_FALSE(chamouTexto);
    // The handler must be removed before receptor leaves scope, or Qt would keep one that points
    // to a destroyed object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("zovteste"));

    QString titulo;
    QString mensagem;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    // The message box blocks inside AbreDocumento, so it has to be read and closed from its own
    // event loop. The timer is set before the call and fires once that loop runs. If no box is up,
    // the strings stay empty and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) return;
        titulo = caixa->windowTitle();
        mensagem = caixa->text();
        icone = caixa->icon();
        caixa->accept();
    });
    EXPECT_FALSE(AbreDocumento(QStringLiteral("/nao/existe/doc.pdf"), nullptr, QStringLiteral("ZOV"), texto));
    EXPECT_EQ(titulo, QStringLiteral("ZOV"));
    EXPECT_EQ(mensagem, QStringLiteral("Não foi possível abrir o documento."));
    EXPECT_EQ(icone, QMessageBox::Critical);
}

#include "JanelasTest.moc"

// Pictures pass through one temporary file; two pictures of the same byte size extracted within
// the same tick must still come back as themselves (the pixmap cache keys files by name, time and
// size). Pictures 1001 and 1009 of the delivered resource file have the same size.
TEST_F(Janelas, FigurasDeMesmoTamanhoNaoSeConfundem) {
    const QString pasta = QStringLiteral(ZOV_PROGRAM_DIR "/");
    Recursos& recursos = RecursosDoPrograma();
    ASSERT_TRUE(recursos.AbreRecursos(pasta));
    // FiguraRecurso takes no file or key, so the shared Recursos object must be opened and given
    // its key before the first picture is asked for.
    recursos.DefineChave(LeIni(QStringLiteral("Chaves"), QStringLiteral("Recursos"), pasta + QStringLiteral("ZOV.INI")));
    const QImage porta = FiguraRecurso(1001).toImage();
    const QImage chave = FiguraRecurso(1009).toImage();
    ASSERT_FALSE(porta.isNull());
    ASSERT_FALSE(chave.isNull());
    EXPECT_NE(porta, chave);
    // Asking for the first picture again, after the second has used the temporary file, must not
    // return the second.
    EXPECT_EQ(FiguraRecurso(1001).toImage(), porta);
    EXPECT_TRUE(FiguraRecurso(987654).isNull());
    recursos.FechaRecursos();
    // Once the file is closed, even a picture loaded before comes back null.
    EXPECT_TRUE(FiguraRecurso(1001).isNull());
}
