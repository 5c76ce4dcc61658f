/*
 * Opens the record list, the fixed list, the calendar and the calculator in turn from one field
 * and saves a picture of each. Every round binds the field anew with Liga, enters it, presses F4
 * and hands the visible pop-up to Grava. Grava composes the picture, reads it back from disk and
 * checks that the pop-up's area holds more than two colours. The pop-up has to be closed and the
 * focus moved away before the next round.
 */
#include "AmbientePopups.h"

#include "shell/campos/TipoCampo.h"
#include "shell/popups/frmGMCalc.h"
#include "shell/popups/frmGMCale.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QPixmap>

namespace zov::shell {
namespace {

using teste::BancoVeiculos;
using teste::CampoComPopup;

// Each pop-up, opened from its field, painted into a picture: the field's window with the pop-up
// under the field. The pictures go to the folder named by ZOV_CAPTURAS (to be looked at), else
// to a temporary folder.
class Capturas : public CampoComPopup {
protected:
    // Takes the pop-up while it is still open; a null or hidden one stops here. The picture covers
    // the smallest rectangle holding both windows. Subtracting that rectangle's corner turns
    // screen positions into picture positions: with the area at (100, 80), a pop-up at (110, 150)
    // is drawn at (10, 70).
    void Grava(QWidget* popup, const QString& nome) {
        ASSERT_TRUE(popup && popup->isVisible());
        // The layouts and polish the show posted are done before the picture is taken.
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        const QRect area = popup->geometry().united(janela->frameGeometry());
        QImage imagem(area.size(), QImage::Format_RGB32);
        imagem.fill(Qt::darkGray);
        {
            // The inner block ends the painter before the image is saved and read.
            QPainter p(&imagem);
            p.drawPixmap(janela->geometry().topLeft() - area.topLeft(), janela->grab());
            p.drawPixmap(popup->geometry().topLeft() - area.topLeft(), popup->grab());
        }
        const QString pasta = qEnvironmentVariable("ZOV_CAPTURAS", temporaria.path());
        const QString arquivo = QDir(pasta).filePath(nome + QStringLiteral(".png"));
        ASSERT_TRUE(imagem.save(arquivo));
        const QImage lida(arquivo);
        ASSERT_EQ(lida.size(), area.size());
        // The pop-up's area is painted, not left blank.
        const QImage recorte = lida.copy(QRect(popup->geometry().topLeft() - area.topLeft(), popup->size()));
        // Every second pixel in each direction is sampled. A blank area would give a single
        // colour.
        QSet<QRgb> cores;
        for (int y = 0; y < recorte.height(); y += 2)
            for (int x = 0; x < recorte.width(); x += 2)
                cores.insert(recorte.pixel(x, y));
        EXPECT_GT(cores.size(), 2) << nome.toStdString();
    }
    // Removed with its contents when the fixture is destroyed, so pictures are kept only when
    // ZOV_CAPTURAS names a folder.
    QTemporaryDir temporaria;
};

TEST_F(Capturas, EveryPopupIsPaintedUnderItsField) {
    BancoVeiculos banco;
    int codigo = 0;
    for (const char* placa : {"ABC-1000", "ABD-2000", "ÁBE-3000", "BCD-4000", "MNO-5000", "PQR-6000", "STU-7000",
                              "VWX-8000", "XYZ-9000"}) {
        ++codigo;
        banco.Insere(codigo, QString::fromUtf8(placa), QStringLiteral("Veículo %1").arg(codigo), 1);
    }
    FormataCampos& c = Liga(kTexto, QString());
    banco.LigaTabela(c, QStringLiteral("Placa|Descricao"), QStringLiteral("Placa"));
    Entra();
    Tecla(Qt::Key_F4);
    Digita(QStringLiteral("ab"));
    Grava(&popups.JanelaLista(c), QStringLiteral("lista-registros"));
    Tecla(Qt::Key_Escape);
    ASSERT_TRUE(FocoNoCampo());
    // The focus must leave the field before Liga builds a new formatter for it. Calling setFocus
    // on a widget that already has the focus sends no focus event, and Entra waits until the new
    // formatter reports the focus.
    anterior->setFocus(Qt::TabFocusReason);

    Liga(kNumero, QString()).ListFields(QStringLiteral("1-SIM|0-NÃO"));
    Entra();
    Tecla(Qt::Key_F4);
    Grava(&popups.JanelaLista(*f), QStringLiteral("lista-fixa"));
    Tecla(Qt::Key_Escape);
    ASSERT_TRUE(FocoNoCampo());
    anterior->setFocus(Qt::TabFocusReason);

    Liga(kData, QStringLiteral("99/99/9999")).Value(QDate(2024, 12, 25));
    Entra();
    Tecla(Qt::Key_F4);
    Grava(popups.Calendario(*f), QStringLiteral("calendario"));
    Tecla(Qt::Key_Escape);
    ASSERT_TRUE(FocoNoCampo());
    anterior->setFocus(Qt::TabFocusReason);

    Liga(kNumero, QStringLiteral("999.999.999,99")).Value(QVariant::fromValue(Decimal(1234)));
    Entra();
    Tecla(Qt::Key_F4);
    Digita(QStringLiteral("+"));
    Grava(popups.Calculadora(), QStringLiteral("calculadora"));
    // Dividing by zero puts the open calculator in its error state, which gets a picture of its
    // own.
    Digita(QStringLiteral("/0="));
    Grava(popups.Calculadora(), QStringLiteral("calculadora-erro"));
    Tecla(Qt::Key_Escape);
}

} // namespace
} // namespace zov::shell
