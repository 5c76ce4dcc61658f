#pragma once

// A report window's period typed by keys as a new user does: the initial date, then a click into
// the final box, which offers the last day of the initial month wholly selected, so that the date
// typed next replaces it; the same after OK refused a final date before the initial one.
#include "apoio/Espera.h"
#include "output/TelaRelatorioBase.h"

#include <QApplication>
#include <QWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zov::teclas {

// The final box shows oferta, all of it selected (the selection comes once the box took the focus).
inline bool OfertaSelecionada(const QLineEdit* fim, const QString& oferta) {
    return zov::teste::EsperaQue([&] { return fim->text() == oferta && fim->selectedText() == oferta; });
}

inline void DigitaPeriodoPorTeclas(output::TelaRelatorioBase& janela, QLineEdit* inicio, QLineEdit* fim,
                                   const QString& refusal) {
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela, zov::teste::kGuardaMs));
    inicio->setFocus();
    QApplication::processEvents();
    inicio->selectAll();
    QTest::keyClick(inicio, Qt::Key_Delete);
    QTest::keyClicks(inicio, QStringLiteral("15042026"));

    // Entered by a click: the typed date replaces the offer.
    QTest::mouseClick(fim, Qt::LeftButton, {}, QPoint(fim->width() - 4, fim->height() / 2));
    EXPECT_TRUE(fim->hasFocus());
    EXPECT_TRUE(OfertaSelecionada(fim, QStringLiteral("30/04/2026"))) << fim->text().toStdString();
    QTest::keyClicks(fim, QStringLiteral("20042026"));
    EXPECT_EQ(fim->text(), QStringLiteral("20/04/2026"));

    // Entered by Tab (the masked box moves its cursor to its start): the same.
    janela.botOk->setFocus();
    fim->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(OfertaSelecionada(fim, QStringLiteral("30/04/2026"))) << fim->text().toStdString();
    QTest::keyClicks(fim, QStringLiteral("10042026"));
    EXPECT_EQ(fim->text(), QStringLiteral("10/04/2026"));

    // OK refuses a final date before the initial one; the focus comes back to the box, which keeps
    // the refused date, selected, so the corrected date typed next replaces it.
    janela.botOk->setFocus();
    EXPECT_EQ(janela.Executar(0), refusal);
    EXPECT_TRUE(fim->hasFocus());
    EXPECT_TRUE(OfertaSelecionada(fim, QStringLiteral("10/04/2026"))) << fim->text().toStdString();
    // A message window comes and goes: the focus comes back to the box with its window.
    {
        QWidget aviso;
        aviso.show();
        aviso.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&aviso, zov::teste::kGuardaMs));
    }
    janela.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&janela, zov::teste::kGuardaMs));
    EXPECT_TRUE(fim->hasFocus());
    EXPECT_TRUE(OfertaSelecionada(fim, QStringLiteral("10/04/2026"))) << fim->text().toStdString();
    QTest::keyClicks(fim, QStringLiteral("25042026"));
    EXPECT_EQ(fim->text(), QStringLiteral("25/04/2026"));
}

} // namespace zov::teclas
