#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "platform/ui/TarvoCpMM4.h"
#include "platform/ui/TarvoGrid.h"
#include "platform/ui/TarvoPainel.h"
#include "shell/campos/FormataCampos.h"
#include "shell/principal/mdiZOV.h"
#include "shell/tela/CodigosTela.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

class AparenciaJanelas : public ::testing::Test {
protected:
    void SetUp() override { AplicacaoDeTeste(); }
};

// The windows that have one paint their resource picture behind the form's panel.
TEST_F(AparenciaJanelas, FiguraDeFundo) {
    AmbienteJanelas a;
    for (const char* classe : {"frmFrm00305", "frmFrm00307", "frmFrm00308", "frmFrm00309", "frmFrm00310", "frmFrm00312",
                               "frmFrm00313", "frmFrm00314", "frmFrm00379", "frmFrm00381", "frmFrm00416", "frmFrm00427"}) {
        SCOPED_TRACE(classe);
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        const QPixmap fundo = janela->Painel()->Picture();
        ASSERT_FALSE(fundo.isNull());
        EXPECT_EQ(janela->Painel()->ModoDesenho(), platform::TarvoPainel::Esticada);
        // Painted: a point of the panel away from any control takes the picture's pale colour.
        const QImage tela = janela->Painel()->grab().toImage();
        EXPECT_GT(qGray(tela.pixel(tela.width() - 3, tela.height() - 3)), 200);
    }
}

// The fuels window: two guidance labels beside its kind and description, and its fixed size after
// load (9195 by 2430 twips with the frame), never smaller than its fields need.
TEST_F(AparenciaJanelas, CombustiveisRotulosETamanho) {
    AmbienteJanelas a;
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(janela, nullptr);
    auto* guia = janela->findChild<QLabel*>(QStringLiteral("Label(4)"));
    auto* tamanho = janela->findChild<QLabel*>(QStringLiteral("Label(5)"));
    ASSERT_NE(guia, nullptr);
    ASSERT_NE(tamanho, nullptr);
    EXPECT_EQ(guia->text(), QStringLiteral("Cadastrar: DIESEL COMUM ou DIESEL S10"));
    EXPECT_EQ(tamanho->text(), QStringLiteral("200 Caracteres"));
    EXPECT_TRUE(guia->isVisibleTo(janela));
    // Right of the boxes they explain.
    EXPECT_GT(tamanho->mapTo(janela, QPoint()).x(), janela->txtCp(2)->mapTo(janela, QPoint()).x() + janela->txtCp(2)->width() - 1);
    EXPECT_EQ(janela->width(), std::max((9195 - 200) / 15, janela->minimumSizeHint().width()));
    EXPECT_EQ(janela->height(), std::max((2430 - 470) / 15, janela->minimumSizeHint().height()));
    shell::TelaEntrada* naturezas = a.Abre(QStringLiteral("frmFrm00310"));
    ASSERT_NE(naturezas, nullptr);
    EXPECT_EQ(naturezas->findChild<QLabel*>(QStringLiteral("Label(4)")), nullptr);
}

