// The program's last guard on the event loop: an error that a routine let through to an event of
// a window is shown in words by the error box, and the program goes on.
#include "apoio/Espera.h"
#include "core/dialogos/DBox.h"
#include "core/dialogos/LeitorTextos.h"
#include "engine/DbError.h"
#include "engine/ErroDoSqlite.h"
#include "shell/inicio/AplicacaoZov.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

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
