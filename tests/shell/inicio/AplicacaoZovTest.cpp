// The program's last guard on the event loop: an error that a routine let through to an event of
// a window is shown in words by the error box, and the program goes on.
#include "apoio/Espera.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "core/sessao/Sessao.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/TableDef.h"
#include "engine/Tipos.h"
#include "engine/UnidadeTrabalho.h"
#include "engine/Workspace.h"
#include "engine/disco/Costuras.h"
#include "engine/DbError.h"
#include "engine/ErroDoSqlite.h"
#include "shell/inicio/AplicacaoZov.h"

#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <stdexcept>

namespace zov::teste {
namespace {

// The program's application object, made once for this test program (offscreen under CTest).
void AplicacaoDoPrograma() {
    static int argc = 1;
    static char nome[] = "teste";
    static char* argv[] = {nome, nullptr};
    static auto* app = new shell::AplicacaoZov(argc, argv);
    Q_UNUSED(app);
}

// A window whose key press fails with the error given, as a move or a look-up whose failure no
// routine catches; the keys it took are counted.
class JanelaQueFalha : public QWidget {
public:
    std::function<void()> falha;
    int teclas = 0;

protected:
    void keyPressEvent(QKeyEvent*) override {
        ++teclas;
        if (falha) falha();
    }
};

// The error box as it stood, once it showed; closed with Enter, as the clerk does.
class NaCaixaDeErro : public QObject {
public:
    NaCaixaDeErro() { qApp->installEventFilter(this); }
    ~NaCaixaDeErro() override { qApp->removeEventFilter(this); }
    int vezes = 0;
    QString mensagem, detalhes;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show || objeto->objectName() != QLatin1String("frmMsgErros")) return false;
        auto* caixa = static_cast<QWidget*>(objeto);
        ++vezes;
        mensagem = caixa->findChild<QLabel*>(QStringLiteral("labMsg"))->text();
        detalhes = caixa->findChild<QPlainTextEdit*>(QStringLiteral("txtDetalhes"))->toPlainText();
        QTimer::singleShot(0, caixa, [caixa] { QTest::keyClick(caixa->focusWidget() ? caixa->focusWidget() : caixa, Qt::Key_Return); });
        return false;
    }
};

struct CasoEscapado {
    const char* nome;
    std::function<void()> falha;
    QString mensagem; // the start of the box's message
    QString detalhe;  // in its details
};

class ErroNoLacoDeEventos : public ::testing::TestWithParam<CasoEscapado> {
protected:
    static void SetUpTestSuite() { AplicacaoDoPrograma(); }
};

TEST_P(ErroNoLacoDeEventos, ACaixaDeErroODizEOProgramaContinua) {
    const CasoEscapado& caso = GetParam();
    const core::LeitorTexto anterior =
        core::DefineLeitorTextos([](int n) { return QStringLiteral("T%1").arg(n); });
    JanelaQueFalha janela;
    janela.falha = caso.falha;
    janela.show();
    NaCaixaDeErro caixa;
    QTest::keyClick(&janela, Qt::Key_A);
    EXPECT_TRUE(EsperaQue([&] { return caixa.vezes == 1 && !QApplication::activeModalWidget(); }))
        << "the error box did not show the error";
    EXPECT_TRUE(caixa.mensagem.startsWith(caso.mensagem)) << caixa.mensagem.toStdString();
    EXPECT_TRUE(caixa.detalhes.contains(caso.detalhe)) << caixa.detalhes.toStdString();

    // The program goes on: the window takes the next key, the event loop runs its timers.
    janela.falha = nullptr;
    QTest::keyClick(&janela, Qt::Key_B);
    EXPECT_EQ(janela.teclas, 2);
    bool tique = false;
    QTimer::singleShot(0, [&] { tique = true; });
    EXPECT_TRUE(EsperaQue([&] { return tique; }));
    EXPECT_EQ(caixa.vezes, 1);
    core::DefineLeitorTextos(anterior);
}

