#include "apoio/Capturas.h"
#include "AplicacaoTeste.h"

#include "core/dialogos/LogoLateral.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSet>

#include <gtest/gtest.h>

using namespace zov::core;
using namespace zov::core::teste;

namespace {

constexpr CorJanela kVermelho = 0x0000FF; // 0x00BBGGRR
constexpr CorJanela kAzul = 0xFF0000;
constexpr CorJanela kBranco = 0xFFFFFF;

class LogoTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Aplicacao(); }

    // A picture box as the windows have it: narrow, Arial 14 bold, white text.
    void Prepara(int largura, int altura) {
        pic.resize(largura, altura);
        QFont fonte(QStringLiteral("Arial"), 14);
        fonte.setBold(true);
        pic.setFont(fonte);
        QPalette paleta = pic.palette();
        paleta.setColor(QPalette::WindowText, Qt::white);
        pic.setPalette(paleta);
    }

    QImage Imagem() const { return pic.pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

    // Pixels in the area that differ from the gradient of their row (read at the right edge, where
    // the text never reaches): what the text put there.
    static int PixelsDeTexto(const QImage& img, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            const QColor faixa(img.pixel(img.width() - 1, y));
            for (int x = 0; x < img.width() - 1; ++x) {
                const QColor c(img.pixel(x, y));
                if (qAbs(c.red() - faixa.red()) + qAbs(c.green() - faixa.green()) +
                        qAbs(c.blue() - faixa.blue()) >
                    60)
                    ++n;
            }
        }
        return n;
    }

    QLabel pic;
    LogoLateral logo;
};

TEST_F(LogoTeste, GradienteDeBaixoParaCimaComTextoSubindo) {
    Prepara(30, 400);
    logo.PicLogo(&pic);
    logo.Logotipo(QStringLiteral("VORTAN"));
    logo.CorIni(kVermelho);
    logo.CorFim(kAzul);
    logo.Draw(0);
    const QImage img = Imagem();
    ASSERT_EQ(img.size(), QSize(30, 400));
    EXPECT_FALSE(zov::core::teste::SalvaCaptura(pic.pixmap().toImage(), QStringLiteral("logo.png")).isEmpty());

    // 400 pixels: bands of 1 pixel; the two lowest keep the start colour, the top is nearly the end.
    EXPECT_EQ(QColor(img.pixel(29, 399)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(29, 398)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(29, 0)), QColor(1, 0, 254));
    const QColor meio(img.pixel(29, 200));
    EXPECT_NEAR(meio.red(), 128, 2);
    EXPECT_NEAR(meio.blue(), 128, 2);

    // Nothing written in the lowest 16 pixels nor at the top; the text lies above them.
    EXPECT_EQ(PixelsDeTexto(img, 400 - LogoLateral::kMargemTexto, 400), 0);
    EXPECT_EQ(PixelsDeTexto(img, 0, 200), 0);
    EXPECT_GT(PixelsDeTexto(img, 300, 400 - LogoLateral::kMargemTexto), 100);
}

TEST_F(LogoTeste, FaixasPorAltura) {
    struct Caso {
        int altura;
        int faixa;      // pixels per colour step
        bool cadaFaixa; // every band a step darker than the one below
    };
    for (const Caso caso :
         {Caso{100, 1, true}, Caso{254, 1, true}, Caso{510, 2, true}, Caso{800, 3, false}}) {
        Prepara(10, caso.altura);
        logo.PicLogo(&pic);
        logo.CorIni(kBranco);
        logo.CorFim(0x000000);
        logo.Draw(0);
        const QImage img = Imagem();
        for (int y = caso.altura - 1; y >= 0; --y) {
            // Rows of one band share a colour; the two lowest bands have the start colour.
            const int banda = (caso.altura - 1 - y) / caso.faixa;
            const int primeira = caso.altura - 1 - banda * caso.faixa;
            ASSERT_EQ(img.pixel(5, y), img.pixel(5, primeira)) << caso.altura << " y=" << y;
            if (banda < 2) {
                ASSERT_EQ(QColor(img.pixel(5, y)), QColor(Qt::white)) << caso.altura << " y=" << y;
            } else if (caso.cadaFaixa && y == primeira) {
                ASSERT_LT(QColor(img.pixel(5, y)).red(), QColor(img.pixel(5, y + 1)).red())
                    << caso.altura << " y=" << y;
            }
        }
    }
}

TEST_F(LogoTeste, CoresIguaisDaoFaixaLisaComOTexto) {
    Prepara(30, 300);
    QPalette paleta = pic.palette();
    paleta.setColor(QPalette::WindowText, Qt::black);
    pic.setPalette(paleta);
    logo.PicLogo(&pic);
    logo.Logotipo(QStringLiteral("VORTAN"));
    logo.CorIni(kBranco);
    logo.CorFim(kBranco);
    logo.Draw(0);
    const QImage img = Imagem();
    QSet<QRgb> cores;
    for (int y = 0; y < 300; ++y)
        cores.insert(img.pixel(29, y));
    EXPECT_EQ(cores, QSet<QRgb>{QColor(Qt::white).rgb()});
    EXPECT_GT(PixelsDeTexto(img, 0, 300), 100);
}

TEST_F(LogoTeste, TrocarCorRepintaSoQuandoMudaEHaQuadro) {
    Prepara(10, 100);
    logo.CorFim(kAzul); // no picture box yet: only stored
    EXPECT_EQ(logo.CorFim(), kAzul);

    logo.PicLogo(&pic);
    logo.CorIni(kVermelho);
    const qint64 primeira = pic.pixmap().cacheKey();
    ASSERT_FALSE(pic.pixmap().isNull());
    logo.CorFim(kAzul);
    EXPECT_EQ(pic.pixmap().cacheKey(), primeira);
    logo.CorFim(kBranco);
    EXPECT_NE(pic.pixmap().cacheKey(), primeira);
    EXPECT_EQ(QColor(Imagem().pixel(5, 0)), QColor(255, 250, 250)); // row 0: 98 of 100 steps
}

TEST_F(LogoTeste, CorDoSistemaValeComoEstavaAoSerDada) {
    const QPalette anterior = QApplication::palette();
    QPalette paleta = anterior;
    paleta.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 36, 106));
    QApplication::setPalette(paleta);
    Prepara(10, 100);
    logo.CorIni(kBranco);
    logo.CorIni(kCorTituloAtivo);
    logo.CorFim(kCorTituloAtivo);
    paleta.setColor(QPalette::Active, QPalette::Highlight, QColor(200, 0, 0));
    QApplication::setPalette(paleta);
    logo.PicLogo(&pic);
    logo.Draw(0);
    EXPECT_EQ(QColor(Imagem().pixel(5, 99)), QColor(10, 36, 106));
    EXPECT_EQ(QColor(Imagem().pixel(5, 0)), QColor(10, 36, 106));
    QApplication::setPalette(anterior);
}

TEST_F(LogoTeste, AlturaDadaEmTwipsESemQuadro) {
    LogoLateral semQuadro;
    semQuadro.Draw(0); // nothing to paint, no failure

    Prepara(10, 200);
    logo.PicLogo(&pic);
    logo.CorIni(kVermelho);
    logo.CorFim(kAzul);
    logo.Draw(100 * 15); // 100 pixels at 96 dpi
    const QImage img = Imagem();
    EXPECT_EQ(QColor(img.pixel(5, 99)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(5, 0)), QColor(5, 0, 250));
    EXPECT_EQ(img.pixel(5, 150), pic.palette().color(pic.backgroundRole()).rgb());
}

} // namespace
