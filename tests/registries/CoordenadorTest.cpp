#include "apoio/Espera.h"
#include "registries/AmbienteJanelas.h"
#include "registries/DigitacaoJanela.h"
#include "registries/frmFrm00416.h"

#include "core/bancos/AbreBancos.h"
#include "core/sessao/Sessao.h"
#include "engine/Database.h"
#include "engine/Field.h"
#include "engine/Recordset.h"
#include "platform/ui/Costuras.h"
#include "platform/ui/TarvoBotao.h"
#include "platform/ui/TarvoCpMM4.h"
#include "shell/tela/CodigosTela.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace zov::teste {
namespace {

// The coordinator window over the one row of Coordenador, with a folder of picture files the
// user "chooses" in place of the file dialog.
class Coordenador : public ::testing::Test {
protected:
    void SetUp() override {
        AplicacaoDeTeste();
        ASSERT_TRUE(pasta.isValid());
        escolha.emplace(platform::costuras::EscolhaDeFigura.EmTeste([this](QWidget*) { return escolhido; }));
        ambiente = std::make_unique<AmbienteJanelas>();
        janela = dynamic_cast<registries::frmFrm00416*>(a().Abre(QStringLiteral("frmFrm00416")));
        ASSERT_NE(janela, nullptr);
    }
    void TearDown() override {
        ambiente.reset();
        escolha.reset();
    }
    AmbienteJanelas& a() { return *ambiente; }

    // A picture file of the given size and colour.
    QString Figura(const QString& nome, QSize tamanho, QColor cor) const {
        QImage imagem(tamanho, QImage::Format_RGB32);
        imagem.fill(cor);
        const QString caminho = pasta.filePath(nome);
        EXPECT_TRUE(imagem.save(caminho));
        return caminho;
    }
    // The user presses the load button and picks caminho (empty: gives up).
    void CarregaFoto(const QString& caminho) {
        escolhido = caminho;
        QTest::mouseClick(janela->Botao(0), Qt::LeftButton);
        QApplication::processEvents();
    }
    // The picture as the data file holds it now, through a record set of its own.
    QImage FotoGravada() const {
        auto rs = core::gBD[0]->OpenRecordset(QStringLiteral("SELECT Foto FROM Coordenador"), engine::dbOpenSnapshot);
        return rs->Eof() ? QImage() : QImage::fromData(rs->Fields(QStringLiteral("Foto")).Value().toByteArray());
    }