// A routine of the program (a batch tool's) that commits over two files on a disk that does not
// confirm the folder afterwards, and says nothing of it: once its event has ended, one warning box
// tells the clerk that the data were written but the disk did not confirm them; the data are in
// both files, as another process reads them.
TEST(AvisoDeGravacao, NaoDitoPelaRotinaEDitoUmaVezDepoisDoEvento) {
    AplicacaoDoPrograma();
    QTemporaryDir pasta;
    engine::Workspace& ws = core::gDBEngine().Workspaces(0);
    std::vector<std::unique_ptr<engine::Database>> bancos;
    for (const char* nome : {"VEICULO.MDB", "XAL.MDB"}) {
        bancos.push_back(ws.CreateDatabase(pasta.filePath(QString::fromLatin1(nome))));
        engine::TableDef tabela(QStringLiteral("Nota"));
        tabela.Fields.Append(engine::Field(QStringLiteral("Texto"), engine::dbText, 20));
        bancos.back()->TableDefs().Append(tabela);
    }
    // The folder's first flush once the super-journal is gone (the commit point).
    int falhas = 0;
    const auto disco = engine::costuras::FalhaAoGravarNoDisco.EmTeste([&](const QString& caminho) {
        const QDir dir(caminho);
        const bool noPonto = QFileInfo(caminho).isDir() && dir.entryList({QStringLiteral("*-mj*")}, QDir::Files).isEmpty() &&
                             !dir.entryList({QStringLiteral("*-journal")}, QDir::Files).isEmpty();
        return noPonto && falhas == 0 ? (++falhas, EIO) : 0;
    });
    JanelaQueFalha janela;
    janela.falha = [&] {
        engine::UnidadeTrabalho unidade(ws);
        for (auto& banco : bancos)
            banco->Execute(QStringLiteral("INSERT INTO Nota (Texto) VALUES ('LOTE')"));
        unidade.commit();
    };
    janela.show();
    int caixas = 0;
    QString texto;
    struct NaCaixaDeAviso : QObject {
        std::function<void(QMessageBox&)> viu;
        bool eventFilter(QObject* objeto, QEvent* evento) override {
            auto* caixa = qobject_cast<QMessageBox*>(objeto);
            if (caixa && evento->type() == QEvent::Show) viu(*caixa);
            return false;
        }
    } filtro;
    filtro.viu = [&](QMessageBox& caixa) {
        ++caixas;
        texto = caixa.text();
        QTimer::singleShot(0, &caixa, [&caixa] { QTest::keyClick(&caixa, Qt::Key_Return); });
    };
    qApp->installEventFilter(&filtro);
    QTest::keyClick(&janela, Qt::Key_A);
    EXPECT_TRUE(EsperaQue([&] { return caixas == 1 && !QApplication::activeModalWidget(); })) << "no warning box";
    janela.falha = nullptr;
    QTest::keyClick(&janela, Qt::Key_B);
    bool tique = false;
    QTimer::singleShot(0, [&] { tique = true; });
    EXPECT_TRUE(EsperaQue([&] { return tique; }));
    qApp->removeEventFilter(&filtro);
    EXPECT_EQ(falhas, 1);
    EXPECT_EQ(caixas, 1);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("A transação foi gravada em todos os bancos de dados, mas o sistema não "
                                                "confirmou a gravação da pasta")))
        << texto.toStdString();
    bancos.clear();
    for (const char* nome : {"VEICULO.MDB", "XAL.MDB"}) {
        QProcess leitura;
        leitura.start(QStringLiteral("sqlite3"), {pasta.filePath(QString::fromLatin1(nome)),
                                                  QStringLiteral("SELECT count(*) FROM Nota WHERE Texto = 'LOTE' COLLATE BINARY")});
        leitura.waitForFinished(kGuardaMs);
        EXPECT_EQ(QString::fromUtf8(leitura.readAllStandardOutput()).trimmed(), QStringLiteral("1")) << nome;
    }
}

const QString kArquivo = QStringLiteral("/dados/VEICULO.MDB");

INSTANTIATE_TEST_SUITE_P(
    Erros, ErroNoLacoDeEventos,
    ::testing::Values(
        CasoEscapado{"ArquivoOcupado",
                     [] { throw engine::DbError(engine::Erro::TravaTabela, engine::TextoArquivoOcupado(kArquivo)); },
                     engine::TextoArquivoOcupado(kArquivo), QStringLiteral("3218")},
        CasoEscapado{"ErroDoMotor", [] { throw engine::DbError(engine::Erro::ErroDeDisco, QStringLiteral("falha de E/S")); },
                     QStringLiteral("T43"), QStringLiteral("falha de E/S")},
        CasoEscapado{"FalhaDoPrograma", [] { throw std::runtime_error("vetor fora do limite"); },
                     QStringLiteral("A operação não pôde ser concluída por uma falha do programa"),
                     QStringLiteral("vetor fora do limite")}),
    [](const ::testing::TestParamInfo<CasoEscapado>& caso) { return std::string(caso.param.nome); });

} // namespace
} // namespace zov::teste