// A field with a look-up list reads its list again whenever its window becomes the active one once
// more: a record another station added meanwhile is found without reopening the window.
TEST_F(AparenciaJanelas, ListasRelidasNaReativacao) {
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Combustivel VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', 6.1)"));
    shell::TelaEntrada* janela = a.Abre(QStringLiteral("frmFrm00309"));
    ASSERT_NE(janela, nullptr);
    shell::FormataCampos& codigo = janela->Campo(0);
    codigo.BoundColumn(QStringLiteral("Codigo_n"));
    codigo.ListFields(QStringLiteral("Descricao"));
    auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT Codigo_n, Descricao FROM Natureza"), engine::dbOpenDynaset);
    codigo.RecordSource(rs);
    ASSERT_TRUE(codigo.ComLstExt());
    codigo.Value(QStringLiteral("001"));
    EXPECT_NE(janela->txtCp(0)->text(), QStringLiteral("VIAGEM"));

    QProcess estacao;
    estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_comando"),
                  {a.unidade.pasta(), QStringLiteral("INSERT INTO Natureza (Codigo_n, Descricao) VALUES ('001', 'VIAGEM')")});
    ASSERT_TRUE(estacao.waitForFinished(zov::teste::kGuardaMs));
    ASSERT_EQ(estacao.exitCode(), 0) << estacao.readAllStandardError().toStdString();

    ASSERT_NE(a.Abre(QStringLiteral("frmFrm00310")), nullptr);
    EXPECT_NE(janela->txtCp(0)->text(), QStringLiteral("VIAGEM"));
    ASSERT_EQ(a.Abre(QStringLiteral("frmFrm00309")), janela);
    EXPECT_TRUE(zov::teste::EsperaQue([&] { return janela->txtCp(0)->text() == QStringLiteral("VIAGEM"); }));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
}

} // namespace
} // namespace zov::teste

namespace zov::teste {
namespace {

// Pictures of the fuels, service-type, coordinator (with a photo), vehicles and suppliers windows and of a
// browse cell being edited, for a look at their layout (run with ZOV_CAPTURAS naming a folder).
TEST_F(AparenciaJanelas, DISABLED_Capturas) {
    const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS");
    ASSERT_FALSE(pasta.isEmpty());
    AmbienteJanelas a;
    a.Executa(QStringLiteral("INSERT INTO Combustivel VALUES ('001', '1 - COMBUSTÍVEL', 'GASOLINA', 6.1)"));
    a.Executa(QStringLiteral("INSERT INTO Combustivel VALUES ('002', '1 - COMBUSTÍVEL', 'DIESEL S10', 5.9)"));
    a.principal->resize(1280, 800);
    for (const char* classe : {"frmFrm00309", "frmFrm00312", "frmFrm00416", "frmFrm00307", "frmFrm00381"}) {
        shell::TelaEntrada* janela = a.Abre(QString::fromUtf8(classe));
        ASSERT_NE(janela, nullptr);
        if (auto* foto = janela->findChild<platform::TarvoCpMM4*>()) {
            QImage imagem(320, 240, QImage::Format_RGB32);
            imagem.fill(QColor(90, 130, 170));
            QPainter pintor(&imagem);
            pintor.setBrush(QColor(240, 220, 190));
            pintor.drawEllipse(QPoint(160, 100), 60, 70);
            pintor.end();
            const QString caminho = pasta + QStringLiteral("/foto.png");
            imagem.save(caminho);
            foto->CarregaArquivo(caminho);
        }
        QApplication::processEvents();
        a.principal->grab().save(QStringLiteral("%1/%2-form.png").arg(pasta, QString::fromUtf8(classe)));
        if (janela->dbgBrowse() && QString::fromUtf8(classe) == QStringLiteral("frmFrm00309")) {
            a.Menu(QStringLiteral("Menu_Browse"));
            platform::TarvoGrid* grade = janela->dbgBrowse();
            grade->setFocus();
            grade->setCurrentIndex(grade->model()->index(1, 0));
            QTest::keyClick(grade, Qt::Key_F2);
            grade->setCurrentIndex(grade->model()->index(1, 2));
            QTest::keyClick(grade, Qt::Key_D);
            QApplication::processEvents();
            a.principal->grab().save(QStringLiteral("%1/%2-grade-edicao.png").arg(pasta, QString::fromUtf8(classe)));
            if (QWidget* editor = QApplication::focusWidget()) QTest::keyClick(editor, Qt::Key_Escape);
            if (janela->vgSituacao != shell::SituacaoTela::Navegando) a.Menu(QStringLiteral("Menu_Cancela"));
            a.Menu(QStringLiteral("Menu_Browse"));
        }
        AmbienteJanelas::Fecha(janela);
    }
}

} // namespace
} // namespace zov::teste