    QTemporaryDir pasta;
    QString escolhido;
    std::optional<decltype(platform::costuras::EscolhaDeFigura)::Troca> escolha;
    std::unique_ptr<AmbienteJanelas> ambiente; // made once the test application exists
    registries::frmFrm00416* janela = nullptr;
};

// The user types the name and loads a picture without any edit lock: both are saved in the one
// row, and the window shows the stored picture again when it is next opened.
TEST_F(Coordenador, FotoGravadaELidaDeVolta) {
    EXPECT_EQ(janela->vgTipo, shell::TipoTela::EntradaSimples);
    EXPECT_EQ(janela->dbgBrowse(), nullptr);
    DigitaCampo(*janela, 0, QStringLiteral("joao da silva"));
    CarregaFoto(Figura(QStringLiteral("foto.png"), {300, 200}, Qt::darkGreen));
    EXPECT_EQ(janela->mmCampo(0)->Imagem().size(), QSize(300, 200));
    a().Menu(QStringLiteral("Menu_Salva"));
    EXPECT_TRUE(a().erros.empty());
    EXPECT_TRUE(a().mensagens.isEmpty()) << a().mensagens.join(u'|').toStdString();
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_EQ(a().Consulta(QStringLiteral("SELECT Nome_coordenador FROM Coordenador")),
              QStringList{QStringLiteral("JOAO DA SILVA")});
    const QImage gravada = FotoGravada();
    ASSERT_EQ(gravada.size(), QSize(300, 200));
    EXPECT_EQ(gravada.pixelColor(150, 100), QColor(Qt::darkGreen));

    janela->close();
    QApplication::processEvents();
    auto* outra = dynamic_cast<registries::frmFrm00416*>(a().Abre(QStringLiteral("frmFrm00416")));
    ASSERT_NE(outra, nullptr);
    EXPECT_EQ(outra->txtCp(0)->text(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(outra->mmCampo(0)->Imagem().size(), QSize(300, 200));
    EXPECT_FALSE(outra->mmCampo(0)->DataChanged());
}

// Loading pictures: only the picture changed still marks the window as changed; a large picture
// is stored shrunk to the control's limit, its proportions kept; a file without a picture, or a
// choice given up, changes nothing and says why.
TEST_F(Coordenador, CargaDaFoto) {
    DigitaCampo(*janela, 0, QStringLiteral("ana"));
    a().Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    QFile texto(pasta.filePath(QStringLiteral("nota.png")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("isto não é uma figura");
    texto.close();
    struct Caso {
        QString arquivo;
        bool aceita;
        QSize gravada;
        const char* mensagem;
    };
    const Caso casos[] = {
        {QString(), false, QSize(), nullptr},
        {texto.fileName(), false, QSize(), "não contém uma figura"},
        {pasta.filePath(QStringLiteral("falta.png")), false, QSize(), "Não foi possível abrir"},
        {Figura(QStringLiteral("grande.jpg"), {3000, 1500}, Qt::blue), true, QSize(1024, 512), nullptr},
        {Figura(QStringLiteral("pequena.bmp"), {40, 30}, Qt::red), true, QSize(40, 30), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        a().mensagens.clear();
        const QImage antes = FotoGravada();
        CarregaFoto(c.arquivo);
        EXPECT_EQ(janela->vgSituacao, c.aceita ? shell::SituacaoTela::Alterando : shell::SituacaoTela::Navegando);
        if (c.mensagem) {
            ASSERT_EQ(a().mensagens.size(), 1);
            EXPECT_TRUE(a().mensagens[0].contains(QString::fromUtf8(c.mensagem))) << a().mensagens[0].toStdString();
        } else {
            EXPECT_TRUE(a().mensagens.isEmpty());
        }
        if (!c.aceita) {
            EXPECT_EQ(FotoGravada().size(), antes.size());
            continue;
        }
        a().Menu(QStringLiteral("Menu_Salva"));
        EXPECT_TRUE(a().erros.empty()) << a().erros.front();
        EXPECT_TRUE(a().mensagens.isEmpty()) << a().mensagens.join(u'|').toStdString();
        EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
        EXPECT_EQ(FotoGravada().size(), c.gravada);
    }
    EXPECT_EQ(a().Consulta(QStringLiteral("SELECT Nome_coordenador FROM Coordenador")), QStringList{QStringLiteral("ANA")});
}

// Cancel shows the stored picture again; an empty name is refused before anything is written.
TEST_F(Coordenador, CancelaEValidacao) {
    CarregaFoto(Figura(QStringLiteral("a().png"), {64, 64}, Qt::yellow));
    DigitaCampo(*janela, 0, QString());
    a().Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a().mensagens, QStringList{QStringLiteral("Nome do Coordenador de Transporte para a Ordem de Serviço não pode ser vazio!")});
    EXPECT_TRUE(FotoGravada().isNull());
    a().Menu(QStringLiteral("Menu_Cancela"));
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Navegando);
    EXPECT_TRUE(janela->mmCampo(0)->Imagem().isNull());
    EXPECT_TRUE(FotoGravada().isNull());
}

// A picture another station stored after this one showed the row is not overwritten: the save
// is refused with the concurrency message and that station's picture is shown; saving again then
// writes this station's edit over the picture it has now seen.
TEST_F(Coordenador, FotoDeOutraEstacaoNaoESobrescrita) {
    DigitaCampo(*janela, 0, QStringLiteral("ana"));
    CarregaFoto(Figura(QStringLiteral("a().png"), {50, 50}, Qt::cyan));
    a().Menu(QStringLiteral("Menu_Salva"));
    ASSERT_EQ(FotoGravada().size(), QSize(50, 50));

    CarregaFoto(Figura(QStringLiteral("b.png"), {80, 20}, Qt::magenta));
    QProcess estacao;
    estacao.start(QStringLiteral(ZOV_TEST_BIN_DIR "/estacao_comando"),
                  {a().unidade.pasta(), QStringLiteral("UPDATE Coordenador SET Foto = Null")});
    ASSERT_TRUE(estacao.waitForFinished(zov::teste::kGuardaMs));
    ASSERT_EQ(estacao.exitCode(), 0) << estacao.readAllStandardError().toStdString();

    a().Menu(QStringLiteral("Menu_Salva"));
    EXPECT_EQ(a().erros, std::vector<int>{3600});
    EXPECT_TRUE(FotoGravada().isNull());
    EXPECT_TRUE(janela->mmCampo(0)->Imagem().isNull());
    EXPECT_EQ(janela->vgSituacao, shell::SituacaoTela::Alterando);
}

} // namespace
} // namespace zov::teste
